#include "app/panels/CyclePanel.h"

#include <QPushButton>

namespace dazeze::app {

CyclePanel::CyclePanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place,
                       const Texts& texts, Handler handler)
    : FunctionPanel(window, context, panel, place) {
    AddText(texts.prompt, {20, 48, 260, 40});
    QPushButton* ok = AddButton(texts.okButtonName, QStringLiteral("OK"), {300, 54, 90, 28});
    SetDefaultButton(ok);
    AddText(texts.inkUsed, {20, 112, 373, 40});
    AddText(texts.duration, {20, 152, 373, 40});
    // The handler reports through the context and keeps the window painting
    // while the printer runs its cycle: there is nothing to answer here.
    connect(ok, &QPushButton::clicked, this, [this, handler] { handler(Context()); });
}

}  // namespace dazeze::app
