/*
 * Builds the waste ink pad counter panel, with a Read group that shows the present maximum in a
 * read-only edit and a Reset group. Open reads the maximum through the context each time the panel
 * is shown. The Read button shows the maximum read together with the counter. ShowMaximum is the
 * one place that writes the number into the edit.
 */
#include "app/panels/WasteInkPanel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "maintenance/Dazezemaintenance.h"

namespace dazeze::app {

WasteInkPanel::WasteInkPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    QGroupBox* read = AddGroup(QStringLiteral("Read"), {12, 36, 389, 186});
    AddText(QStringLiteral("Click the [Read] button to read the present value from EEPROM."), {10, 20, 270, 34},
            read);
    QPushButton* readButton =
        AddButton(Name(waste_ink::kProCounterCheckBtn), QStringLiteral("Read"), {290, 24, 90, 28}, read);
    // The edit sits in the gap of the sentence.
    AddText(QStringLiteral("The present maximum value is"), {10, 64, 170, 22}, read);
    // The initial text never reaches the screen, because Open clears the edit before the panel is
    // first read.
    maximumEdit_ = AddEdit(Name(waste_ink::kProCounterEdit), QStringLiteral("46750"), {180, 63, 60, 24}, read);
    maximumEdit_->setReadOnly(true);
    AddText(QStringLiteral("points."), {246, 64, 60, 22}, read);
    AddText(QStringLiteral("The upper limited value of the waste ink pad counter on this product is variable from "
                           "20000 to 46750. This is because a quantity ink evaporation in the waste ink pad is "
                           "reflected to the value."),
            {10, 96, 369, 80}, read);

    QGroupBox* reset = AddGroup(QStringLiteral("Reset"), {12, 230, 389, 114});
    AddText(QStringLiteral("Click the [Reset] button to reset waste ink pad counter. "), {10, 20, 270, 34}, reset);
    QPushButton* resetButton =
        AddButton(Name(waste_ink::kProCounterClearBtn), QStringLiteral("Reset"), {290, 24, 90, 28}, reset);
    AddText(QStringLiteral("Replace the waste ink pad after performing this function."), {10, 62, 369, 34}, reset);

    // The rate is taken of the maximum read with the counter; the edit shows
    // that one, so that the two agree on screen.
    connect(readButton, &QPushButton::clicked, this, [this] {
        const WasteInkReadResult read = ProCounterCheckBtnClick(Context());
        // When a read brings no maximum, the edit keeps the value it showed before.
        if (read.maximum) ShowMaximum(*read.maximum);
    });
    // The maximum stays as shown until the panel is opened again.
    connect(resetButton, &QPushButton::clicked, this, [this] { ProCounterClearBtnClick(Context()); });
}

void WasteInkPanel::ShowMaximum(std::int32_t maximum) { maximumEdit_->setText(QString::number(maximum)); }

bool WasteInkPanel::Open() {
    // The panel is on top before the read, so a failed read still leaves it shown, with the edit
    // empty; false then tells the caller that the open failed.
    ShowOnTop();
    maximumEdit_->clear();
    const WasteInkMaximumResult opened = ProCounterMaintePnlOpen(Context());
    if (!opened.maximum) return false;
    ShowMaximum(*opened.maximum);
    return true;
}

}  // namespace dazeze::app
