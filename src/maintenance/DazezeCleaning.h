#pragma once
// Head cleaning and ink charge: the printer runs these cycles by itself. We
// name the cycle in one factory command and then wait until the printer is
// ready again before saying it is done.

#include <cstdint>
#include <span>
#include <string_view>

#include "link/HandlerSteps.h"

namespace dazeze {

class AdjustContext;

namespace cleaning {

// One of the printer's own cycles: what the memo says while it starts, the
// cycle mode byte of factory command 0x84, what the memo says once the
// printer is ready again, and its panel's OK button.
struct Cycle {
    std::string_view progressText;
    std::uint8_t modeByte;
    std::string_view completionText;
    std::string_view okButton;
};

inline constexpr Cycle kHeadCleaning = {"Cleaning now...", 2, "The head cleaning has completed.", "CleaningOKBtn"};
inline constexpr Cycle kInkCharge = {"Charging now...", 7, "The ink charge has completed.", "InkChargeOKBtn"};

// Starts `cycle` and waits for its end; stops at the first failure, which is
// reported. A printer in an error state gets no command.
Outcome RunCycle(AdjustContext& context, const Cycle& cycle);

}  // namespace cleaning

// The head cleaning panel's OK button.
Outcome CleaningOKBtnClick(AdjustContext& context);
// The ink charge panel's OK button.
Outcome InkChargeOKBtnClick(AdjustContext& context);

}  // namespace dazeze
