#pragma once
// The top margin adjustment panel: print the top margin bar or the firmware
// version, move the value with the gauges and step buttons, write it and
// read it back. Under the gauge group, covered by it, lies the older group
// of three coarse choices.

#include "app/panels/FunctionPanel.h"

class QComboBox;

namespace dazeze::app {

class MarginInput;

class TopMarginPanel : public FunctionPanel {
    Q_OBJECT
public:
    TopMarginPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

private:
    void Read();
    void ReadChoice();

    MarginInput* input_ = nullptr;
    QComboBox* choices_ = nullptr;
};

}  // namespace dazeze::app
