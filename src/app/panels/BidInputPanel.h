#pragma once
// The Bi-D adjustment's input page: a check box, an edit box and a spinner
// per item, the set, Input and Read, and the way back to the print page.
// Typing or spinning a value ticks its item; emptying the edit clears it.

#include <array>

#include "adjust/DazezeBidAdjustment.h"
#include "app/panels/FunctionPanel.h"

class QCheckBox;
class QLineEdit;

namespace dazeze::app {

class RadioGroup;
class UpDown;

class BidInputPanel : public FunctionPanel {
    Q_OBJECT
public:
    BidInputPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Read: empties the edit boxes, reads the stored values of the chosen
    // set into them and leaves every box unticked. The print page runs it
    // when it brings this page up.
    void BidInputCheckBtnClick();

private:
    void BidInputOKBtnClick();
    void InputEditChange(std::size_t item);
    void PGSelectInputRadioGrpClick();
    void BidInputShowPrintBtnClick();
    bid::BidSet ChosenSet() const;

    std::array<QCheckBox*, bid::kItemCount> inputBoxes_{};
    std::array<QLineEdit*, bid::kItemCount> edits_{};
    std::array<UpDown*, bid::kItemCount> upDowns_{};
    RadioGroup* pgSelect_ = nullptr;
};

}  // namespace dazeze::app
