#pragma once
// The function panels of the main window's centre, each with its title. The
// functions behind them add their own controls; the frame creates the ones it
// touches itself (edits it empties, boxes it clears, controls it focuses).

#include <QRect>
#include <span>

class QWidget;

namespace dazeze::app {

// Creates every function panel, hidden, at `place` on `window`.
void BuildFunctionPanels(QWidget* window, const QRect& place);

// The panels the panel reset hides, in the order it hides them.
std::span<const char* const> PanelResetOrder();

}  // namespace dazeze::app
