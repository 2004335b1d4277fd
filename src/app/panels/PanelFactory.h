#pragma once
// Which class builds which function panel. A function that gets its panel
// class adds one row to the table in PanelFactory.cpp; the item it belongs to
// is already in the item table.

#include <QRect>
#include <map>
#include <string_view>
#include <vector>

class QWidget;

namespace dazeze {
class AdjustContext;
}

namespace dazeze::app {

class FunctionPanel;

// The panels that have a class of their own (every other panel is the bare
// FunctionPanel: its frame and title), as the factory's table names them.
std::vector<std::string_view> PanelsWithClasses();

// Creates every function panel, hidden, at `place` on `window`, in the order
// the panel reset hides them (later ones lie above earlier ones).
std::map<std::string_view, FunctionPanel*> BuildFunctionPanels(QWidget* window, AdjustContext& context,
                                                                const QRect& place);

}  // namespace dazeze::app
