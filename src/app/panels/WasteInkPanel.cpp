#include "app/panels/WasteInkPanel.h"

#include <QGroupBox>
#include <QLineEdit>

#include "link/DazezeStatusControl.h"
#include "maintenance/Dazezemaintenance.h"

namespace dazeze::app {

WasteInkPanel::WasteInkPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    QGroupBox* read = AddGroup(QStringLiteral("Read"), {12, 36, 389, 186});
    AddText(QStringLiteral("Click the [Read] button to read the present value from EEPROM."), {10, 20, 270, 34},
            read);
    AddButton(QStringLiteral("ProCounterCheckBtn"), QStringLiteral("Read"), {290, 24, 90, 28}, read);
    // The edit sits in the gap of the sentence.
    AddText(QStringLiteral("The present maximum value is"), {10, 64, 170, 22}, read);
    maximumEdit_ = AddEdit(QStringLiteral("ProCounterEdit"), QStringLiteral("46750"), {180, 63, 60, 24}, read);
    maximumEdit_->setReadOnly(true);
    AddText(QStringLiteral("points."), {246, 64, 60, 22}, read);
    AddText(QStringLiteral("The upper limited value of the waste ink pad counter on this product is variable from "
                           "20000 to 46750. This is because a quantity ink evaporation in the waste ink pad is "
                           "reflected to the value."),
            {10, 96, 369, 80}, read);

    QGroupBox* reset = AddGroup(QStringLiteral("Reset"), {12, 230, 389, 114});
    AddText(QStringLiteral("Click the [Reset] button to reset waste ink pad counter. "), {10, 20, 270, 34}, reset);
    AddButton(QStringLiteral("ProCounterClearBtn"), QStringLiteral("Reset"), {290, 24, 90, 28}, reset);
    AddText(QStringLiteral("Replace the waste ink pad after performing this function."), {10, 62, 369, 34}, reset);
}

bool WasteInkPanel::Open() {
    ShowOnTop();
    maximumEdit_->clear();
    std::int32_t maximum = 0;
    const ResultCode read = WasteInkMaximumRead(Context(), maximum);
    if (read != result::kSuccess) {
        ReportFailure(Context(), read);
        return false;
    }
    maximumEdit_->setText(QString::number(maximum));
    return true;
}

}  // namespace dazeze::app
