// What the handlers make of an edit box's text as a number.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "link/DataConversion.h"

namespace dazeze {
namespace {

// name labels the case in test output, and number is nullopt where the text must be refused.
struct NumberCase {
    const char* name;
    const char* text;
    std::optional<int> number;
};
// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class EditBoxNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(EditBoxNumberTest, ReadsWholeDecimalNumbersOnly) {
    // EditBoxNumber returns nullopt for text that is not a whole decimal number, so one comparison
    // covers both accepted and refused texts.
    EXPECT_EQ(EditBoxNumber(GetParam().text), GetParam().number);
}

// Blanks may surround the sign and digits but not sit inside them, and base prefixes and fractions
// are refused. Values past an int saturate: 17179869188 is 4 × 2^32 + 4, which a 32-bit wrap would
// turn into 4, yet the result is INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditBoxNumberTest,
    ::testing::Values(NumberCase{"Zero", "0", 0}, NumberCase{"Positive", "19", 19}, NumberCase{"Negative", "-16", -16},
                      NumberCase{"PlusSign", "+7", 7}, NumberCase{"LeadingZeros", "007", 7},
                      NumberCase{"BlanksAround", " \t-3 ", -3},
                      NumberCase{"Empty", "", std::nullopt}, NumberCase{"OnlyBlanks", "  ", std::nullopt},
                      NumberCase{"OnlyASign", "-", std::nullopt}, NumberCase{"Letters", "ab", std::nullopt},
                      NumberCase{"TrailingLetter", "12a", std::nullopt}, NumberCase{"Fraction", "1.5", std::nullopt},
                      NumberCase{"Hexadecimal", "0x10", std::nullopt}, NumberCase{"TwoSigns", "--1", std::nullopt},
                      NumberCase{"BlankAfterSign", "- 1", std::nullopt},
                      NumberCase{"InnerBlank", "1 2", std::nullopt},
                      NumberCase{"FullWidthDigit", "\xEF\xBC\x91", std::nullopt},
                      NumberCase{"IntMaximum", "2147483647", INT_MAX}, NumberCase{"IntMinimum", "-2147483648", INT_MIN},
                      // Beyond an int it stays beyond: no wrap to a small number.
                      NumberCase{"JustAboveInt", "2147483648", INT_MAX},
                      NumberCase{"FourTimesTwoToThe32PlusFour", "17179869188", INT_MAX},
                      NumberCase{"FarBelowInt", "-99999999999999999999999", INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze
