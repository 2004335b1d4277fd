#pragma once
// First dot adjustment: where the first dot of a line lands. The technician
// prints a line of dots at the first dot position, measures how far it is
// off, and writes the correction (-128 to 127, 1/1440 inch a unit), which
// the panel also shows in millimetres and as the margins left on either side.

#include <optional>
#include <string>
#include <string_view>

#include "adjust/MarginGauge.h"
#include "link/HandlerSteps.h"

namespace dazeze {

class AdjustContext;

namespace first_dot {

// The panel's own controls (its How-to button is in link/ControlNames.h).
inline constexpr std::string_view kLandMarginPrintBtn = "LandMarginPrintBtn";
inline constexpr std::string_view kLeftMarginGauge = "LeftMarginGauge";
inline constexpr std::string_view kRightMarginGauge = "RightMarginGauge";
inline constexpr std::string_view kLandMarginInputEdit = "LandMarginInputEdit";
inline constexpr std::string_view kLandMarginInputUpDown = "LandMarginInputUpDown";
inline constexpr std::string_view kLandMarginInputRealValuePnl = "LandMarginInputRealValuePnl";
inline constexpr std::string_view kLandMarginInputBtn = "LandMarginInputBtn";
inline constexpr std::string_view kLandMarginCheckBtn = "LandMarginCheckBtn";
inline constexpr std::string_view kLandMarginFeedBtn = "LandMarginFeedBtn";

inline constexpr margin::StepButton kStepButtons[] = {
    {"GotoLeftEdgeBitBtn", "To the edge of left", margin::Move::LowEdge},
    {"SteptoLeftBitBtn", "To the left four points at a time", margin::Move::StepDown},
    {"CenteringBitBtn", "Centering", margin::Move::Centre},
    {"SteptoRightBitBtn", "To the right four points at a time", margin::Move::StepUp},
    {"GotoRightEdgeBitBtn", "To the edge of right", margin::Move::HighEdge},
};

inline constexpr std::string_view kPrintCompleted = "The first dot pattern print has been completed.";

}  // namespace first_dot

// Sets the value in the printer (which stores it) and has it kept.
ResultCode FirstDotWrite(AdjustContext& context, int value);

struct FirstDotInput {
    std::string text;  // what the edit box holds
};

struct FirstDotWriteResult {
    Outcome outcome = Outcome::Failed;
    std::optional<int> written;  // set once every command went out
};

struct FirstDotReadResult {
    Outcome outcome = Outcome::Failed;
    std::optional<margin::Display> shown;  // the stored value, when read
};

// The Print button: the first dot pattern, which ends with its own form feed.
Outcome LandMarginPrintBtnClick(AdjustContext& context);
// The Input button: a value outside -128..127 is refused before anything
// else happens; otherwise it is written.
FirstDotWriteResult LandMarginInputBtnClick(AdjustContext& context, const FirstDotInput& input);
// The Read button: the stored value (the panel has emptied its edit box).
FirstDotReadResult LandMarginCheckBtnClick(AdjustContext& context);
// The spinner, once it has put its number into the edit box.
margin::Display LandMarginInputUpDownClick(std::string_view editText);
// The Paper feed button.
Outcome LandMarginFeedBtnClick(AdjustContext& context);

}  // namespace dazeze
