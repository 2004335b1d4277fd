/*
 * Builds the first dot panel as a Print group, an Input group handed whole to MarginInput with
 * this file's names, a Paper feed group and a how-to button below them. Each button passes its
 * click to a first_dot handler through the shared context. Only Read brings a value back, and
 * MarginInput redraws its gauges, edit box and distance from it.
 */
#include "app/panels/FirstDotPanel.h"

#include <QGroupBox>
#include <QPushButton>

#include "adjust/DazezeFirstDot.h"
#include "app/panels/HowToButton.h"
#include "app/panels/MarginInput.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

// The five bitmaps match first_dot::kStepButtons by position, so reordering either list changes
// which picture a step button shows; the spinner's clicks go to LandMarginInputUpDownClick.
const MarginInputNames kNames = {
    first_dot::kLeftMarginGauge,
    "Remainder of left margin",
    first_dot::kRightMarginGauge,
    "Remainder of right margin",
    first_dot::kLandMarginInputEdit,
    first_dot::kLandMarginInputUpDown,
    first_dot::kLandMarginInputRealValuePnl,
    first_dot::kLandMarginInputBtn,
    first_dot::kLandMarginCheckBtn,
    first_dot::kStepButtons,
    {"step-left-edge.png", "step-left-four.png", "step-centre.png", "step-right-four.png", "step-right-edge.png"},
    &margin::kFirstDot,
    &LandMarginInputUpDownClick,
};

}  // namespace

FirstDotPanel::FirstDotPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    QGroupBox* print = AddGroup(QStringLiteral("Print"), {8, 32, 397, 74});
    AddText(QStringLiteral("Click the [Print] button to print check pattern."), {12, 20, 280, 20}, print);
    AddText(QStringLiteral("Use Normal Paper (A4/Letter size)"), {12, 44, 280, 20}, print);
    QPushButton* printButton =
        AddButton(Name(first_dot::kLandMarginPrintBtn), QStringLiteral("Print"), {300, 28, 85, 28}, print);

    // input_ is set here, before the connects below reach its buttons, and the group is its
    // parent.
    input_ = new MarginInput(AddGroup(QStringLiteral("Input"), {8, 110, 397, 136}), kNames);

    QGroupBox* feed = AddGroup(QStringLiteral("Paper feed"), {8, 250, 397, 56});
    QPushButton* feedButton =
        AddButton(Name(first_dot::kLandMarginFeedBtn), QStringLiteral("Paper feed"), {300, 22, 85, 28}, feed);

    AddHowToButton(this, Name(names::kFirstDotHowToBtn), QString::fromLatin1(kHowToAdjust), {8, 322, 120, 28});

    connect(printButton, &QPushButton::clicked, this, [this] { LandMarginPrintBtnClick(Context()); });
    connect(input_->InputButton(), &QPushButton::clicked, this,
            [this] { LandMarginInputBtnClick(Context(), {input_->Text().toStdString()}); });
    connect(input_->ReadButton(), &QPushButton::clicked, this, [this] { Read(); });
    connect(feedButton, &QPushButton::clicked, this, [this] { LandMarginFeedBtnClick(Context()); });
}

void FirstDotPanel::Read() {
    // The box is emptied first, so a read that returns nothing shown leaves it empty instead of
    // keeping the earlier value.
    input_->Empty();
    const FirstDotReadResult read = LandMarginCheckBtnClick(Context());
    if (read.shown) input_->Show(*read.shown);
}

}  // namespace dazeze::app
