#pragma once
// Head angular adjustment: print the pattern whose marks show how far the
// head is turned, write the number of the best mark (-3 to 3) to the
// printer, and read the stored value back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace head_angular {

// The panel's own controls (its How-to button is in link/ControlNames.h).
inline constexpr std::string_view kHeadAngularPrintBtn = "HeadAngularPrintBtn";
inline constexpr std::string_view kHeadAngularInputEdit = "HeadAngularInputEdit";
inline constexpr std::string_view kHeadAngularAdjustUpDown = "HeadAngularAdjustUpDown";
inline constexpr std::string_view kHeadAngularInputBtn = "HeadAngularInputBtn";
inline constexpr std::string_view kHeadAngularReadBtn = "HeadAngularReadBtn";
inline constexpr std::string_view kHeadAngularPaperFeedBtn = "HeadAngularPaperFeedBtn";

inline constexpr int kLowest = -3;
inline constexpr int kHighest = 3;
inline constexpr int kEditLength = 2;  // "-3"
// Text that is no integer counts as this, which the range refuses.
inline constexpr int kNotAnInteger = 100;

// Detail left with 0xD000 for a value outside the range.
inline constexpr std::uint16_t kDetailOutOfRange = 1;

inline constexpr std::string_view kPrintCompleted = "The head angular pattern print has been completed.";

}  // namespace head_angular

// Checks the typed value (an integer from -3 to 3); a refused value gives
// 0xD000 with its refusal left for the failure report.
ResultCode HeadAngularCheck(AdjustContext& context, std::string_view text, int& value);

// Sets the value in the printer, stores it at its EEPROM cell and has the
// printer keep it: three factory commands, stopping at the first failure.
ResultCode HeadAngularWrite(AdjustContext& context, int value);

struct HeadAngularInput {
    std::string text;  // what the edit box holds
};

struct HeadAngularWriteResult {
    Outcome outcome = Outcome::Failed;
    std::optional<int> written;  // set once every command went out
};

struct HeadAngularReadResult {
    Outcome outcome = Outcome::Failed;
    std::optional<int> value;  // the stored value, when read
};

// The Print button: the media table, the pattern and a form feed.
Outcome HeadAngularPrintBtnClick(AdjustContext& context);
// The Input button: checks and writes the typed value.
HeadAngularWriteResult HeadAngularInputBtnClick(AdjustContext& context, const HeadAngularInput& input);
// The Read button: the stored value (the panel has emptied its edit box).
HeadAngularReadResult HeadAngularReadBtnClick(AdjustContext& context);
// The Paper feed button, which the head check panel shares.
Outcome HeadAngularPaperFeedBtnClick(AdjustContext& context);

}  // namespace dazeze
