#pragma once
// A panel that starts one of the printer's own cycles (head cleaning, ink
// charge): what the cycle costs and how long it takes, and an OK button,
// the panel's default button, that runs the cycle's handler.

#include <QString>

#include "app/panels/FunctionPanel.h"
#include "link/HandlerSteps.h"

namespace dazeze::app {

class CyclePanel : public FunctionPanel {
    Q_OBJECT
public:
    struct Texts {
        QString prompt;   // "Click the [OK] button to ..."
        QString inkUsed;  // how much of a new cartridge the cycle uses
        QString duration;
        QString okButtonName;
    };
    using Handler = Outcome (*)(AdjustContext&);

    CyclePanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place,
               const Texts& texts, Handler handler);
};

}  // namespace dazeze::app
