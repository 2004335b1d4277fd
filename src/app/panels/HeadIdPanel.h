#pragma once
// The head ID input page: the technician types the ID from the head's label
// (pictured on the page), writes it, reads the stored ID back, or turns to
// the page that prints the head check pattern.

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class HeadIdPanel : public FunctionPanel {
    Q_OBJECT
public:
    HeadIdPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

private:
    QLineEdit* idEdit_ = nullptr;
};

}  // namespace dazeze::app
