/*
 * Implements the spinner bound to a QLineEdit. Two stacked arrow buttons and the Up and Down keys
 * in the edit all call Step. Step takes its starting number from the edit's text, clamps the
 * result to the range, writes it back into the edit and emits Clicked. The position is kept in
 * step with the last number written.
 */
#include "app/panels/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dazeze::app {

UpDown::UpDown(QWidget* parent, const QString& name, QLineEdit* edit, int minimum, int maximum, int position,
               const QRect& place)
    : QWidget(parent), edit_(edit), minimum_(minimum), maximum_(maximum), position_(position) {
    setObjectName(name);
    setGeometry(place);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setObjectName(name + QStringLiteral("Up"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setObjectName(name + QStringLiteral("Down"));
    for (QToolButton* button : {up_, down_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Holding an arrow repeats the click, and so the step. The buttons take no focus, so
        // typing continues in the edit.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    edit_->installEventFilter(this);
}

// SetPosition only stores the clamped value; the edit's text is not changed.
void UpDown::SetPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    SetPosition(position_);
}

void UpDown::Step(int direction) {
    bool isNumber = false;
    const int shown = edit_->text().trimmed().toInt(&isNumber);
    // Example with range -10..10: text " 12 " parses as 12 and is clamped to 10, then +1 gives 11,
    // which is clamped to 10, so "10" is written. Text "abc" with position 3 steps from 3 to 4.
    const int from = isNumber ? std::clamp(shown, minimum_, maximum_) : position_;
    SetPosition(from + direction);
    edit_->setText(QString::number(position_));
    emit Clicked(direction);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // The key is consumed, so the edit's own cursor handling never sees Up or Down; while
            // the spinner is disabled, keys pass through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dazeze::app
