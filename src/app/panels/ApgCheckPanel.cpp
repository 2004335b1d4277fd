#include "app/panels/ApgCheckPanel.h"

#include <QPushButton>

#include "maintenance/DazezeCheckPatternPrint.h"

namespace dazeze::app {

ApgCheckPanel::ApgCheckPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [OK] button to perform APG check."), {20, 48, 260, 40});
    QPushButton* ok = AddButton(Name(check_pattern::kAPGCheckBtn), QStringLiteral("OK"), {300, 54, 90, 28});
    SetDefaultButton(ok);
    // The handler asks its confirmations itself and reports through the context.
    connect(ok, &QPushButton::clicked, this, [this] { APGCheckBtnClick(Context()); });
}

}  // namespace dazeze::app
