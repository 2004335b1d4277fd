#pragma once
// The waste ink pad counter: how much waste ink the pad has absorbed, and the
// maximum this individual printer's pad may take, which depends on how much
// ink has evaporated from it. Reading and resetting only touch the EEPROM, so
// both go on while the printer reports an error (paper out and the like).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace waste_ink {

// The panel's own controls.
inline constexpr std::string_view kProCounterCheckBtn = "ProCounterCheckBtn";
inline constexpr std::string_view kProCounterClearBtn = "ProCounterClearBtn";
inline constexpr std::string_view kProCounterEdit = "ProCounterEdit";

inline constexpr std::int32_t kLowestMaximum = 20000;
inline constexpr std::int32_t kHighestMaximum = 46750;

}  // namespace waste_ink

// The pad's maximum in points from the three EEPROM inputs, always within
// 20000..46750.
std::int32_t WasteInkMaximum(std::uint8_t a43, std::uint8_t a62, std::uint8_t a63);
// Reads the three inputs (63, then 43, then 62) and computes the maximum; a
// failed read is returned and `maximum` is left alone.
ResultCode WasteInkMaximumRead(AdjustContext& context, std::int32_t& maximum);

// How much of `maximum` the counter has used, in percent rounded up: any
// part of a percent counts as a whole one. Nothing for a maximum that is
// not above zero, which no percentage can be taken of.
std::optional<int> WasteInkUsageRate(std::uint16_t counter, std::int32_t maximum);

struct WasteInkMaximumResult {
    Outcome outcome = Outcome::Failed;
    std::optional<std::int32_t> maximum;  // for the panel's edit box, when read
};

// Choosing the "Waste ink pad counter" item: reads this printer's maximum
// for the panel's edit box. No status step, as for any panel that shows a
// stored value on opening; a failed read is reported.
WasteInkMaximumResult ProCounterMaintePnlOpen(AdjustContext& context);

struct WasteInkReadResult {
    Outcome outcome = Outcome::Failed;
    std::optional<std::uint16_t> counter;
    // The maximum the rate was taken of, read afresh from the printer: the
    // panel's edit box may be empty (its opening read failed) or out of date
    // (a reset since then changed the inputs).
    std::optional<std::int32_t> maximum;
    std::optional<int> rate;  // percent, rounded up
};

// The panel's Read button: the present counter and its usage rate.
WasteInkReadResult ProCounterCheckBtnClick(AdjustContext& context);
// The panel's Reset button: the counter and the three inputs of the maximum
// back to 0, for a new pad.
Outcome ProCounterClearBtnClick(AdjustContext& context);

}  // namespace dazeze
