#pragma once
// The PW sensor adjustment pattern: the marks from which the technician
// reads the four sensor offsets. Writing and reading the offsets is the
// adjustment's own (adjust/DazezePwSensor.h); where they are kept is in the
// EEPROM map.

#include <array>
#include <cstdint>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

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

}  // namespace dazeze
