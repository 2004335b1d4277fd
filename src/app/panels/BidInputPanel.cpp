#include "app/panels/BidInputPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/FormWidgets.h"
#include "app/panels/HowToButton.h"
#include "app/panels/UpDown.h"
#include "link/AdjustContext.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

// A row per dot mode, Black on the left and Color on the right: the box,
// then its edit box with the spinner at its right edge.
constexpr int kRowTop = 94;
constexpr int kRowPitch = 30;
constexpr int kColumnPitch = 190;

QRect Cell(std::size_t item, int left, int top, int width, int height) {
    const int row = static_cast<int>(item / 2);
    const int column = static_cast<int>(item % 2);
    return {16 + column * kColumnPitch + left, kRowTop + row * kRowPitch + top, width, height};
}

}  // namespace

BidInputPanel::BidInputPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [Input] button to write the adjustment value of checked items."),
            {16, 34, 381, 34});
    AddText(QStringLiteral("The range of adjustment value is -35 to 35."), {16, 68, 381, 20});
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        const bid::BidItem& item = bid::Items()[i];
        inputBoxes_[i] = AddCheckBox(Name(item.inputBox), Name(item.caption), Cell(i, 0, 2, 100, 20));
        edits_[i] = AddEdit(Name(item.edit), QStringLiteral("0"), Cell(i, 104, 0, 40, 24));
        edits_[i]->setMaxLength(bid::kEditLength);
        upDowns_[i] = new UpDown(this, Name(item.upDown), edits_[i], bid::kMinimumValue, bid::kMaximumValue, 0,
                                 Cell(i, 144, 0, 18, 24));
        // Connected after the initial "0": the page opens with no box ticked.
        connect(edits_[i], &QLineEdit::textChanged, this, [this, i] { InputEditChange(i); });
    }
    AddText(QStringLiteral("Please adjust with two kinds of PG."), {16, 216, 381, 20});
    pgSelect_ = new RadioGroup(this, Name(bid::kPGSelectInputRadioGrp), QStringLiteral("PG selection"),
                               {QStringLiteral("Typ"), QStringLiteral("PG-")}, {16, 240, 170, 62});
    pgSelect_->SetItemIndex(static_cast<int>(bid::BidSet::Typ));

    QPushButton* input = AddButton(Name(bid::kBidInputOKBtn), QStringLiteral("Input"), {200, 256, 95, 28});
    SetDefaultButton(input);
    QPushButton* read = AddButton(Name(bid::kBidInputCheckBtn), QStringLiteral("Read"), {302, 256, 95, 28});
    AddHowToButton(this, Name(names::kBidInputHowToAdjustBtn), QString::fromLatin1(kHowToAdjust), {16, 312, 120, 28});
    QPushButton* toPrint =
        AddButton(Name(bid::kBidInputShowPrintBtn), QStringLiteral("Go to print page"), {257, 312, 140, 28});

    connect(input, &QPushButton::clicked, this, [this] { BidInputOKBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { BidInputCheckBtnClick(); });
    connect(pgSelect_, &RadioGroup::Clicked, this, [this] { PGSelectInputRadioGrpClick(); });
    connect(toPrint, &QPushButton::clicked, this, [this] { BidInputShowPrintBtnClick(); });
}

bid::BidSet BidInputPanel::ChosenSet() const { return static_cast<bid::BidSet>(pgSelect_->ItemIndex()); }

void BidInputPanel::InputEditChange(std::size_t item) {
    QLineEdit* edit = edits_[item];
    inputBoxes_[item]->setChecked(!edit->text().isEmpty());
    // A stored value read back may be longer than anything the technician
    // may type (-128): the limit steps aside for it and comes back as soon
    // as the text fits again.
    if (edit->text().size() <= bid::kEditLength) edit->setMaxLength(bid::kEditLength);
}

void BidInputPanel::BidInputOKBtnClick() {
    BidValuesInput input{.set = ChosenSet()};
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        input.checked[i] = inputBoxes_[i]->isChecked();
        input.texts[i] = edits_[i]->text().toStdString();
    }
    dazeze::BidInputOKBtnClick(Context(), input);
}

void BidInputPanel::BidInputCheckBtnClick() {
    // Emptying the edits clears their boxes; nothing old stays on show while
    // the printer is asked.
    for (QLineEdit* edit : edits_) edit->clear();
    Context().screen.Repaint();
    const BidReadResult read = dazeze::BidInputCheckBtnClick(Context(), ChosenSet());
    if (read.outcome != Outcome::Succeeded) return;
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        if (!read.texts[i]) continue;
        const QString text = QString::fromStdString(*read.texts[i]);
        edits_[i]->setMaxLength(std::max<int>(bid::kEditLength, static_cast<int>(text.size())));
        edits_[i]->setText(text);
    }
    // Filling the edits ticked their boxes; a value read is no value chosen.
    for (QCheckBox* box : inputBoxes_) box->setChecked(false);
}

void BidInputPanel::PGSelectInputRadioGrpClick() {
    const bid::BidSet set = ChosenSet();
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        if (bid::InSet(bid::Items()[i], bid::BidSet::PgMinus)) continue;
        const bool enabled = set == bid::BidSet::Typ;
        inputBoxes_[i]->setEnabled(enabled);
        edits_[i]->setEnabled(enabled);
        upDowns_[i]->setEnabled(enabled);
    }
    BidInputCheckBtnClick();
}

void BidInputPanel::BidInputShowPrintBtnClick() { ShowPanel(names::kBidPrintPnl); }

}  // namespace dazeze::app
