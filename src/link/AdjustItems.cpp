#include "link/AdjustItems.h"

#include <algorithm>

namespace dazeze::items {
namespace {

constexpr Tab kTabs[] = {
    {"TabSheet1", "Adjustment", "AdjustRdoGrp", "Adjustment items"},
    {"TabSheet2", "Maintenance", "MainteRdoGrp", "Maintenance items"},
    {"TabSheet3", "Check pattern", "CheckPatternPrnRdoGrp", "Check pattern items"},
    {"TabSheet4", "Appendix", "AppendixRdoGrp", "Appendix items"},
};
constexpr const Tab* kAdjustment = &kTabs[0];
constexpr const Tab* kMaintenance = &kTabs[1];
constexpr const Tab* kCheckPattern = &kTabs[2];
constexpr const Tab* kAppendix = &kTabs[3];

// Functions that only touch the EEPROM stay usable while the printer reports
// an error; nothing is usable once the link is lost.
constexpr std::array<bool, 3> kEvenOnPrinterError = {true, true, false};
constexpr std::array<bool, 3> kPrinterReadyOnly = {true, false, false};

constexpr Item kItems[] = {
    {kAdjustment, 0, "Market setting", {"DefaultSetPnl", "Market setting "}, kEvenOnPrinterError, {}},
    {kAdjustment, 1, "USB ID input", {"USBIDInputPnl", "USB ID input "}, kPrinterReadyOnly, {}},
    {kAdjustment, 2, "Head ID input", {"HeadIDInputPnl", "Head ID input "}, kPrinterReadyOnly, {}},
    {kAdjustment, 3, "Head angular adjustment", {"HeadAngAdjustPnl", "Head angular adjustment "},
     kPrinterReadyOnly, {}},
    {kAdjustment, 4, "Bi-D adjustment", {"BidPrintPnl", "Bi-D adjustment "}, kPrinterReadyOnly, {}},
    {kAdjustment, 5, "PW sensor adjustment", {"PWSensorAdjustPnl", "PW sensor adjustment "}, kPrinterReadyOnly,
     {}},
    {kAdjustment, 6, "First dot adjustment", {"LandMarginAdjustPnl", "First dot adjustment "}, kPrinterReadyOnly,
     {}},
    {kAdjustment, 7, "Top margin adjustment", {"TopMarginMainPnl", "Top margin adjustment "}, kPrinterReadyOnly,
     {}},
    {kAdjustment, 8, "CR baratsuki",
     {"CRHeatProtectOffsetPnl", "Offset input for CR motor calorific limitation "}, kPrinterReadyOnly,
     {"Memo1", "Offset input for CR motor calorific limitation"}},

    {kMaintenance, 0, "Head cleaning", {"CleaningPnl", "Head cleaning "}, kPrinterReadyOnly, {}},
    {kMaintenance, 1, "Ink charge", {"InkChargePnl", "Ink charge "}, kPrinterReadyOnly, {}},
    {kMaintenance, 2, "Refurbishment for DOA", {"ExchangePnl1", "Refurbishment for DOA "}, kPrinterReadyOnly, {}},
    {kMaintenance, 3, "Waste ink pad counter", {"ProCounterMaintePnl", "Waste ink pad counter "},
     kEvenOnPrinterError, {}},
    {kMaintenance, 4, "EEPROM data copy", {"EepromDataCopyPnl", "EEPROM data copy"}, kEvenOnPrinterError, {}},

    {kCheckPattern, 0, "A4 normal paper print", {"G0SCheckPrintPnl", "A4 normal paper print "}, kPrinterReadyOnly,
     {}},
    {kCheckPattern, 1, "A4 photo quality ink jet", {"A4CheckPrintPnl", "A4 photo quality ink jet paper print "},
     kPrinterReadyOnly, {"Memo2", "A4 photo quality ink jet paper print"}},
    {kCheckPattern, 2, "A4 photo paper/glossy",
     {"A4PhotoCheckPrintPnl", "A4 photo paper/glossy photo paper print "}, kPrinterReadyOnly,
     {"Memo3", "A4 photo paper/glossy photo paper print"}},
    {kCheckPattern, 3, "CD-R print", {"CDRPrintPnl", "CD-R print "}, kPrinterReadyOnly, {}},
    {kCheckPattern, 4, "Nozzle check pattern print", {"NozzleCheckPatternPrintPnl", "Nozzle check pattern print "},
     kPrinterReadyOnly, {}},

    {kAppendix, 0, "Save all EEPROM data", {"EepromReadOutPnl", "Save all EEPROM data "}, kEvenOnPrinterError, {}},
    {kAppendix, 1, "APG check", {"APGCheckPnl", "APG check "}, kPrinterReadyOnly, {}},
    {kAppendix, 2, "Liquid crystal contrast",
     {"ContrastPnl", "Liquid crystal contrast standard value adjustment "}, kEvenOnPrinterError,
     {"Memo4", "Liquid crystal contrast standard value adjustment"}},
};

constexpr Panel kOtherPanels[] = {
    {"HeadCheckPrintPnl", "Print the head check pattern"},
    {"BidInputPnl", "Bi-D adjustment "},
};

// Not the item order: this is the order in which the panels were laid on the
// canvas, and the reset keeps it.
constexpr std::string_view kResetOrder[] = {
    "CanvasPnl",         "DefaultSetPnl",        "HeadCheckPrintPnl",   "HeadIDInputPnl",
    "CRHeatProtectOffsetPnl", "HeadAngAdjustPnl", "BidPrintPnl",        "BidInputPnl",
    "PWSensorAdjustPnl", "USBIDInputPnl",        "LandMarginAdjustPnl", "TopMarginMainPnl",
    "CleaningPnl",       "InkChargePnl",         "ExchangePnl1",        "ProCounterMaintePnl",
    "EepromDataCopyPnl", "G0SCheckPrintPnl",     "A4CheckPrintPnl",     "A4PhotoCheckPrintPnl",
    "NozzleCheckPatternPrintPnl", "EepromReadOutPnl", "APGCheckPnl",    "CDRPrintPnl",
    "ContrastPnl",
};

}  // namespace

bool Item::UsableIn(int itemMode) const {
    return itemMode >= 1 && itemMode <= 3 && usable[static_cast<std::size_t>(itemMode - 1)];
}

std::span<const Tab> Tabs() { return kTabs; }

std::span<const Item> Items() { return kItems; }

std::span<const Item> ItemsOf(const Tab& tab) {
    const auto first = std::find_if(std::begin(kItems), std::end(kItems),
                                    [&tab](const Item& item) { return item.tab == &tab; });
    const auto last = std::find_if(first, std::end(kItems), [&tab](const Item& item) { return item.tab != &tab; });
    return {first, last};
}

const Item* FindItem(std::string_view group, int index) {
    const auto found = std::find_if(std::begin(kItems), std::end(kItems), [&](const Item& item) {
        return item.tab->group == group && item.index == index;
    });
    return found == std::end(kItems) ? nullptr : found;
}

std::span<const Panel> OtherPanels() { return kOtherPanels; }

const Panel* FindPanel(std::string_view name) {
    for (const Item& item : kItems) {
        if (item.panel.name == name) return &item.panel;
    }
    for (const Panel& panel : kOtherPanels) {
        if (panel.name == name) return &panel;
    }
    return nullptr;
}

std::span<const std::string_view> PanelResetOrder() { return kResetOrder; }

}  // namespace dazeze::items
