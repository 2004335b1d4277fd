#pragma once
// The PW sensor adjustment: the pattern from which the technician reads the
// four sensor offsets, and the writing and reading of the stored offsets.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// Sensor value kinds.
inline constexpr int kPwSensorRight = 0;
inline constexpr int kPwSensorLeft = 1;
inline constexpr int kPwSensorTop = 2;
inline constexpr int kPwSensorBottom = 3;
inline constexpr int kPwSensorKinds = 4;
// Steps the printed scales cover, one label line per step.
inline constexpr int kPwSensorFirstStep = -8;
inline constexpr int kPwSensorLastStep = 19;
inline constexpr std::size_t kPwSensorLabelLength = 76;

// Prints the whole pattern. Leaves all eight stored sensor bytes at 0.
ResultCode PwSensorPatternJob(AdjustContext& context);
// One column of marks for the four steps firstStep .. firstStep + 3, each
// two dot positions further right than the one before.
ResultCode PwSensorStepPattern(AdjustContext& context, int firstStep);
// The four lines one under another in large segment digits; every line is
// drawn as wide as the first.
ResultCode BigDigitLabels(AdjustContext& context, const std::array<std::string_view, 4>& lines,
                          std::uint8_t colour);

enum class StaircaseVariant { First, Second };
ResultCode StaircasePattern(AdjustContext& context, StaircaseVariant variant);

// Checks the step (taken as a signed byte) against the kind's range and
// writes step x scale to both addresses of the kind. Out of range: sets
// `outKind` to kind + 1 and returns 0xF010 without writing. A kind above 3
// writes nothing.
ResultCode PwSensorValueWrite(AdjustContext& context, int kind, std::uint8_t step,
                              std::uint16_t& outKind);
// The stored step of a kind: the stored byte taken as signed, divided by the
// kind's scale and truncated toward zero. Any other kind reads nothing and
// leaves `step` as it was.
ResultCode PwSensorStepRead(AdjustContext& context, int kind, int& step);
// The same step as decimal text.
ResultCode PwSensorValueRead(AdjustContext& context, int kind, std::string& text);

}  // namespace dazeze
