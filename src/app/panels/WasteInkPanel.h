#pragma once
// The waste ink pad counter panel: opening it shows this printer's maximum;
// Read shows the counter and its usage rate, Reset starts a new pad.

#include <cstdint>

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class WasteInkPanel : public FunctionPanel {
    Q_OBJECT
public:
    WasteInkPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Shows the panel with ProCounterEdit emptied, then reads the maximum
    // into it; a failed read is reported, leaves the edit empty and ends the
    // handler.
    bool Open() override;

private:
    void ShowMaximum(std::int32_t maximum);

    QLineEdit* maximumEdit_ = nullptr;
};

}  // namespace dazeze::app
