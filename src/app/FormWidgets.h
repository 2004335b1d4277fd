#pragma once
// Small widgets the windows are built from: a radio group whose items can be
// enabled one by one and whose selection can be cleared, a borderless memo
// that covers a radio item's caption and reacts to clicks, a bordered panel
// that shows a value, and helpers that place a named control.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace dazeze::app {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
               const QRect& geometry);

    int ItemIndex() const;
    // Selects an item (-1 clears) without running the click handler.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void SetItemEnabled(int index, bool enabled);
    // The caption stays the item's text but is drawn by a memo laid over it.
    void HideItemCaption(int index);

signals:
    // The technician picked an item.
    void Clicked();

private:
    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
    int lastIndex_ = -1;
};

// Read-only, borderless text laid over a radio item whose caption needs two
// lines; a click on it chooses that item.
class CoverMemo : public QLabel {
    Q_OBJECT
public:
    CoverMemo(QWidget* parent, const QString& name, const QRect& geometry);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A sunken panel whose caption is a value of the "Adjusted items" column.
class ValuePanel : public QLabel {
    Q_OBJECT
public:
    ValuePanel(QWidget* parent, const QString& name, const QRect& geometry);
};

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QFrame* AddPanel(QWidget* parent, const QString& name, const QRect& geometry);
// Puts a top-level window in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);

}  // namespace dazeze::app
