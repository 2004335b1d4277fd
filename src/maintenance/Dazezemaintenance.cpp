#include "maintenance/Dazezemaintenance.h"

#include <algorithm>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/EepromMap.h"

namespace dazeze {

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

}  // namespace dazeze
