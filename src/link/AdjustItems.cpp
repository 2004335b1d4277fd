/*
 * Holds the fixed catalogue of the adjust window: four tabs, their items with the panels they open
 * and the modes each may be used in, two panels reached only from other panels, and the order in
 * which panels are reset. All tables are constexpr arrays. The functions hand out spans or
 * pointers into them, which stay valid for the whole program.
 */
#include "link/AdjustItems.h"

#include <algorithm>

#include "link/ControlNames.h"

namespace dazeze::items {
namespace {

constexpr Tab kTabs[] = {
    {"TabSheet1", "Adjustment", "AdjustRdoGrp", "Adjustment items"},
    {"TabSheet2", "Maintenance", names::kMainteRdoGrp, "Maintenance items"},
    {"TabSheet3", "Check pattern", "CheckPatternPrnRdoGrp", "Check pattern items"},
    {"TabSheet4", "Appendix", "AppendixRdoGrp", "Appendix items"},
};
// Items point at their tab through these addresses, and ItemsOf compares tabs by address, so any
// tab passed in must come from kTabs.
constexpr const Tab* kAdjustment = &kTabs[0];
constexpr const Tab* kMaintenance = &kTabs[1];
constexpr const Tab* kCheckPattern = &kTabs[2];
constexpr const Tab* kAppendix = &kTabs[3];

// Functions that only touch the EEPROM stay usable while the printer reports
// an error; nothing is usable once the link is lost.
constexpr std::array<bool, 3> kEvenOnPrinterError = {true, true, false};
// Indexed by item mode minus one, as UsableIn shows; only the first mode allows these items.
constexpr std::array<bool, 3> kPrinterReadyOnly = {true, false, false};

// Within each tab, items must stay contiguous. ItemsOf ends a tab's span at the first item of
// another tab, so an item placed after another tab's block would be dropped. A repeated tab and
// index pair would hide the later item from FindItem, which returns the first match.
constexpr Item kItems[] = {
    {kAdjustment, 0, "Market setting", {names::kDefaultSetPnl, "Market setting "}, kEvenOnPrinterError, {}},
    {kAdjustment, 1, "USB ID input", {names::kUSBIDInputPnl, "USB ID input "}, kPrinterReadyOnly, {},
     names::kUSBIDInputEdit},
    {kAdjustment, 2, "Head ID input", {names::kHeadIDInputPnl, "Head ID input "}, kPrinterReadyOnly, {},
     names::kHeadIDInputEdit},
    {kAdjustment, 3, "Head angular adjustment", {names::kHeadAngAdjustPnl, "Head angular adjustment "},
     kPrinterReadyOnly, {}},
    {kAdjustment, 4, "Bi-D adjustment", {names::kBidPrintPnl, "Bi-D adjustment "}, kPrinterReadyOnly, {}},
    {kAdjustment, 5, "PW sensor adjustment", {names::kPWSensorAdjustPnl, "PW sensor adjustment "}, kPrinterReadyOnly,
     {}},
    {kAdjustment, 6, "First dot adjustment", {names::kLandMarginAdjustPnl, "First dot adjustment "}, kPrinterReadyOnly,
     {}},
    {kAdjustment, 7, "Top margin adjustment", {names::kTopMarginMainPnl, "Top margin adjustment "}, kPrinterReadyOnly,
     {}},
    {kAdjustment, 8, "CR baratsuki",
     {names::kCRHeatProtectOffsetPnl, "Offset input for CR motor calorific limitation "}, kPrinterReadyOnly,
     {"Memo1", "Offset input for CR motor calorific limitation", names::kCRHeatProtectOffsetOKBtn}},

    {kMaintenance, 0, "Head cleaning", {names::kCleaningPnl, "Head cleaning "}, kPrinterReadyOnly, {}},
    {kMaintenance, 1, "Ink charge", {names::kInkChargePnl, "Ink charge "}, kPrinterReadyOnly, {}},
    {kMaintenance, 2, "Refurbishment for DOA", {names::kExchangePnl1, "Refurbishment for DOA "}, kPrinterReadyOnly, {}},
    {kMaintenance, 3, "Waste ink pad counter", {names::kProCounterMaintePnl, "Waste ink pad counter "},
     kEvenOnPrinterError, {}},
    {kMaintenance, 4, "EEPROM data copy", {names::kEepromDataCopyPnl, "EEPROM data copy"}, kEvenOnPrinterError, {}},

    {kCheckPattern, 0, "A4 normal paper print", {names::kG0SCheckPrintPnl, "A4 normal paper print "}, kPrinterReadyOnly,
     {}},
    {kCheckPattern, 1, "A4 photo quality ink jet", {names::kA4CheckPrintPnl, "A4 photo quality ink jet paper print "},
     kPrinterReadyOnly, {"Memo2", "A4 photo quality ink jet paper print", names::kHowToCheckA4Pat}},
    {kCheckPattern, 2, "A4 photo paper/glossy",
     {names::kA4PhotoCheckPrintPnl, "A4 photo paper/glossy photo paper print "}, kPrinterReadyOnly,
     {"Memo3", "A4 photo paper/glossy photo paper print", names::kHowToPhotoPaperPrint}},
    {kCheckPattern, 3, "CD-R print", {names::kCDRPrintPnl, "CD-R print "}, kPrinterReadyOnly, {}},
    {kCheckPattern, 4, "Nozzle check pattern print", {names::kNozzleCheckPatternPrintPnl, "Nozzle check pattern print "},
     kPrinterReadyOnly, {}},

    {kAppendix, 0, "Save all EEPROM data", {names::kEepromReadOutPnl, "Save all EEPROM data "}, kEvenOnPrinterError, {}},
    {kAppendix, 1, "APG check", {names::kAPGCheckPnl, "APG check "}, kPrinterReadyOnly, {}},
    {kAppendix, 2, "Liquid crystal contrast",
     {names::kContrastPnl, "Liquid crystal contrast standard value adjustment "}, kEvenOnPrinterError,
     {"Memo4", "Liquid crystal contrast standard value adjustment", names::kContrastReadBtn}},
};

// Panels that no tab item opens directly; FindPanel searches them after the items.
constexpr Panel kOtherPanels[] = {
    {names::kHeadCheckPrintPnl, "Print the head check pattern"},
    {names::kBidInputPnl, "Bi-D adjustment "},
};

// Not the item order: this is the order in which the panels were laid on the
// canvas, and the reset keeps it.
constexpr std::string_view kResetOrder[] = {
    names::kCanvasPnl,         names::kDefaultSetPnl,        names::kHeadCheckPrintPnl,   names::kHeadIDInputPnl,
    names::kCRHeatProtectOffsetPnl, names::kHeadAngAdjustPnl, names::kBidPrintPnl,        names::kBidInputPnl,
    names::kPWSensorAdjustPnl, names::kUSBIDInputPnl,        names::kLandMarginAdjustPnl, names::kTopMarginMainPnl,
    names::kCleaningPnl,       names::kInkChargePnl,         names::kExchangePnl1,        names::kProCounterMaintePnl,
    names::kEepromDataCopyPnl, names::kG0SCheckPrintPnl,     names::kA4CheckPrintPnl,     names::kA4PhotoCheckPrintPnl,
    names::kNozzleCheckPatternPrintPnl, names::kEepromReadOutPnl, names::kAPGCheckPnl,    names::kCDRPrintPnl,
    names::kContrastPnl,
};

}  // namespace

// Item modes 1 to 3 map to usable[0] to usable[2]; any other value, including 0, gives false
// instead of reading outside the array. For example, mode 2 gives true for kEvenOnPrinterError and
// false for kPrinterReadyOnly.
bool Item::UsableIn(ItemMode itemMode) const {
    const int index = static_cast<int>(itemMode) - 1;
    return index >= 0 && index < 3 && usable[static_cast<std::size_t>(index)];
}

std::span<const Tab> Tabs() { return kTabs; }

std::span<const Item> Items() { return kItems; }

// Finds the tab's first item, then the first later item of another tab; the span between them is
// the tab's block. A tab without items gives an empty span at the end of kItems.
std::span<const Item> ItemsOf(const Tab& tab) {
    const auto first = std::find_if(std::begin(kItems), std::end(kItems),
                                    [&tab](const Item& item) { return item.tab == &tab; });
    const auto last = std::find_if(first, std::end(kItems), [&tab](const Item& item) { return item.tab != &tab; });
    return {first, last};
}

// Matches the radio group of the item's tab and the item's position. An unknown group or an index
// out of range gives nullptr; for example, "AppendixRdoGrp" with index 1 finds the APG check item.
const Item* FindItem(std::string_view group, int index) {
    const auto found = std::find_if(std::begin(kItems), std::end(kItems), [&](const Item& item) {
        return item.tab->group == group && item.index == index;
    });
    return found == std::end(kItems) ? nullptr : found;
}

std::span<const Panel> OtherPanels() { return kOtherPanels; }

// Item panels are searched first, so a name present in both tables resolves to the item's panel;
// an unknown name gives nullptr.
const Panel* FindPanel(std::string_view name) {
    for (const Item& item : kItems) {
        if (item.panel.name == name) return &item.panel;
    }
    for (const Panel& panel : kOtherPanels) {
        if (panel.name == name) return &panel;
    }
    return nullptr;
}

// Besides the canvas, the order names each of the 22 item panels and the 2 other panels exactly
// once, 25 entries in all.
std::span<const std::string_view> PanelResetOrder() { return kResetOrder; }

}  // namespace dazeze::items
