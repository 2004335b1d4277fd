#pragma once
// The waste ink pad counter panel: opening it shows this printer's maximum.

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class WasteInkPanel : public FunctionPanel {
    Q_OBJECT
public:
    WasteInkPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Shows the panel, then reads the maximum into ProCounterEdit; a failed
    // read is reported, leaves the edit empty and ends the handler.
    bool Open() override;

private:
    QLineEdit* maximumEdit_ = nullptr;
};

}  // namespace dazeze::app
