#pragma once
// The APG check panel of the appendix: one OK button that moves the print
// head gap through its four positions, one confirmation each.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class ApgCheckPanel : public FunctionPanel {
    Q_OBJECT
public:
    ApgCheckPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
