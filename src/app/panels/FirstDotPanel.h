#pragma once
// The first dot adjustment panel: print the first dot line, move the value
// with the gauges and step buttons, write it, read it back, feed the paper.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class MarginInput;

class FirstDotPanel : public FunctionPanel {
    Q_OBJECT
public:
    FirstDotPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

private:
    void Read();

    MarginInput* input_ = nullptr;
};

}  // namespace dazeze::app
