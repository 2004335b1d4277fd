#pragma once
// The EEPROM data copy panel: the backup from the old main board, the
// restore onto the new one, and the steps of a board exchange in between.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class EepromCopyPanel : public FunctionPanel {
    Q_OBJECT
public:
    EepromCopyPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
