#include "adjust/MarginGauge.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace dazeze::margin {
namespace {

constexpr double kSpan = 255.0;  // kHighest - kLowest
constexpr int kHalf = 50;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

int Percentage(int value) {
    if (value >= kHighest) return kHalf;
    if (value <= kLowest) return -kHalf;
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
    display.firstGauge = Percentage(display.value) + kHalf;
    display.secondGauge = 100 - display.firstGauge;
    display.distance = Distance(scale, display.value);
    return display;
}

Display Press(const Scale& scale, Move move, std::string_view editText) {
    // A step from a number typed beyond the range still lands inside it.
    const long long from = EditInteger(editText).value_or(0);
    switch (move) {
    case Move::LowEdge: return Show(scale, scale.lowEdge);
    case Move::StepDown: return Show(scale, from - scale.step);
    case Move::Centre: return Show(scale, 0);
    case Move::StepUp: return Show(scale, from + scale.step);
    case Move::HighEdge: return Show(scale, scale.highEdge);
    }
    return Show(scale, 0);
}

Display Spin(const Scale& scale, std::string_view editText) {
    return Show(scale, EditInteger(editText).value_or(0));
}

std::optional<int> EditInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // One past int's largest is still -2147483648.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> InputValue(std::string_view editText) {
    const int value = EditInteger(editText).value_or(kNotAnInteger);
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
