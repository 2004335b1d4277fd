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
inline constexpr std::int32_t kLowestMaximum = 20000;
inline constexpr std::int32_t kHighestMaximum = 46750;
}  // namespace waste_ink

// The pad's maximum in points from the three EEPROM inputs, always within
// 20000..46750.
std::int32_t WasteInkMaximum(std::uint8_t a43, std::uint8_t a62, std::uint8_t a63);
// Reads the three inputs (63, then 43, then 62) and computes the maximum; a
// failed read is returned and `maximum` is left alone.
ResultCode WasteInkMaximumRead(AdjustContext& context, std::int32_t& maximum);

}  // namespace dazeze
