#include "maintenance/Dazezemaintenance.h"

#include <algorithm>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeStatusControl.h"
#include "link/EepromMap.h"

namespace dazeze {
namespace {

// A new pad: the counter and everything the maximum is computed from start
// again at 0, in this order.
constexpr EepromByte kResetCells[] = {
    {eeprom::kWasteCounterLow, 0}, {eeprom::kWasteCounterHigh, 0}, {eeprom::kWasteMaximumA43, 0},
    {eeprom::kWasteMaximumA62, 0}, {eeprom::kWasteMaximumA63, 0},
};

}  // namespace

std::int32_t WasteInkMaximum(std::uint8_t a43, std::uint8_t a62, std::uint8_t a63) {
    // Up to 50 the first input raises the maximum steeply from the lowest
    // value; beyond it the pad starts from a higher base and gains less.
    const std::int32_t base = a43 <= 50 ? 20000 + 500 * a43 : 36750 + 200 * a43;
    const std::int32_t maximum = base - 350 * a63 - 200 * a62;
    return std::clamp(maximum, waste_ink::kLowestMaximum, waste_ink::kHighestMaximum);
}

ResultCode WasteInkMaximumRead(AdjustContext& context, std::int32_t& maximum) {
    std::uint8_t a63 = 0;
    std::uint8_t a43 = 0;
    std::uint8_t a62 = 0;
    ResultCode read = EepromByteRead(context, eeprom::kWasteMaximumA63, a63);
    if (read == result::kSuccess) read = EepromByteRead(context, eeprom::kWasteMaximumA43, a43);
    if (read == result::kSuccess) read = EepromByteRead(context, eeprom::kWasteMaximumA62, a62);
    if (read == result::kSuccess) maximum = WasteInkMaximum(a43, a62, a63);
    return read;
}

std::optional<int> WasteInkUsageRate(std::uint16_t counter, std::int32_t maximum) {
    if (maximum <= 0) return std::nullopt;
    const std::int64_t hundredfold = std::int64_t{counter} * 100;
    const std::int64_t rate = hundredfold / maximum + (hundredfold % maximum != 0 ? 1 : 0);
    return static_cast<int>(rate);
}

WasteInkMaximumResult ProCounterMaintePnlOpen(AdjustContext& context) {
    std::int32_t maximum = 0;
    if (!ContinueOrReport(context, WasteInkMaximumRead(context, maximum))) return {};
    return {Outcome::Succeeded, maximum};
}

WasteInkReadResult ProCounterCheckBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::GoOn)) return {};
    WasteInkReadResult read;
    std::uint16_t counter = 0;
    if (!ContinueOrReport(context, WasteInkCounterRead(context, counter))) return read;
    read.counter = counter;
    // The rate is taken of the maximum the printer holds now, never of what
    // the panel happens to show.
    std::int32_t maximum = 0;
    if (!ContinueOrReport(context, WasteInkMaximumRead(context, maximum))) return read;
    read.maximum = maximum;
    read.rate = WasteInkUsageRate(counter, maximum);

    read.outcome = FinishEepromWork(context, "Waste ink pad counter value = ");
    ShowStatus(context, MemoMode::kAppend, std::to_string(counter));
    ShowStatus(context, MemoMode::kAddLine, "Waste ink pad usage rate: ");
    // WasteInkMaximum never gives less than 20000; the guard is for a rate
    // that could not be taken all the same, which says so rather than guess.
    ShowStatus(context, MemoMode::kAppend, read.rate ? std::to_string(*read.rate) + "%" : "unknown");
    return read;
}

Outcome ProCounterClearBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Resetting now...", PrinterErrors::GoOn)) return Outcome::Failed;
    if (!ContinueOrReport(context, EepromWriteInOrder(context, kResetCells))) return Outcome::Failed;
    const Outcome done = FinishEepromWork(context, "The waste ink pad counter has been initialized properly.");
    context.screen.ShowAdjustedItem(AdjustedField::WasteInkCounter, "0");
    return done;
}

}  // namespace dazeze
