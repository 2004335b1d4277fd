/*
 * Builds the head angular panel as Print, Input and Paper feed groups plus a how-to button, and
 * wires each button to its head_angular handler through the shared context. The edit box with its
 * spinner holds the value. Input sends the box's text as typed. Read clears the box and refills it
 * only when the printer returns a value. Open clears it again on every visit.
 */
#include "app/panels/HeadAngularPanel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "adjust/Dazezeheadangular.h"
#include "app/panels/HowToButton.h"
#include "app/panels/UpDown.h"
#include "link/ControlNames.h"

namespace dazeze::app {

HeadAngularPanel::HeadAngularPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                   const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    QGroupBox* print = AddGroup(QStringLiteral("Print"), {8, 32, 397, 74});
    AddText(QStringLiteral("Click the [Print] button to print check pattern."), {12, 20, 280, 20}, print);
    AddText(QStringLiteral("Use Photo Quality Ink Jet Paper (A4/Letter size)"), {12, 44, 280, 20}, print);
    QPushButton* printButton =
        AddButton(Name(head_angular::kHeadAngularPrintBtn), QStringLiteral("Print"), {300, 28, 85, 28}, print);

    QGroupBox* input = AddGroup(QStringLiteral("Input"), {8, 110, 397, 146});
    // This range is only text; the spinner's bounds come from head_angular::kLowest and kHighest,
    // so changing the range means changing both.
    AddText(QStringLiteral("The range of the adjustment value is -3 to 3."), {12, 20, 373, 18}, input);
    AddText(QStringLiteral("Click the [Input] button to write the adjustment value in EEPROM. Click the [Read] "
                           "button to read the present adjustment value."),
            {12, 40, 373, 50}, input);
    valueEdit_ = AddEdit(Name(head_angular::kHeadAngularInputEdit), QString(), {12, 108, 40, 24}, input);
    valueEdit_->setMaxLength(head_angular::kEditLength);
    // The spinner is parented to the group and bound to this edit, starting at 0 and kept between
    // kLowest and kHighest.
    new UpDown(input, Name(head_angular::kHeadAngularAdjustUpDown), valueEdit_, head_angular::kLowest,
               head_angular::kHighest, 0, {52, 108, 17, 24});
    QPushButton* write =
        AddButton(Name(head_angular::kHeadAngularInputBtn), QStringLiteral("Input"), {200, 106, 85, 28}, input);
    QPushButton* read =
        AddButton(Name(head_angular::kHeadAngularReadBtn), QStringLiteral("Read"), {300, 106, 85, 28}, input);

    QGroupBox* feed = AddGroup(QStringLiteral("Paper feed"), {8, 260, 397, 56});
    AddText(QStringLiteral("Click the [Paper feed] button to perform paper feed."), {12, 26, 280, 20}, feed);
    QPushButton* feedButton = AddButton(Name(head_angular::kHeadAngularPaperFeedBtn), QStringLiteral("Paper feed"),
                                        {300, 22, 85, 28}, feed);

    AddHowToButton(this, Name(names::kHeadAngularAdjustHowToBtn), QString::fromLatin1(kHowToAdjust),
                   {8, 322, 120, 28});

    // Every handler reports through the context; only the values go back
    // into the edit box.
    connect(printButton, &QPushButton::clicked, this, [this] { HeadAngularPrintBtnClick(Context()); });
    // The text goes unparsed, so an empty or out-of-range entry is the handler's to deal with.
    connect(write, &QPushButton::clicked, this,
            [this] { HeadAngularInputBtnClick(Context(), {valueEdit_->text().toStdString()}); });
    connect(read, &QPushButton::clicked, this, [this] { Read(); });
    connect(feedButton, &QPushButton::clicked, this, [this] { HeadAngularPaperFeedBtnClick(Context()); });
}

void HeadAngularPanel::Read() {
    // Cleared first so a read that returns no value leaves the box empty rather than showing the
    // earlier one.
    valueEdit_->clear();
    const HeadAngularReadResult read = HeadAngularReadBtnClick(Context());
    if (read.value) valueEdit_->setText(QString::number(*read.value));
}

bool HeadAngularPanel::Open() {
    // Never fails: it always returns true, so the item's handler goes on.
    valueEdit_->clear();
    ShowOnTop();
    return true;
}

}  // namespace dazeze::app
