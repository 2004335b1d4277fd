#pragma once
// The "Refurbishment for DOA" panel: what the function does and what it
// needs, and the raised panel whose click runs the whole sequence. At its
// end the main window closes without ending the link (the printer has been
// switched off) and the quit confirmation follows as on any close.

#include <QLabel>

#include "app/panels/FunctionPanel.h"

namespace dazeze::app {

// A raised panel with a caption that reacts to a click, as a button would.
class ClickPanel : public QLabel {
    Q_OBJECT
public:
    ClickPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class RefurbishmentPanel : public FunctionPanel {
    Q_OBJECT
public:
    RefurbishmentPanel(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place);

    void ExchangeSequence1PnlClick();
};

}  // namespace dazeze::app
