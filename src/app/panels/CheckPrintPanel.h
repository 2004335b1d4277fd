#pragma once
// The print panels of the check pattern tab: what the sheet needs and what it
// carries, the button that prints it ("Print", or "OK" for the CD-R print),
// the How-to button of the sheets that have a guide, and the nozzle check's
// paper feed. The five panels differ only in these, so one class builds
// them all from its table, found by the panel's name.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class CheckPrintPanel : public FunctionPanel {
    Q_OBJECT
public:
    CheckPrintPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
