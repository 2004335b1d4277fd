/*
 * Builds the shared margin Input group and keeps its controls in step with one margin::Display at
 * a time. Step buttons and the spinner each compute a new Display from the edit box's current
 * text, through margin::Press or the panel's spin function, and hand it to Show. Show rewrites the
 * edit, spinner position, both gauges and the distance together. Input and Read buttons are only
 * created here; the owning panel connects them.
 */
#include "app/panels/MarginInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/FormWidgets.h"
#include "app/panels/FunctionPanel.h"
#include "app/panels/UpDown.h"
#include "guide/GuidePicture.h"

namespace dazeze::app {
namespace {

QString Latin1(const char* text) { return QString::fromLatin1(text); }

QProgressBar* AddGauge(QWidget* group, std::string_view name, const QRect& place) {
    auto* gauge = new QProgressBar(group);
    gauge->setObjectName(FunctionPanel::Name(name));
    gauge->setGeometry(place);
    // Gauges read 0 to 100; QProgressBar ignores a value outside its range.
    gauge->setRange(0, 100);
    return gauge;
}

constexpr int kStepButtonWidth = 36;
constexpr int kStepButtonGap = 6;

}  // namespace

MarginInput::MarginInput(QGroupBox* group, const MarginInputNames& names) : QObject(group), names_(names) {
    AddLabel(group, {}, Latin1(names.firstCaption), {12, 22, 180, 16});
    firstGauge_ = AddGauge(group, names.firstGauge, {12, 40, 180, 16});
    AddLabel(group, {}, Latin1(names.secondCaption), {205, 22, 180, 16});
    secondGauge_ = AddGauge(group, names.secondGauge, {205, 40, 180, 16});

    int x = 12;
    // Buttons sit 42 pixels apart (36 wide plus a 6 gap): the fifth starts at x 180 and ends at
    // 216. bitmaps.at(i) throws if stepButtons has more than five entries.
    for (std::size_t i = 0; i < names.stepButtons.size(); ++i) {
        const margin::StepButton& step = names.stepButtons[i];
        QPushButton* button = AddButton(group, FunctionPanel::Name(step.name), {}, {x, 64, kStepButtonWidth, 26});
        button->setIcon(guide::LoadGuidePicture(Latin1(names.bitmaps.at(i))));
        button->setToolTip(FunctionPanel::Name(step.hint));
        // The move is captured by value, so each button keeps its own step after the loop.
        connect(button, &QPushButton::clicked, this,
                [this, move = step.move] { Show(margin::Press(*names_.scale, move, Text().toStdString())); });
        x += kStepButtonWidth + kStepButtonGap;
    }

    edit_ = new QLineEdit(group);
    edit_->setObjectName(FunctionPanel::Name(names.edit));
    edit_->setGeometry(12, 100, 50, 24);
    edit_->setMaxLength(4);  // "-128"
    upDown_ = new UpDown(group, FunctionPanel::Name(names.upDown), edit_, margin::kLowest, margin::kHighest, 0,
                         {62, 100, 17, 24});
    connect(upDown_, &UpDown::Clicked, this, [this] { Show(names_.spin(Text().toStdString())); });
    distance_ = new ValuePanel(group, FunctionPanel::Name(names.distance), {90, 100, 126, 24});

    input_ = AddButton(group, FunctionPanel::Name(names.inputButton), QStringLiteral("Input"), {300, 62, 85, 28});
    read_ = AddButton(group, FunctionPanel::Name(names.readButton), QStringLiteral("Read"), {300, 98, 85, 28});

    // Showing 0 through the panel's scale fills the gauges and distance before any click.
    Show(margin::Show(*names.scale, 0));
}

void MarginInput::Show(const margin::Display& display) {
    edit_->setText(QString::number(display.value));
    upDown_->SetPosition(display.value);
    firstGauge_->setValue(display.firstGauge);
    secondGauge_->setValue(display.secondGauge);
    distance_->setText(QString::fromStdString(display.distance));
}

QString MarginInput::Text() const { return edit_->text(); }

void MarginInput::Empty() { edit_->clear(); }

}  // namespace dazeze::app
