/*
 * Turns a margin value into what its panel shows. Show holds the value to the signed byte range
 * and derives the two gauges from it; the two always add up to 100. It also formats the distance
 * in millimetres. Press and Spin read the edit box text, where text that is no number counts as 0,
 * and pass the target on to Show. InputValue and RangeRefusal decide whether an Input button may
 * write the typed text.
 */
#include "adjust/MarginGauge.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "link/DataConversion.h"

namespace dazeze::margin {
namespace {

constexpr double kSpan = 255.0;  // kHighest - kLowest
constexpr int kHalf = 50;

}  // namespace

int Percentage(int value) {
    if (value >= kHighest) return kHalf;
    if (value <= kLowest) return -kHalf;
    // Example: 64 gives 64 / 255 * 100 = 25.09, so 25; -64 gives -25.09, so -25 and not -26.
    return static_cast<int>(value / kSpan * 100.0);  // truncates toward zero
}

std::string Distance(const Scale& scale, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f mm", value * scale.millimetresPerUnit);
    return text;
}

Display Show(const Scale& scale, long long value) {
    Display display;
    display.value = static_cast<int>(std::clamp<long long>(value, kLowest, kHighest));
    // Moves the -50..50 share onto 0..100. For example, 64 gives 75 here and 25 in the second
    // gauge, and 127 gives 100 and 0.
    display.firstGauge = Percentage(display.value) + kHalf;
    display.secondGauge = 100 - display.firstGauge;
    display.distance = Distance(scale, display.value);
    return display;
}

Display Press(const Scale& scale, Move move, std::string_view editText) {
    // A step from a number typed beyond the range still lands inside it.
    const long long from = EditBoxNumber(editText).value_or(0);
    switch (move) {
    case Move::LowEdge: return Show(scale, scale.lowEdge);
    case Move::StepDown: return Show(scale, from - scale.step);
    case Move::Centre: return Show(scale, 0);
    case Move::StepUp: return Show(scale, from + scale.step);
    case Move::HighEdge: return Show(scale, scale.highEdge);
    }
    // Reached only for a Move value outside the five enumerators, which then shows the centre.
    return Show(scale, 0);
}

Display Spin(const Scale& scale, std::string_view editText) {
    return Show(scale, EditBoxNumber(editText).value_or(0));
}

std::optional<int> InputValue(std::string_view editText) {
    const int value = EditBoxNumber(editText).value_or(kNotAnInteger);
    // Both ends are accepted: -128 and 127 are written as typed.
    if (value < kLowest || value > kHighest) return std::nullopt;
    return value;
}

Refusal RangeRefusal(std::string_view edit) {
    Refusal refusal;
    refusal.text = kRangeText;
    refusal.focus = edit;
    return refusal;
}

}  // namespace dazeze::margin
