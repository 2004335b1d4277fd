/*
 * Builds the Refurbishment for DOA panel and the clickable label that starts the exchange
 * sequence. ClickPanel is a framed QLabel that emits Clicked, much as a button does. The panel's
 * slot runs the sequence through the context. When the result asks for it, the slot closes the
 * top-level TFormAdjust with skip-termination set, so that this one close keeps the link.
 */
#include "app/panels/RefurbishmentPanel.h"

#include <QMouseEvent>

#include "app/DazezeFormAdjust.h"
#include "maintenance/DazezeRefurbishment.h"

namespace dazeze::app {

ClickPanel::ClickPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
    : QLabel(caption, parent) {
    setObjectName(name);
    setGeometry(geometry);
    // A raised frame two pixels wide, with the pointing-hand cursor set below, makes the label
    // look like something to press.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Emits only when the left button is released inside the label while it is enabled, so a press
    // that is dragged off before release is dropped, as a button drops it. Every other release
    // goes on to QLabel.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())) {
        emit Clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

RefurbishmentPanel::RefurbishmentPanel(QWidget* window, AdjustContext& context, const items::Panel& panel,
                                       const QRect& place)
    : FunctionPanel(window, context, panel, place) {
    AddText(QStringLiteral("Click the [Transportation liquid exchange sequence] button to start the "
                           "Refurbishment for DOA function."),
            {20, 48, 373, 40});
    auto* sequence = new ClickPanel(this, Name(refurbishment::kExchangeSequence1Pnl),
                                    QStringLiteral("Transportation liquid exchange sequence"), {76, 104, 261, 44});
    sequence->setToolTip(QStringLiteral("To discharge Ink with Transportation Liquid."));
    AddText(QStringLiteral("Use the shipping liquid (CR02)"), {20, 168, 373, 20});
    QLabel* warning = AddText(QStringLiteral("Please discharge the shipping liquid outside of the printer when you "
                                             "execute this function. Otherwise ink may possible leak from the waste "
                                             "ink pad at user side."),
                              {20, 204, 373, 64});
    // The black text is set along with the yellow background, so the warning stays readable under
    // a dark style.
    warning->setStyleSheet(QStringLiteral("background-color: yellow; color: black; padding: 4px;"));
    connect(sequence, &ClickPanel::Clicked, this, &RefurbishmentPanel::ExchangeSequence1PnlClick);
}

void RefurbishmentPanel::ExchangeSequence1PnlClick() {
    const RefurbishmentResult result = dazeze::ExchangeSequence1PnlClick(Context());
    if (!result.closeMainWindowKeepingLink) return;
    // The printer is off: this one close leaves the link alone, and clears
    // the flag again. A window that refuses to close keeps no flag behind.
    auto* form = qobject_cast<TFormAdjust*>(window());
    if (form == nullptr) return;
    form->SetSkipTermination(true);
    if (!form->close()) form->SetSkipTermination(false);
}

}  // namespace dazeze::app
