#include "maintenance/Dazezemaintenance.h"

#include <algorithm>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"

namespace dazeze {

ResultCode WasteInkCounterRead(AdjustContext& context, std::uint16_t& counter) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    ResultCode read = EepromByteRead(context, waste_ink::kCounterLow, low);
    if (read != result::kSuccess) return read;
    read = EepromByteRead(context, waste_ink::kCounterHigh, high);
    if (read != result::kSuccess) return read;
    counter = static_cast<std::uint16_t>(high * 256 + low);
    return result::kSuccess;
}

ResultCode WasteInkCounterRead(AdjustContext& context, std::string& decimalText) {
    std::uint16_t counter = 0;
    const ResultCode read = WasteInkCounterRead(context, counter);
    if (read == result::kSuccess) decimalText = std::to_string(counter);
    return read;
}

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
    ResultCode read = EepromByteRead(context, waste_ink::kA63, a63);
    if (read == result::kSuccess) read = EepromByteRead(context, waste_ink::kA43, a43);
    if (read == result::kSuccess) read = EepromByteRead(context, waste_ink::kA62, a62);
    if (read == result::kSuccess) maximum = WasteInkMaximum(a43, a62, a63);
    return read;
}

}  // namespace dazeze
