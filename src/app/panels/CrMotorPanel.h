#pragma once
// The CR motor heat-protect offset panel: the technician ticks the parts
// replaced, and OK writes the fixed offset or runs the drive measurement.

#include "app/panels/FunctionPanel.h"

class QCheckBox;

namespace dazeze::app {

class CrMotorPanel : public FunctionPanel {
    Q_OBJECT
public:
    CrMotorPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Every choice of the item starts with nothing ticked: parts ticked for
    // another printer must not decide this one's offset.
    bool Open() override;

private:
    QCheckBox* mainBoard_ = nullptr;
    QCheckBox* crMotor_ = nullptr;
    QCheckBox* psBoard_ = nullptr;
    QCheckBox* crGuideShaft_ = nullptr;
};

}  // namespace dazeze::app
