#pragma once
// The liquid crystal contrast panel: opening it reads the stored contrast;
// the spinner sets the value to write, Input writes it and Read reads it
// again.

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class UpDown;

class ContrastPanel : public FunctionPanel {
    Q_OBJECT
public:
    ContrastPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Reads the contrast first: a failed read is reported and the panel stays
    // hidden; otherwise the panel shows with an empty value, and the value
    // follows after a short pause.
    bool Open() override;

private:
    // Shows the panel with the value blank, as a read begins to show it.
    void ShowEmpty();
    void ShowValue(int value);

    QLineEdit* valueEdit_ = nullptr;
    UpDown* upDown_ = nullptr;
};

}  // namespace dazeze::app
