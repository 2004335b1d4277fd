/*
 * Builds the top margin panel with a Print group and a Firm version print group. Below them, two
 * Input groups share one place. The older group holds a combo box of coarse choices with its own
 * Input and Read buttons, and the MarginInput gauge group is raised over it. Each button goes to
 * its handler through the context. The two read paths differ in one way: a gauge read empties the
 * value first, while a choice read leaves the combo unchanged when it fails.
 */
#include "app/panels/TopMarginPanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "adjust/DazezeTopMargin.h"
#include "app/panels/HowToButton.h"
#include "app/panels/MarginInput.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

// The fields follow MarginInputNames in order: two gauge names with captions, the edit, spinner,
// value panel, Input and Read buttons, the step buttons, five step images from top edge to bottom
// edge, the margin description and the callback the spinner runs.
const MarginInputNames kNames = {
    top_margin::kTopMarginGauge,
    "Remainder of top margin",
    top_margin::kBottomMarginGauge,
    "Remainder of bottom margin",
    top_margin::kTopMarginInputEdit,
    top_margin::kTopMarginInputUpDown,
    top_margin::kTopMarginInputRealValuePnl,
    top_margin::kTopMarginInputValueBtn,
    top_margin::kTopMarginCheckValueBtn,
    top_margin::kStepButtons,
    {"step-top-edge.png", "step-top-six.png", "step-centre-upright.png", "step-bottom-six.png",
     "step-bottom-edge.png"},
    &margin::kTopMargin,
    &TopMarginInputUpDownClick,
};

// Both Input groups use this one rectangle, so the gauge group covers the choice group exactly.
const QRect kInputGroupPlace = {8, 170, 397, 136};

}  // namespace

TopMarginPanel::TopMarginPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                               const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    QGroupBox* print = AddGroup(QStringLiteral("Print"), {8, 32, 397, 74});
    AddText(QStringLiteral("Click the [Print] button to print check pattern."), {12, 20, 280, 20}, print);
    AddText(QStringLiteral("Use nomal paper (A4/Letter size)"), {12, 44, 280, 20}, print);
    QPushButton* printButton =
        AddButton(Name(top_margin::kTopMarginPrintBtn), QStringLiteral("Print"), {300, 28, 85, 28}, print);

    QGroupBox* firmware = AddGroup(QStringLiteral("Firm version print"), {8, 110, 397, 56});
    AddText(QStringLiteral("Click the [Print] button to print the firm version."), {12, 26, 280, 20}, firmware);
    QPushButton* firmwareButton =
        AddButton(Name(top_margin::kFirmCheckBtn), QStringLiteral("Print"), {300, 22, 85, 28}, firmware);

    // Built first, so that the gauge group built at the same place covers it.
    QGroupBox* threeChoices = AddGroup(QStringLiteral("Input"), kInputGroupPlace);
    AddText(QStringLiteral("Click the [Input] button to write the adjustment value in EEPROM."), {12, 24, 280, 36},
            threeChoices);
    choices_ = new QComboBox(threeChoices);
    choices_->setObjectName(Name(top_margin::kTopMarginInputComboBox));
    choices_->setGeometry(12, 70, 60, 24);
    // Combo indices follow kChoices order, which is what the index returned by a choice read
    // selects.
    for (const top_margin::Choice& choice : top_margin::kChoices) choices_->addItem(Name(choice.item));
    // No choice is selected at first, so Input sends empty text until the technician picks a
    // choice or a read sets one.
    choices_->setCurrentIndex(-1);
    QPushButton* choiceInput =
        AddButton(Name(top_margin::kTopMarginInputBtn), QStringLiteral("Input"), {300, 62, 85, 28}, threeChoices);
    QPushButton* choiceRead =
        AddButton(Name(top_margin::kTopMarginReadBtn), QStringLiteral("Read"), {300, 98, 85, 28}, threeChoices);

    QGroupBox* gauges = AddGroup(QStringLiteral("Input"), kInputGroupPlace);
    input_ = new MarginInput(gauges, kNames);
    // Raising makes the gauge group the top sibling even if a later child is added to the panel.
    gauges->raise();
    // A group drawn by the style may leave its background clear; the one
    // beneath must not show through.
    gauges->setAutoFillBackground(true);

    AddHowToButton(this, Name(names::kTopMarginHowToBtn), QString::fromLatin1(kHowToAdjust), {8, 322, 120, 28});

    connect(printButton, &QPushButton::clicked, this, [this] { TopMarginPrintBtnClick(Context()); });
    connect(firmwareButton, &QPushButton::clicked, this, [this] { FirmCheckBtnClick(Context()); });
    connect(input_->InputButton(), &QPushButton::clicked, this,
            [this] { TopMarginInputValueBtnClick(Context(), {input_->Text().toStdString()}); });
    connect(input_->ReadButton(), &QPushButton::clicked, this, [this] { Read(); });
    connect(choiceInput, &QPushButton::clicked, this,
            [this] { TopMarginInputBtnClick(Context(), {choices_->currentText().toStdString()}); });
    connect(choiceRead, &QPushButton::clicked, this, [this] { ReadChoice(); });
}

void TopMarginPanel::Read() {
    // The gauges are emptied before the read, so a failed read shows nothing instead of the old
    // value.
    input_->Empty();
    const TopMarginReadResult read = TopMarginCheckValueBtnClick(Context());
    if (read.shown) input_->Show(*read.shown);
}

void TopMarginPanel::ReadChoice() {
    const TopMarginChoiceReadResult read = TopMarginReadBtnClick(Context());
    // On a failed read the combo keeps whatever it showed before.
    if (read.choice) choices_->setCurrentIndex(*read.choice);
}

}  // namespace dazeze::app
