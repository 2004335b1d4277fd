#pragma once
// The PW sensor adjustment panel: one row per paper edge (a check box, the
// offset's edit and its spinner), Input and Read for the ticked rows and the
// stored offsets, Print for the pattern the offsets are read from, and the
// How-to button.

#include <array>

#include "adjust/DazezePwSensor.h"
#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class PwSensorPanel : public FunctionPanel {
    Q_OBJECT
public:
    PwSensorPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Every edit emptied and every box cleared: nothing is ticked until the
    // technician types an offset.
    bool Open() override;

private:
    struct RowWidgets {
        QCheckBox* box = nullptr;
        QLineEdit* edit = nullptr;
    };

    PwSensorInput Input() const;
    void InputBtnClick();
    void CheckBtnClick();

    std::array<RowWidgets, pw_sensor::kEdges> rows_{};
};

}  // namespace dazeze::app
