// The value display the first dot and top margin panels share: the value
// held to its byte, the two gauges with their ends, the distance in
// millimetres, the step, edge and centering buttons, and the numbers the
// adjustment edit boxes take.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "adjust/MarginGauge.h"

namespace dazeze {
namespace {

using margin::Move;

// ------------------------------------------------------------ showing a value

struct ShowCase {
    // Checks the margin functions behind the first dot and top margin panels. Show turns a value
    // into a Display: the value is held to -128..127, and the Display carries two percentage
    // gauges and a millimetre distance. Press and Spin work from the edit box text, and InputValue
    // and RangeRefusal cover typed input. No bench or printer is involved; each test is a table of
    // inputs and expected Display fields. At the same value, kTopMargin's distance is twice
    // kFirstDot's (4.4806 against 2.2403 mm at 127). Its step buttons move 6 where kFirstDot's
    // move 4.
    const char* name;
    // One of margin::kFirstDot or margin::kTopMargin.
    const margin::Scale* scale;
    // A long long, so the table can pass values far outside the byte range.
    long long value;
    // The value after it is held to -128..127.
    int shown;
    int firstGauge;
    int secondGauge;
    // Distance text with four decimals and an " mm" suffix.
    const char* distance;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class MarginShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(MarginShow, GivesTheValueGaugesAndDistance) {
    const ShowCase& c = GetParam();
    // The scale is dereferenced, so every case must point at a real Scale.
    const margin::Display display = margin::Show(*c.scale, c.value);
    EXPECT_EQ(display.value, c.shown);
    EXPECT_EQ(display.firstGauge, c.firstGauge);
    EXPECT_EQ(display.secondGauge, c.secondGauge);
    EXPECT_EQ(display.distance, c.distance);
}

// The table's gauges follow 50 plus value × 100 / 255, truncated toward zero, with 127 shown as
// 100. The second gauge is 100 minus the first. For example, 10 gives 50 + 3 = 53 and 47, and -32
// gives 50 - 12 = 38 and 62.
INSTANTIATE_TEST_SUITE_P(
    Table, MarginShow,
    ::testing::Values(
        // 127 / 255 is 49.8 %: the end counts as the full half.
        ShowCase{"FirstDotRightEnd", &margin::kFirstDot, 127, 127, 100, 0, "2.2403 mm"},
        ShowCase{"FirstDotLeftEnd", &margin::kFirstDot, -128, -128, 0, 100, "-2.2579 mm"},
        ShowCase{"FirstDot126", &margin::kFirstDot, 126, 126, 99, 1, "2.2226 mm"},
        // -49.8 % truncates toward zero.
        ShowCase{"FirstDotMinus127", &margin::kFirstDot, -127, -127, 1, 99, "-2.2403 mm"},
        ShowCase{"FirstDotCentre", &margin::kFirstDot, 0, 0, 50, 50, "0.0000 mm"},
        ShowCase{"TopMargin10", &margin::kTopMargin, 10, 10, 53, 47, "0.3528 mm"},
        ShowCase{"TopMarginMinus32", &margin::kTopMargin, -32, -32, 38, 62, "-1.1290 mm"},
        ShowCase{"TopMarginBottomEnd", &margin::kTopMargin, 127, 127, 100, 0, "4.4806 mm"},
        ShowCase{"HeldToTheHighEnd", &margin::kFirstDot, 300, 127, 100, 0, "2.2403 mm"},
        ShowCase{"HeldToTheLowEnd", &margin::kTopMargin, -1000000000000LL, -128, 0, 100, "-4.5158 mm"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the five buttons and the spinner

struct PressCase {
    const char* name;
    const margin::Scale* scale;
    // Which of the step, edge or centre buttons is pressed.
    Move move;
    // Text in the edit box when the button is pressed. Edge and centre moves ignore it.
    const char* editText;
    int shown;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class MarginPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(MarginPress, ShowsTheButtonsValue) {
    const PressCase& c = GetParam();
    const margin::Display display = margin::Press(*c.scale, c.move, c.editText);
    EXPECT_EQ(display.value, c.shown);
    // A press yields the same distance that Show gives for the resulting value.
    EXPECT_EQ(display.distance, margin::Show(*c.scale, c.shown).distance);
}

// A step acts on the typed number before it is held. For StepFromATypedValueBeyondTheRange, 500 -
// 4 = 496 is held to 127. Text that is not a number starts from 0, so the empty edit steps down to
// -6.
INSTANTIATE_TEST_SUITE_P(
    Table, MarginPress,
    ::testing::Values(PressCase{"ToTheTopSixFromZero", &margin::kTopMargin, Move::StepDown, "0", -6},
                      PressCase{"ToTheBottomSix", &margin::kTopMargin, Move::StepUp, "10", 16},
                      PressCase{"ToTheLeftFour", &margin::kFirstDot, Move::StepDown, "10", 6},
                      PressCase{"RightStepStopsAt127", &margin::kFirstDot, Move::StepUp, "125", 127},
                      PressCase{"LeftStepStopsAtMinus128", &margin::kFirstDot, Move::StepDown, "-126", -128},
                      PressCase{"StepFromATypedValueBeyondTheRange", &margin::kFirstDot, Move::StepDown, "500", 127},
                      // Text that is no number is the centre.
                      PressCase{"StepFromNoNumber", &margin::kFirstDot, Move::StepUp, "abc", 4},
                      PressCase{"StepFromAnEmptyEdit", &margin::kTopMargin, Move::StepDown, "", -6},
                      PressCase{"LeftEdge", &margin::kFirstDot, Move::LowEdge, "5", -128},
                      PressCase{"RightEdge", &margin::kFirstDot, Move::HighEdge, "x", 127},
                      PressCase{"TopEdge", &margin::kTopMargin, Move::LowEdge, "5", -128},
                      PressCase{"BottomEdge", &margin::kTopMargin, Move::HighEdge, "5", 127},
                      PressCase{"Centering", &margin::kTopMargin, Move::Centre, "77", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarginSpin, RecomputesFromTheNumberTheSpinnerLeftInTheEditBox) {
    // Spin reads the edit text and gives the same gauges as Show for that value, e.g. 126 gives 99
    // and 1.
    const margin::Display display = margin::Spin(margin::kFirstDot, "126");
    EXPECT_EQ(display.value, 126);
    EXPECT_EQ(display.firstGauge, 99);
    EXPECT_EQ(display.secondGauge, 1);
    // On the top margin scale, -6 (one step down from 0) is -0.2117 mm.
    EXPECT_EQ(margin::Spin(margin::kTopMargin, "-6").distance, "-0.2117 mm");
}

struct InputCase {
    const char* name;
    const char* text;
    // nullopt when the text is refused.
    std::optional<int> value;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class MarginInputValue : public ::testing::TestWithParam<InputCase> {};

TEST_P(MarginInputValue, TakesTheByteRangeAndRefusesTheRest) {
    // Accepts -128..127 inclusive. 128 and -129 are refused, and so are non-integer and empty
    // text.
    EXPECT_EQ(margin::InputValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarginInputValue,
    ::testing::Values(InputCase{"HighEnd", "127", 127}, InputCase{"LowEnd", "-128", -128},
                      InputCase{"Zero", "0", 0}, InputCase{"JustAbove", "128", std::nullopt},
                      InputCase{"JustBelow", "-129", std::nullopt}, InputCase{"Far", "200", std::nullopt},
                      InputCase{"NoInteger", "x", std::nullopt}, InputCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarginRangeRefusal, FocusesTheEditAndShowsTheRange) {
    // The refusal names the edit box passed in, so each panel can reuse it with its own control.
    const Refusal refusal = margin::RangeRefusal("LandMarginInputEdit");
    EXPECT_EQ(refusal.text, "A range of input value is -128 to 127.");
    EXPECT_EQ(refusal.focus, "LandMarginInputEdit");
    // No second line: the range text alone is the whole message.
    EXPECT_EQ(refusal.nextLine, "");
}

}  // namespace
}  // namespace dazeze
