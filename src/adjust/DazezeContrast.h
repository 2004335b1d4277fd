#pragma once
// The standard contrast of the printer's display: one signed byte in EEPROM.

#include <cstdint>
#include <functional>

#include "link/EepromMap.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace contrast {
// The emptied edit stays on screen this long before the value appears, so the
// technician sees that the value was read afresh.
inline constexpr int kShowPauseMs = 500;
}  // namespace contrast

// Reads the stored contrast without any status step. On success `showEmpty`
// runs (the caller shows its panel with an empty value), the window is
// repainted, the context clock pauses, and `value` gets the signed number.
// A failed read is returned at once: nothing is shown and `value` is left as
// it was.
ResultCode ContrastReadForDisplay(AdjustContext& context, const std::function<void()>& showEmpty, int& value);

}  // namespace dazeze
