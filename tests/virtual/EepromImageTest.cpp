// The factory EEPROM image: market and model bytes, and individual data that
// the program's own checks accept (head ID, USB ID, counters, adjustment
// values). The rules are restated here rather than taken from the image code.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "VirtualTestSupport.h"

namespace dazeze::vprinter::test {
namespace {

using Image = std::array<std::uint8_t, 256>;

// Expected bytes for one model and destination: the bytes at 110 and 91, then eight market bytes
// in the order of the addresses in the trailing comment.
struct MarketRow {
    Model model;
    int destination;
    std::uint8_t at110, at91;
    std::uint8_t market[8];  // 130 131 137 144 145 174 179 199
};
// Names a failing case by model and destination instead of dumping its bytes.
void PrintTo(const MarketRow& row, std::ostream* os) { *os << ModelShortName(row.model) << " market " << row.destination; }

// M700 and M720 have destinations 0 and 1, and M710 has destinations 0 to 3. FactoryEeprom refuses
// any other destination, as AModelWithoutTheMarketIsRefused checks.
const MarketRow kMarkets[] = {
    {Model::M700, 0, 0, 0xB6, {1, 4, 1, 6, 0x31, 0, 0, 6}},  {Model::M700, 1, 0, 0xB6, {1, 0, 1, 4, 0x31, 0, 0, 4}},
    {Model::M710, 0, 4, 0xF6, {1, 0, 1, 4, 0x31, 0, 0, 4}},  {Model::M710, 1, 4, 0xF6, {8, 3, 1, 4, 0x31, 0, 0, 4}},
    {Model::M710, 2, 4, 0xF6, {10, 3, 1, 4, 0x31, 0, 0, 4}}, {Model::M710, 3, 4, 0xF6, {9, 3, 1, 4, 0x31, 0, 0, 4}},
    {Model::M720, 0, 0, 0xB6, {1, 4, 1, 6, 0x31, 2, 0, 6}},  {Model::M720, 1, 0, 0xB6, {1, 0, 1, 6, 0x31, 0, 0, 6}},
};

class FactoryImage : public ::testing::TestWithParam<MarketRow> {
protected:
    // Built from the row's model and destination for each test.
    Image image = FactoryEeprom(GetParam().model, GetParam().destination);
    // Reads the byte as two's complement, so 0xFF gives −1. The adjustment checks below need the
    // signed value.
    int Signed(int address) const { return static_cast<std::int8_t>(image[address]); }
};

TEST_P(FactoryImage, CarriesTheModelAndMarketBytes) {
    const MarketRow& row = GetParam();
    EXPECT_EQ(image[110], row.at110);
    EXPECT_EQ(image[91], row.at91);
    const int addresses[8] = {130, 131, 137, 144, 145, 174, 179, 199};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(addresses[i]);
        EXPECT_EQ(image[addresses[i]], row.market[i]);
    }
    // On M720 the bytes at 58, 59, 81 and 136 must also be zero.
    if (row.model == Model::M720) {
        for (int a : {58, 59, 81, 136}) EXPECT_EQ(image[a], 0) << a;
    }
}

// Address ranges that hold the same value for every model and market. `first` and `last` are both
// inclusive.
TEST_P(FactoryImage, CarriesTheCommonBlock) {
    struct Fill {
        int first, last, value;
    };
    const Fill common[] = {{42, 42, 3},     {48, 48, 4},     {111, 111, 0},   {129, 129, 0},   {132, 135, 0},
                           {147, 147, 0},   {153, 153, 1},   {154, 157, 0x30}, {158, 173, 0},  {175, 178, 0},
                           {180, 197, 0},   {200, 200, 0x31}, {201, 204, 0},  {218, 221, 0}};
    for (const auto& fill : common) {
        for (int a = fill.first; a <= fill.last; ++a) EXPECT_EQ(image[a], fill.value) << "address " << a;
    }
}

// Head ID alphabets, as the head ID input validates them.
char BodyChar(int value) {
    const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+-$:";
    return value >= 32 && value <= 71 ? alphabet[value - 32] : '?';
}
int BodyValueOf(char c) {
    const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+-$:";
    const char* at = std::strchr(alphabet, c);
    // Undoes BodyChar. The `c` test is needed because strchr also finds '\0' as the string's
    // terminator. A character not in the alphabet gives 0.
    return at && c ? static_cast<int>(at - alphabet) + 32 : 0;
}
const char* kGradeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
const char* kCheckLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+";

// The weights are 1, 2 and 3 for the bytes, 11 for the grade and 4 to 10 for the seven body
// values. The result is 1 to 37, so the check letter sits at index result − 1. For example, a sum
// of 74 gives 37 − 0 = 37, which is '+'.
int CheckValue(const int b[3], const int d[7], int grade) {
    int sum = b[0] + 2 * b[1] + 3 * b[2] + 11 * grade;
    for (int i = 0; i < 7; ++i) sum += (4 + i) * d[i];
    return 37 - sum % 37;
}

// Builds the 15-character ID from the image: six hex digits, seven body characters, the grade and
// the check. It then parses the ID back and checks that the check character matches the rest. The
// last body value must be 50, which is 'U' at index 12.
TEST_P(FactoryImage, HoldsAHeadIdThatReadsBackValid) {
    const int b[3] = {image[66], image[67], image[68]};
    // D7..D13 from 74 (D7), 75 (D8), 78 (D9), 76 (D10), 79 (D11), 77 (D12), 80 (D13).
    const int d[7] = {image[74], image[75], image[78], image[76], image[79], image[77], image[80]};
    const int grade = image[73];
    for (int v : b) EXPECT_LE(v, 0x83);
    // A grade of at most 20 stays inside the 24 grade letters.
    EXPECT_LE(grade, 20);
    EXPECT_EQ(d[6], 50);
    std::string id;
    char hex[3];
    for (int v : b) {
        std::snprintf(hex, sizeof hex, "%02X", v);
        id += hex;
    }
    for (int v : d) id += BodyChar(v);
    id += kGradeLetters[grade];
    id += kCheckLetters[CheckValue(b, d, grade) - 1];
    ASSERT_EQ(id.size(), 15u);
    EXPECT_EQ(id.find('?'), std::string::npos) << id;
    EXPECT_EQ(id[12], 'U');
    // Validated the way the input is: the check character matches the rest.
    int bytes[3], body[7];
    for (int i = 0; i < 3; ++i) bytes[i] = std::stoi(id.substr(2 * i, 2), nullptr, 16);
    for (int i = 0; i < 7; ++i) body[i] = BodyValueOf(id[6 + i]);
    const int gradeValue = static_cast<int>(std::strchr(kGradeLetters, id[13]) - kGradeLetters);
    const int check = static_cast<int>(std::strchr(kCheckLetters, id[14]) - kCheckLetters) + 1;
    EXPECT_EQ(check, CheckValue(bytes, body, gradeValue)) << id;
}

// Bytes 92 to 109 hold an 18-character ID. Characters 10 to 16 are each drawn from an alphabet
// sized to their field, and the last character must be '0'.
TEST_P(FactoryImage, HoldsAUsbIdOfDigitsAndCapitalsWithAStamp) {
    std::string id(image.begin() + 92, image.begin() + 110);
    for (char c : id) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << id;
    // Rejects '\0', which strchr would find as the terminator of every set.
    auto in = [](char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; };
    EXPECT_TRUE(in(id[10], "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << id;  // year
    EXPECT_TRUE(in(id[11], "123456789ABC")) << id;                          // month
    EXPECT_TRUE(in(id[12], "123456789ABCDEFGHIJKLMNOPQRSTUV")) << id;       // day
    EXPECT_TRUE(in(id[13], "0123456789ABCDEFGHIJKLMN")) << id;              // hour
    EXPECT_TRUE(in(id[14], "0123456789ABCDEFGHIJKLMNOPQRST")) << id;        // minute mod 30
    EXPECT_TRUE(in(id[15], "0123456789ABCDEFGHIJKLMNOPQRST")) << id;        // second mod 30
    EXPECT_TRUE(in(id[16], "0123")) << id;                                  // half-hour flags
    EXPECT_EQ(id[17], '0');
}

// The maximum comes from one of two formulas, split at a43 = 50. For example, a43 = 10 with a62 =
// a63 = 0 gives 25000. The counter is little-endian, with the low byte at 12.
TEST_P(FactoryImage, HasAWasteInkCounterBelowAnUnclampedMaximum) {
    const int a43 = image[43], a62 = image[62], a63 = image[63];
    const int maximum = a43 <= 50 ? 20000 + 500 * a43 - 350 * a63 - 200 * a62
                                  : 36750 + 200 * a43 - 350 * a63 - 200 * a62;
    EXPECT_GT(maximum, 20000);
    EXPECT_LT(maximum, 46750);
    const int counter = image[13] * 256 + image[12];
    EXPECT_GT(counter, 0);
    EXPECT_LT(counter, maximum);
}

// Byte 117 must lie in −3 to 3 and the listed bytes in −35 to 35. Each of bytes 112 to 115 must
// equal the byte 94 above it, divide by its scale and give a quotient in range; scale 4 with −8 to
// 19 allows −32 to 76. The drive value is little-endian at 82 and 83 and must fall in one of two
// bands.
TEST_P(FactoryImage, HoldsAdjustmentValuesInTheirRanges) {
    for (int a : {50, 51, 52, 53, 54, 55, 56, 57, 212, 213, 214, 215, 216, 217}) {
        EXPECT_GE(Signed(a), -35) << a;
        EXPECT_LE(Signed(a), 35) << a;
    }
    EXPECT_GE(Signed(117), -3);
    EXPECT_LE(Signed(117), 3);
    struct Pw {
        int address, scale, low, high;
    };
    for (const Pw& pw : {Pw{112, 4, -8, 19}, Pw{114, 4, -8, 19}, Pw{113, 6, -10, 10}, Pw{115, 6, -10, 10}}) {
        SCOPED_TRACE(pw.address);
        EXPECT_EQ(image[pw.address + 94], image[pw.address]);
        EXPECT_EQ(Signed(pw.address) % pw.scale, 0);
        EXPECT_GE(Signed(pw.address) / pw.scale, pw.low);
        EXPECT_LE(Signed(pw.address) / pw.scale, pw.high);
    }
    EXPECT_EQ(image[132], 0);  // contrast
    EXPECT_EQ(image[86], 66);  // heat-protect offset
    const int drive = image[83] * 256 + image[82];
    EXPECT_TRUE((drive >= 274 && drive <= 502) || (drive >= 546 && drive <= 870)) << drive;
}

INSTANTIATE_TEST_SUITE_P(Markets, FactoryImage, ::testing::ValuesIn(kMarkets), [](const auto& info) {
    return std::string(ModelShortName(info.param.model)) + "_" + std::to_string(info.param.destination);
});

// A destination outside a model's range, including a negative one, throws std::out_of_range.
TEST(FactoryImageMarkets, AModelWithoutTheMarketIsRefused) {
    EXPECT_THROW(FactoryEeprom(Model::M700, 2), std::out_of_range);
    EXPECT_THROW(FactoryEeprom(Model::M710, 4), std::out_of_range);
    EXPECT_THROW(FactoryEeprom(Model::M720, -1), std::out_of_range);
}

// The six amounts must all differ, so a swapped colour would change a result. Each amount lies in
// 1 to 100.
TEST(FactoryImageUnit, StartsReadyWithPartUsedCartridgesOfDifferentAmounts) {
    const PrinterUnit unit = FactoryUnit(Model::M710);
    EXPECT_EQ(unit.model, Model::M710);
    EXPECT_EQ(unit.state, printer_state::kReady);
    EXPECT_EQ(unit.eeprom, FactoryEeprom(Model::M710));
    std::set<int> amounts(unit.ink.begin(), unit.ink.end());
    EXPECT_EQ(amounts.size(), 6u);  // a mixed-up colour shows
    for (int amount : amounts) {
        EXPECT_GT(amount, 0);
        EXPECT_LE(amount, 100);
    }
}

}  // namespace
}  // namespace dazeze::vprinter::test
