#pragma once
// The ink charge panel: the printer fills its head with ink by itself once
// told to.

#include "app/panels/CyclePanel.h"

namespace dazeze::app {

class InkChargePanel : public CyclePanel {
    Q_OBJECT
public:
    InkChargePanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
