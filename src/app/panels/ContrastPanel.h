#pragma once
// The liquid crystal contrast panel: opening it reads the stored contrast.

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class ContrastPanel : public FunctionPanel {
    Q_OBJECT
public:
    ContrastPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Reads the contrast first: a failed read is reported and the panel stays
    // hidden; otherwise the panel shows with an empty value, and the value
    // follows after a short pause.
    bool Open() override;

private:
    QLineEdit* valueEdit_ = nullptr;
};

}  // namespace dazeze::app
