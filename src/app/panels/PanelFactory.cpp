/*
 * Builds every function panel from the item table and picks each panel's class by looking its name
 * up in a fixed table of panel names and factory functions. BuildFunctionPanels walks the panel
 * reset order, and MakerOf chooses a class for each name. Any name missing from the table gets the
 * plain FunctionPanel. PanelsWithClasses reads the same table, so adding a row there both builds
 * the class and lists the panel. The map the builder returns owns nothing itself; each panel is
 * created with the window as its parent.
 */
#include "app/panels/PanelFactory.h"

#include <algorithm>

#include "app/panels/ApgCheckPanel.h"
#include "app/panels/BidInputPanel.h"
#include "app/panels/BidPrintPanel.h"
#include "app/panels/CheckPrintPanel.h"
#include "app/panels/CleaningPanel.h"
#include "app/panels/ContrastPanel.h"
#include "app/panels/CrMotorPanel.h"
#include "app/panels/EepromCopyPanel.h"
#include "app/panels/EepromReadOutPanel.h"
#include "app/panels/FirstDotPanel.h"
#include "app/panels/HeadAngularPanel.h"
#include "app/panels/HeadCheckPrintPanel.h"
#include "app/panels/HeadIdPanel.h"
#include "app/panels/InkChargePanel.h"
#include "app/panels/MarketSettingPanel.h"
#include "app/panels/PwSensorPanel.h"
#include "app/panels/RefurbishmentPanel.h"
#include "app/panels/TopMarginPanel.h"
#include "app/panels/UsbIdPanel.h"
#include "app/panels/WasteInkPanel.h"
#include "link/AdjustItems.h"
#include "link/ControlNames.h"

namespace dazeze::app {
namespace {

using Maker = FunctionPanel* (*)(QWidget*, AdjustContext&, const items::Panel&, const QRect&);

// One instantiation per panel class gives every class a plain function pointer with the same
// signature, so the table can be constexpr.
template <typename PanelClass>
FunctionPanel* Make(QWidget* window, AdjustContext& context, const items::Panel& panel, const QRect& place) {
    return new PanelClass(window, context, panel, place);
}

struct PanelClassRow {
    std::string_view panel;
    Maker make;
};

// Several panel names can share a class; the five check print panels all map to CheckPrintPanel,
// which tells them apart by the panel it is given.
constexpr PanelClassRow kPanelClasses[] = {
    {names::kDefaultSetPnl, &Make<MarketSettingPanel>},
    {names::kCleaningPnl, &Make<CleaningPanel>},
    {names::kInkChargePnl, &Make<InkChargePanel>},
    {names::kExchangePnl1, &Make<RefurbishmentPanel>},
    {names::kUSBIDInputPnl, &Make<UsbIdPanel>},
    {names::kHeadIDInputPnl, &Make<HeadIdPanel>},
    {names::kHeadCheckPrintPnl, &Make<HeadCheckPrintPanel>},
    {names::kProCounterMaintePnl, &Make<WasteInkPanel>},
    {names::kEepromDataCopyPnl, &Make<EepromCopyPanel>},
    {names::kContrastPnl, &Make<ContrastPanel>},
    {names::kPWSensorAdjustPnl, &Make<PwSensorPanel>},
    {names::kHeadAngAdjustPnl, &Make<HeadAngularPanel>},
    {names::kLandMarginAdjustPnl, &Make<FirstDotPanel>},
    {names::kTopMarginMainPnl, &Make<TopMarginPanel>},
    {names::kCRHeatProtectOffsetPnl, &Make<CrMotorPanel>},
    {names::kBidPrintPnl, &Make<BidPrintPanel>},
    {names::kBidInputPnl, &Make<BidInputPanel>},
    {names::kG0SCheckPrintPnl, &Make<CheckPrintPanel>},
    {names::kA4CheckPrintPnl, &Make<CheckPrintPanel>},
    {names::kA4PhotoCheckPrintPnl, &Make<CheckPrintPanel>},
    {names::kCDRPrintPnl, &Make<CheckPrintPanel>},
    {names::kNozzleCheckPatternPrintPnl, &Make<CheckPrintPanel>},
    {names::kAPGCheckPnl, &Make<ApgCheckPanel>},
    {names::kEepromReadOutPnl, &Make<EepromReadOutPanel>},
};

// A linear search in table order, where the first row whose name matches wins; the table is short
// and is searched once per panel at start-up.
Maker MakerOf(std::string_view panel) {
    const auto found = std::find_if(std::begin(kPanelClasses), std::end(kPanelClasses),
                                    [panel](const PanelClassRow& row) { return row.panel == panel; });
    // A function still to be built shows its bare panel: the frame and its title.
    return found == std::end(kPanelClasses) ? &Make<FunctionPanel> : found->make;
}

}  // namespace

// Names come back in table order, one per row.
std::vector<std::string_view> PanelsWithClasses() {
    std::vector<std::string_view> panels;
    for (const PanelClassRow& row : kPanelClasses) panels.push_back(row.panel);
    return panels;
}

// The map is ordered by name, not by creation; only the creation order in this loop decides which
// sibling widget is drawn above another.
std::map<std::string_view, FunctionPanel*> BuildFunctionPanels(QWidget* window, AdjustContext& context,
                                                                const QRect& place) {
    std::map<std::string_view, FunctionPanel*> panels;
    for (std::string_view name : items::PanelResetOrder()) {
        // The canvas is the window's own background, no function panel.
        const items::Panel* panel = items::FindPanel(name);
        if (panel == nullptr) continue;
        // The key views the item table's own name, and the panel is made with the table entry it
        // was found by.
        panels.emplace(panel->name, MakerOf(panel->name)(window, context, *panel, place));
    }
    return panels;
}

}  // namespace dazeze::app
