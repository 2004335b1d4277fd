#pragma once
// A panel whose function is not built yet: its title and the few controls the
// frame already touches when the panel opens (edits it empties, boxes it
// clears, controls it focuses) or that other parts of the window focus.
// Building a function replaces its rows here with a panel class of its own.

#include <vector>

#include "app/panels/FunctionPanel.h"

class QWidget;

namespace dazeze::app {

class PlaceholderPanel : public FunctionPanel {
    Q_OBJECT
public:
    PlaceholderPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Empties its edits and clears its boxes, shows itself and focuses the
    // control its function starts with.
    bool Open() override;

private:
    std::vector<QWidget*> reset_;
    QWidget* focus_ = nullptr;
};

}  // namespace dazeze::app
