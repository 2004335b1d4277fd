#pragma once
// The head ID function's print page: the head check pattern, a paper feed,
// and the way back to the input page.

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

class HeadCheckPrintPanel : public FunctionPanel {
    Q_OBJECT
public:
    HeadCheckPrintPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);
};

}  // namespace dazeze::app
