#pragma once
// How the first dot and top margin panels show a value: the number in the
// edit box, the two gauges of what is left of the margins on either side and
// the distance the value moves the print, in millimetres. Both adjustments
// work the same way with their own step size; each is one row here. The
// numbers the edit boxes of the adjustment panels take are read here too.

#include <optional>
#include <string>
#include <string_view>

#include "link/Refusal.h"

namespace dazeze::margin {

// The values the printer keeps in one signed byte.
inline constexpr int kLowest = -128;
inline constexpr int kHighest = 127;

// One adjustment: how far one unit moves the print and what its buttons do.
struct Scale {
    double millimetresPerUnit;
    int step;      // the "four / six points at a time" buttons move this far
    int lowEdge;   // "To the edge of left / top"
    int highEdge;  // "To the edge of right / bottom"
};

inline constexpr Scale kFirstDot = {0.01764, 4, kLowest, kHighest};
inline constexpr Scale kTopMargin = {0.03528, 6, kLowest, kHighest};

// What the panel shows for one value.
struct Display {
    int value = 0;        // held to kLowest..kHighest; the edit box shows it in decimal
    int firstGauge = 50;  // what is left of the left (top) margin, 0 to 100
    int secondGauge = 50; // what is left of the right (bottom) margin
    std::string distance; // "2.2403 mm"
};

// Everything shown for `value`, which is first held to the byte's range.
Display Show(const Scale& scale, long long value);

// The value's share of the byte's span in whole percent, truncated toward
// zero; the two ends count as the full half, so that the gauges reach 0 and
// 100 there (127 alone would give 49).
int Percentage(int value);

// `value` units as millimetres with four decimals and " mm".
std::string Distance(const Scale& scale, int value);

// The five buttons beside the edit box, from the low edge to the high edge.
enum class Move { LowEdge, StepDown, Centre, StepUp, HighEdge };

// One of those buttons: its control name and the hint it shows.
struct StepButton {
    std::string_view name;
    std::string_view hint;
    Move move;
};

// What a button shows: a step moves from the number in the edit box (text
// that is no number counts as the centre), an edge or the centre ignores it.
Display Press(const Scale& scale, Move move, std::string_view editText);

// What the spinner shows after it has put its number into the edit box.
Display Spin(const Scale& scale, std::string_view editText);

// The Input buttons take text that is no integer as this value, which the
// range then refuses.
inline constexpr int kNotAnInteger = 300;
inline constexpr std::string_view kRangeText = "A range of input value is -128 to 127.";

// The value an Input button writes, or nothing when the text is refused.
std::optional<int> InputValue(std::string_view editText);
// The refusal of such text: the range in red, the focus on the edit box.
Refusal RangeRefusal(std::string_view edit);

}  // namespace dazeze::margin
