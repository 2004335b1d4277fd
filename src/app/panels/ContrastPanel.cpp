#include "app/panels/ContrastPanel.h"

#include <QLabel>
#include <QLineEdit>

#include "adjust/DazezeContrast.h"
#include "link/DazezeStatusControl.h"

namespace dazeze::app {

ContrastPanel::ContrastPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [Input] button to write the adjustment value."), {20, 48, 373, 22});
    AddText(QStringLiteral("The range of adjustment value is -16 to 16."), {20, 76, 373, 22});
    QLabel* restart = AddText(QStringLiteral("If the printer is not restarted, this function is not reflected."),
                              {20, 104, 373, 22});
    restart->setStyleSheet(QStringLiteral("background: yellow;"));

    valueEdit_ = AddEdit(QStringLiteral("ContrastEdit"), QStringLiteral("0"), {150, 150, 50, 24});
    valueEdit_->setReadOnly(true);

    AddButton(QStringLiteral("ContrastBtn"), QStringLiteral("Input"), {300, 148, 90, 28});
    AddButton(QStringLiteral("ContrastReadBtn"), QStringLiteral("Read"), {300, 190, 90, 28});
}

bool ContrastPanel::Open() {
    int value = 0;
    const ResultCode read = ContrastReadForDisplay(
        Context(),
        [this] {
            ShowOnTop();
            valueEdit_->clear();
        },
        value);
    if (read != result::kSuccess) {
        ReportFailure(Context(), read);
        return false;
    }
    valueEdit_->setText(QString::number(value));
    return true;
}

}  // namespace dazeze::app
