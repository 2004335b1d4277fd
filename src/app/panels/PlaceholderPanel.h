#pragma once
// A panel whose function is not built yet: its title and the few controls the
// frame already touches when the panel opens (edits it empties, boxes it
// clears) or that the item table focuses.
// Building a function replaces its rows here with a panel class of its own.

#include <vector>

#include "app/panels/FunctionPanel.h"

class QWidget;

namespace dazeze::app {

class PlaceholderPanel : public FunctionPanel {
    Q_OBJECT
public:
    PlaceholderPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Empties its edits and clears its boxes and shows itself.
    bool Open() override;

private:
    std::vector<QWidget*> reset_;
};

}  // namespace dazeze::app
