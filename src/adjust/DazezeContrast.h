#pragma once
// The standard contrast of the printer's display: one signed byte in EEPROM,
// -16 to 16. It takes effect when the printer restarts. Reading and writing
// it only touches the EEPROM, so both go on while the printer reports an
// error (paper out and the like).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "link/EepromMap.h"
#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace contrast {

// The panel's own controls (its Read button is in link/ControlNames.h: the
// item's covering memo focuses it).
inline constexpr std::string_view kContrastEdit = "ContrastEdit";
inline constexpr std::string_view kContrastUpDown = "ContrastUpDown";
inline constexpr std::string_view kContrastBtn = "ContrastBtn";

inline constexpr int kLowest = -16;
inline constexpr int kHighest = 16;
// The panel says it, and the Input button refuses a value outside it with it.
inline constexpr std::string_view kRangeText = "The range of adjustment value is -16 to 16.";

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

struct ContrastInput {
    std::string text;  // what the edit box holds
};

struct ContrastReadResult {
    Outcome outcome = Outcome::Failed;
    int value = 0;  // the stored contrast, when read
};

// The panel's Input button: writes the value to the contrast cell. A text
// that is no number from -16 to 16 is refused before anything is asked of
// the printer (the panel's spinner keeps to the range; the command line
// has none).
Outcome ContrastBtnClick(AdjustContext& context, const ContrastInput& input);
// The panel's Read button: reads the contrast as the opening of the panel
// does (`showEmpty`, the pause) between a status step and a success text.
ContrastReadResult ContrastReadBtnClick(AdjustContext& context, const std::function<void()>& showEmpty);

}  // namespace dazeze
