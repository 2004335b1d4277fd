// The main window's item rows: the item modes each item is usable in, the
// covering memos, and the panels the panel reset hides.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "link/AdjustItems.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace {

// The item mode table as the technician's manual states it, range by range.
struct ModeRange {
    std::string group;
    // first and last are inclusive item indices within the group.
    int first;
    int last;
    // One flag per item mode, indexed by the mode's number minus one, in the order kUsable,
    // kPrinterError, kLinkLost.
    std::array<bool, 3> usable;
};

// A group may be cut into several ranges, and together the ranges must cover as many items as
// Items() holds.
const ModeRange kModeRanges[] = {
    {"AdjustRdoGrp", 0, 0, {true, true, false}},
    {"AdjustRdoGrp", 1, 8, {true, false, false}},
    {"MainteRdoGrp", 0, 2, {true, false, false}},
    {"MainteRdoGrp", 3, 4, {true, true, false}},
    {"CheckPatternPrnRdoGrp", 0, 4, {true, false, false}},
    {"AppendixRdoGrp", 0, 0, {true, true, false}},
    {"AppendixRdoGrp", 1, 1, {true, false, false}},
    {"AppendixRdoGrp", 2, 2, {true, true, false}},
};

TEST(AdjustItemsTest, EveryItemIsUsableInTheModesOfItsRange) {
    int covered = 0;
    for (const ModeRange& range : kModeRanges) {
        for (int index = range.first; index <= range.last; ++index) {
            SCOPED_TRACE(range.group + "[" + std::to_string(index) + "]");
            const items::Item* item = items::FindItem(range.group, index);
            ASSERT_NE(item, nullptr);
            for (ItemMode mode : {ItemMode::kUsable, ItemMode::kPrinterError, ItemMode::kLinkLost}) {
                const auto number = static_cast<int>(mode);
                // Mode number 1 reads flag 0, so kUsable checks the first column and kLinkLost the
                // third.
                EXPECT_EQ(item->UsableIn(mode), range.usable[static_cast<std::size_t>(number - 1)]) << number;
            }
            ++covered;
        }
    }
    EXPECT_EQ(covered, static_cast<int>(items::Items().size()));  // no item outside the ranges
    // Numbers 0 and 4 lie outside the three modes, and the first item is not usable in either.
    EXPECT_FALSE(items::Items()[0].UsableIn(static_cast<ItemMode>(0)));
    EXPECT_FALSE(items::Items()[0].UsableIn(static_cast<ItemMode>(4)));
}

TEST(AdjustItemsTest, GroupsNumberTheirItemsFromZeroInOrder) {
    // 9, 5, 5 and 3 items, matching the index ranges in kModeRanges.
    const std::map<std::string, int> counts = {
        {"AdjustRdoGrp", 9}, {"MainteRdoGrp", 5}, {"CheckPatternPrnRdoGrp", 5}, {"AppendixRdoGrp", 3}};
    ASSERT_EQ(items::Tabs().size(), counts.size());
    for (const items::Tab& tab : items::Tabs()) {
        const auto group = items::ItemsOf(tab);
        ASSERT_EQ(static_cast<int>(group.size()), counts.at(std::string(tab.group))) << tab.group;
        for (std::size_t i = 0; i < group.size(); ++i) {
            EXPECT_EQ(group[i].index, static_cast<int>(i)) << tab.group;
            // Each item points back to the very Tab it is listed under, compared by address.
            EXPECT_EQ(group[i].tab, &tab);
        }
    }
    // Index 3 is one past the appendix group's last item, and an unknown group name also finds
    // nothing.
    EXPECT_EQ(items::FindItem("AppendixRdoGrp", 3), nullptr);
    EXPECT_EQ(items::FindItem("NoSuchRdoGrp", 0), nullptr);
}

TEST(AdjustItemsTest, CoveringMemosSitOnTheirItems) {
    struct Case { const char* group; int index; const char* memo; };
    std::set<std::string> memos;
    for (const auto& item : items::Items()) {
        if (!item.memo.name.empty()) memos.insert(std::string(item.memo.name));
    }
    // As a set, this checks which memo names occur, not how many times.
    EXPECT_EQ(memos, (std::set<std::string>{"Memo1", "Memo2", "Memo3", "Memo4"}));
    for (Case c : {Case{"AdjustRdoGrp", 8, "Memo1"}, Case{"CheckPatternPrnRdoGrp", 1, "Memo2"},
                   Case{"CheckPatternPrnRdoGrp", 2, "Memo3"}, Case{"AppendixRdoGrp", 2, "Memo4"}}) {
        const items::Item* item = items::FindItem(c.group, c.index);
        ASSERT_NE(item, nullptr) << c.memo;
        EXPECT_EQ(item->memo.name, c.memo);
        EXPECT_FALSE(item->memo.text.empty()) << c.memo;
    }
}

TEST(AdjustItemsTest, ThePanelResetHidesEveryPanelOnceInItsOrder) {
    // CanvasPnl belongs to no item and is not among OtherPanels, so it is added by hand.
    std::multiset<std::string> panels = {"CanvasPnl"};
    for (const auto& item : items::Items()) panels.insert(std::string(item.panel.name));
    for (const auto& panel : items::OtherPanels()) panels.insert(std::string(panel.name));
    std::multiset<std::string> hidden;
    for (auto name : items::PanelResetOrder()) hidden.insert(std::string(name));
    // Compared as multisets, a panel declared twice or hidden twice shows up as a count mismatch.
    EXPECT_EQ(hidden, panels);

    // The exact hiding order of all 25 panels, with the canvas first.
    const std::vector<std::string_view> order(items::PanelResetOrder().begin(), items::PanelResetOrder().end());
    EXPECT_EQ(order, (std::vector<std::string_view>{
                         "CanvasPnl", "DefaultSetPnl", "HeadCheckPrintPnl", "HeadIDInputPnl",
                         "CRHeatProtectOffsetPnl", "HeadAngAdjustPnl", "BidPrintPnl", "BidInputPnl",
                         "PWSensorAdjustPnl", "USBIDInputPnl", "LandMarginAdjustPnl", "TopMarginMainPnl",
                         "CleaningPnl", "InkChargePnl", "ExchangePnl1", "ProCounterMaintePnl", "EepromDataCopyPnl",
                         "G0SCheckPrintPnl", "A4CheckPrintPnl", "A4PhotoCheckPrintPnl",
                         "NozzleCheckPatternPrintPnl", "EepromReadOutPnl", "APGCheckPnl", "CDRPrintPnl",
                         "ContrastPnl"}));
}

}  // namespace
}  // namespace dazeze
