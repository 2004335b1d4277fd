#include "adjust/DazezeContrast.h"

#include "link/AdjustContext.h"
#include "link/DataConversion.h"

namespace dazeze {

ResultCode ContrastReadForDisplay(AdjustContext& context, const std::function<void()>& showEmpty, int& value) {
    std::uint8_t stored = 0;
    const ResultCode read = EepromByteRead(context, eeprom::kLcdContrast, stored);
    if (read != result::kSuccess) return read;
    if (showEmpty) showEmpty();
    context.screen.Repaint();
    context.clock.SleepMs(contrast::kShowPauseMs);
    value = SignedFromByte(stored);
    return result::kSuccess;
}

}  // namespace dazeze
