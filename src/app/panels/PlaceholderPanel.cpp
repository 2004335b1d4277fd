/*
 * Builds the pending controls listed for one panel from a table and hands each one its object name
 * and place. The constructor keeps only the rows whose panel name matches its own and records the
 * controls marked Reset. Open then empties or clears those controls before the panel shows itself.
 * With the rows as listed, every control is a How-to button that is kept as it is, so nothing is
 * reset.
 */
#include "app/panels/PlaceholderPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/panels/HowToButton.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

// One row of the table; `text` is a Latin-1 C string, used as the edit's initial text or the
// control's caption.
struct PendingControl {
    std::string_view panel;
    std::string_view name;
    // HowTo: a How-to button (text is its caption).
    enum Kind { Edit, CheckBox, Button, HowTo } kind;
    const char* text;
    QRect place;
    // Reset: an edit is emptied, a box cleared, each time the panel opens.
    enum OnOpen { Keep, Reset } onOpen;
};

using C = PendingControl;

const PendingControl kPendingControls[] = {
    {names::kG0SCheckPrintPnl, names::kHowToCheckA4PatNormal, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {names::kA4CheckPrintPnl, names::kHowToCheckA4Pat, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {names::kA4PhotoCheckPrintPnl, names::kHowToPhotoPaperPrint, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
    {names::kCDRPrintPnl, names::kHowToCheckCDRBtn, C::HowTo, kHowToCheck, {20, 300, 120, 28}, C::Keep},
};

// Each control is created as a child of the panel, so the panel owns it. The How-to button is
// placed and named by its own helper, and the constructor sets the same name and place again.
QWidget* Create(QWidget* panel, const PendingControl& control) {
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case C::Edit: return new QLineEdit(text, panel);
    case C::CheckBox: return new QCheckBox(text, panel);
    case C::Button: return new QPushButton(text, panel);
    case C::HowTo: return AddHowToButton(panel, FunctionPanel::Name(control.name), text, control.place);
    }
    return nullptr;
}

}  // namespace

PlaceholderPanel::PlaceholderPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                   const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    for (const PendingControl& control : kPendingControls) {
        if (control.panel != panel.name) continue;
        QWidget* widget = Create(this, control);
        widget->setObjectName(Name(control.name));
        widget->setGeometry(control.place);
        // Only widgets marked Reset are remembered; Open needs no lookup by name.
        if (control.onOpen == C::Reset) reset_.push_back(widget);
    }
}

bool PlaceholderPanel::Open() {
    for (QWidget* widget : reset_) {
        // The casts sort the widget by type: an edit is emptied, a box is cleared, and any other
        // widget is left alone.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->clear();
        if (auto* box = qobject_cast<QCheckBox*>(widget)) box->setChecked(false);
    }
    ShowOnTop();
    return true;
}

}  // namespace dazeze::app
