#pragma once
// The USB ID panel: writes the serial number the technician types, with the
// date and time stamp, and reads the stored USB ID back.

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class UsbIdPanel : public FunctionPanel {
    Q_OBJECT
public:
    UsbIdPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

private:
    QLineEdit* serialEdit_ = nullptr;
};

}  // namespace dazeze::app
