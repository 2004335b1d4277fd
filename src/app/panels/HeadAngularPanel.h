#pragma once
// The head angular adjustment panel: print the pattern, write the number of
// the best mark, read the stored value, feed the paper on.

#include "app/panels/FunctionPanel.h"

class QLineEdit;

namespace dazeze::app {

class HeadAngularPanel : public FunctionPanel {
    Q_OBJECT
public:
    HeadAngularPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    // Empties the edit box: a value left from an earlier visit is not the
    // printer's.
    bool Open() override;

private:
    void Read();

    QLineEdit* valueEdit_ = nullptr;
};

}  // namespace dazeze::app
