#pragma once
// The head cleaning panel: the printer cleans its head by itself once told to.

#include "app/panels/CyclePanel.h"

namespace dazeze::app {

class CleaningPanel : public CyclePanel {
    Q_OBJECT
public:
    CleaningPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
