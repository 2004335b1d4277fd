#pragma once
// An up-down spinner bound to an edit box, as the adjustment panels pair
// them: the arrows (or the Up and Down keys in the edit) step the number in
// the edit by one within the range, never wrapping; the edit stays the
// place the value lives in, so typing and spinning change the same text.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace dazeze::app {

class UpDown : public QWidget {
    Q_OBJECT
public:
    // Placed on `parent` at `place`, bound to `edit`, with its range and
    // starting position (the edit's text is not touched).
    UpDown(QWidget* parent, const QString& name, QLineEdit* edit, int minimum, int maximum, int position,
           const QRect& place);

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Position() const { return position_; }
    void SetPosition(int position);
    void SetRange(int minimum, int maximum);

    // One step up (+1) or down (-1) from the number in the edit (from the
    // position when the edit holds no number), clamped to the range and
    // written into the edit.
    void Step(int direction);

signals:
    // After a step, with the edit already holding the new number.
    void Clicked(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int position_;
};

}  // namespace dazeze::app
