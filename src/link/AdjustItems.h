#pragma once
// The main window's items, one row each: which tab and radio group an item
// sits in, its caption, the panel it opens, the item modes it is usable in and
// the memo laid over its caption. The window builds its tabs, groups, memos
// and panel switching from these rows, and the item modes read them, so an
// item is described here and nowhere else.

#include <array>
#include <span>
#include <string_view>

namespace dazeze {

// What the items are usable for: everything, a printer that reports an
// error, a lost link.
enum class ItemMode { kUsable = 1, kPrinterError = 2, kLinkLost = 3 };

}  // namespace dazeze

namespace dazeze::items {

// A tab of the main window and the radio group it holds.
struct Tab {
    std::string_view sheet;    // "TabSheet1"
    std::string_view caption;  // "Adjustment"
    std::string_view group;    // "AdjustRdoGrp"
    std::string_view title;    // "Adjustment items"
};

// A function panel: its object name and the text of its bold title.
struct Panel {
    std::string_view name;
    std::string_view title;
};

// A read-only memo that stands in for an item's caption; empty name: none.
// A click on it chooses the item and then puts the focus on `focus` (the
// item chosen in its radio group does not).
struct CoverMemo {
    std::string_view name;
    std::string_view text;
    std::string_view focus;
};

struct Item {
    const Tab* tab;
    int index;  // position in the tab's radio group
    std::string_view caption;
    Panel panel;
    std::array<bool, 3> usable;  // in item modes 1 (usable), 2 (printer error), 3 (link lost)
    CoverMemo memo;
    // The control that has the focus once the item's panel is open, however
    // it was chosen; empty: the focus stays where it was.
    std::string_view focus;

    bool UsableIn(ItemMode itemMode) const;
};

// The four tabs, left to right.
std::span<const Tab> Tabs();
// Every item, tab by tab, in item order within each group.
std::span<const Item> Items();
// The items of one tab's group (`tab` is one of Tabs()), in item order.
std::span<const Item> ItemsOf(const Tab& tab);
// The item at `index` of `group`, or nullptr.
const Item* FindItem(std::string_view group, int index);

// Panels that no item opens by itself: the empty canvas and the second steps
// of two functions.
std::span<const Panel> OtherPanels();
// The panel of that name, opened by an item or not, or nullptr.
const Panel* FindPanel(std::string_view name);
// Every panel the panel reset hides, in the order it hides them.
std::span<const std::string_view> PanelResetOrder();

}  // namespace dazeze::items
