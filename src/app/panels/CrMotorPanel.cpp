/*
 * Builds the CR heat protect offset panel: four check boxes for the parts replaced, an OK button,
 * and a framed block of text on when to run the sequence. OK reads the four ticks at the moment of
 * the click and passes them to CRHeatProtectOffsetOKBtnClick as one struct. The panel keeps no
 * state apart from the boxes. Open unticks all four boxes before it shows the panel, so each visit
 * starts from nothing ticked.
 */
#include "app/panels/CrMotorPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "adjust/DazezeHeatProtectOffset.h"
#include "link/ControlNames.h"

namespace dazeze::app {

CrMotorPanel::CrMotorPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Please check all of the replaced parts and click [OK] button."), {20, 34, 373, 30});

    // The boxes are given this group as their parent, so their places count from the group's
    // corner and not from the panel's.
    QGroupBox* parts = AddGroup(QStringLiteral("replaced parts"), {20, 66, 220, 116});
    mainBoard_ = AddCheckBox(Name(cr_motor::kReplaceMainBoardCheckBox), QStringLiteral("Main board"),
                             {14, 22, 190, 20}, parts);
    crMotor_ = AddCheckBox(Name(cr_motor::kReplaceCRMotorCheckBox), QStringLiteral("CR motor"), {14, 44, 190, 20},
                           parts);
    psBoard_ = AddCheckBox(Name(cr_motor::kReplacePSBoardCheckBox), QStringLiteral("PS board"), {14, 66, 190, 20},
                           parts);
    crGuideShaft_ = AddCheckBox(Name(cr_motor::kReplaceCRMainShaftCheckBox), QStringLiteral("CR guide shaft"),
                                {14, 88, 190, 20}, parts);
    // OK is not in the group: it is placed in panel coordinates beside it.
    QPushButton* ok = AddButton(Name(names::kCRHeatProtectOffsetOKBtn), QStringLiteral("OK"), {300, 150, 90, 28});

    // The untitled group only frames the guidance text; nothing in it is read back.
    QGroupBox* information = AddGroup(QString(), {20, 188, 373, 162});
    AddText(QStringLiteral("Be sure to perform this sequence when you replace some of the following parts with new one."),
            {10, 6, 353, 32}, information);
    AddText(QStringLiteral("1.Main board"), {20, 40, 100, 18}, information);
    AddText(QStringLiteral("2.CR motor"), {130, 40, 100, 18}, information);
    AddText(QStringLiteral("3.PS board"), {240, 40, 100, 18}, information);
    AddText(QStringLiteral("Excepting the above, do not perform this sequence."), {10, 62, 353, 18}, information);
    AddText(QStringLiteral("When you replace only the main board, we recommend to perform the EEPROM data copy "
                           "function. This function is under the Maintenance Tab. If the copy function is completed "
                           "properly, this sequence is not nesessary."),
            {10, 86, 353, 70}, information);

    // The handler reports through the context: the memo and its boxes say
    // what happened.
    connect(ok, &QPushButton::clicked, this, [this] {
        // The ticks are read when OK is clicked, so every change made since Open counts.
        CRHeatProtectOffsetOKBtnClick(Context(), {.mainBoard = mainBoard_->isChecked(),
                                                  .crMotor = crMotor_->isChecked(),
                                                  .psBoard = psBoard_->isChecked(),
                                                  .crGuideShaft = crGuideShaft_->isChecked()});
    });
}

bool CrMotorPanel::Open() {
    // Unticked before ShowOnTop, so ticks from an earlier visit are never shown and never sent
    // with OK.
    for (QCheckBox* box : {mainBoard_, crMotor_, psBoard_, crGuideShaft_}) box->setChecked(false);
    ShowOnTop();
    return true;
}

}  // namespace dazeze::app
