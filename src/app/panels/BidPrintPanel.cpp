#include "app/panels/BidPrintPanel.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/FormWidgets.h"
#include "app/panels/BidInputPanel.h"
#include "app/panels/HowToButton.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

// The boxes stand in a grid: a row per dot mode, Black on the left and
// Color on the right, as the items come in pairs.
QRect RequestBoxPlace(std::size_t item) {
    const int row = static_cast<int>(item / 2);
    const int column = static_cast<int>(item % 2);
    return {24 + column * 120, 74 + row * 24, 110, 20};
}

}  // namespace

BidPrintPanel::BidPrintPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [Print] button to print Bi-D adjustment pattern of checked items."),
            {16, 34, 381, 34});
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        const bid::BidItem& item = bid::Items()[i];
        requestBoxes_[i] = AddCheckBox(Name(item.printRequestBox), Name(item.caption), RequestBoxPlace(i));
    }
    pgSelect_ = new RadioGroup(this, Name(bid::kPGSelectRadioGrp), QStringLiteral("PG selection"),
                               {QStringLiteral("Typ"), QStringLiteral("PG-")}, {272, 70, 125, 70});
    pgSelect_->SetItemIndex(static_cast<int>(bid::BidSet::Typ));
    // The run of spaces is where the line breaks: the label is too narrow
    // for the first sentence and the next word together, so each set begins
    // a line of its own.
    AddText(QStringLiteral("Typ : Use Normal Paper (A4/Letter size)                         PG- : Use Photo "
                           "Paper/Glossy Photo Paper (A4/Letter size)"),
            {16, 172, 250, 50});
    AddText(QStringLiteral("Please adjust with two kinds of PG."), {16, 226, 250, 20});

    QPushButton* feed =
        AddButton(Name(bid::kBidPrintPaperFeedBtn), QStringLiteral("Paper feed"), {191, 262, 100, 28});
    QPushButton* print = AddButton(Name(bid::kBidPrintOKBtn), QStringLiteral("Print"), {297, 262, 100, 28});
    SetDefaultButton(print);
    AddHowToButton(this, Name(names::kBidPrintHowToAdjustBtn), QString::fromLatin1(kHowToAdjust), {16, 310, 120, 28});
    QPushButton* toInput =
        AddButton(Name(bid::kBidPrintShowInputBtn), QStringLiteral("Go to input page"), {257, 310, 140, 28});

    connect(print, &QPushButton::clicked, this, [this] { BidPrintOKBtnClick(); });
    connect(feed, &QPushButton::clicked, this, [this] { dazeze::BidPrintPaperFeedBtnClick(Context()); });
    connect(pgSelect_, &RadioGroup::Clicked, this, [this] { PGSelectRadioGrpClick(); });
    connect(toInput, &QPushButton::clicked, this, [this] { BidPrintShowInputBtnClick(); });
}

void BidPrintPanel::BidPrintOKBtnClick() {
    BidPrintInput input{.set = static_cast<bid::BidSet>(pgSelect_->ItemIndex())};
    for (std::size_t i = 0; i < bid::kItemCount; ++i) input.requested[i] = requestBoxes_[i]->isChecked();
    // The handler reports through the context; the boxes stay as they are
    // for the next print.
    dazeze::BidPrintOKBtnClick(Context(), input);
}

void BidPrintPanel::PGSelectRadioGrpClick() {
    // The PG- set keeps no ECO values: its boxes cannot be ticked there, and
    // a tick left from Typ does not count.
    const bool typ = pgSelect_->ItemIndex() == static_cast<int>(bid::BidSet::Typ);
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        if (!bid::InSet(bid::Items()[i], bid::BidSet::PgMinus)) requestBoxes_[i]->setEnabled(typ);
    }
}

void BidPrintPanel::BidPrintShowInputBtnClick() {
    ShowPanel(names::kBidInputPnl);
    // The input page is our sibling on the window; it reads the values of
    // the set it has chosen, so the technician starts from what is stored.
    if (auto* input = parentWidget()->findChild<BidInputPanel*>(Name(names::kBidInputPnl),
                                                                 Qt::FindDirectChildrenOnly)) {
        input->BidInputCheckBtnClick();
    }
}

}  // namespace dazeze::app
