#pragma once
// The market setting panel: writes the factory, model and market bytes of a
// replacement main board, and checks which market and model the printer holds.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class MarketSettingPanel : public FunctionPanel {
    Q_OBJECT
public:
    MarketSettingPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
