#pragma once
// The waste ink pad counter: how much waste ink the pad has absorbed, and the
// maximum this individual printer's pad may take, which depends on how much
// ink has evaporated from it.

#include <cstdint>
#include <string>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace waste_ink {
inline constexpr std::uint8_t kCounterLow = 12;
inline constexpr std::uint8_t kCounterHigh = 13;
// The three inputs of the maximum.
inline constexpr std::uint8_t kA43 = 43;
inline constexpr std::uint8_t kA62 = 62;
inline constexpr std::uint8_t kA63 = 63;
inline constexpr std::int32_t kLowestMaximum = 20000;
inline constexpr std::int32_t kHighestMaximum = 46750;
}  // namespace waste_ink

// Reads the low byte, then the high byte; a failed read is returned.
ResultCode WasteInkCounterRead(AdjustContext& context, std::uint16_t& counter);
// The same, as decimal text ("0" to "65535").
ResultCode WasteInkCounterRead(AdjustContext& context, std::string& decimalText);

// The pad's maximum in points from the three EEPROM inputs, always within
// 20000..46750.
std::int32_t WasteInkMaximum(std::uint8_t a43, std::uint8_t a62, std::uint8_t a63);
// Reads the three inputs (63, then 43, then 62) and computes the maximum; a
// failed read is returned and `maximum` is left alone.
ResultCode WasteInkMaximumRead(AdjustContext& context, std::int32_t& maximum);

}  // namespace dazeze
