#pragma once
// The "Save all EEPROM data" panel: OK reads every EEPROM cell of the
// printer and saves them to a file the technician chooses.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class EepromReadOutPanel : public FunctionPanel {
    Q_OBJECT
public:
    EepromReadOutPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
