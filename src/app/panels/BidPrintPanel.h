#pragma once
// The Bi-D adjustment's print page: the items whose pattern to print, the
// set (Typ on normal paper, PG- on photo paper), Print, Paper feed and the
// way to the input page.

#include <array>

#include "adjust/DazezeBidAdjustment.h"
#include "app/panels/FunctionPanel.h"

class QCheckBox;

namespace dazeze::app {

class RadioGroup;

class BidPrintPanel : public FunctionPanel {
    Q_OBJECT
public:
    BidPrintPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

private:
    void BidPrintOKBtnClick();
    void PGSelectRadioGrpClick();
    void BidPrintShowInputBtnClick();

    std::array<QCheckBox*, bid::kItemCount> requestBoxes_{};
    RadioGroup* pgSelect_ = nullptr;
};

}  // namespace dazeze::app
