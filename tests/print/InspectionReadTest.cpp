// The readings the inspection sheet prints: the USB ID, the head ID (with its
// alphabets and check character) and the waste ink pad counter, read from the
// virtual printer's EEPROM; and the pad maximum.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBench.h"
#include "link/EepromMap.h"
#include "link/HeadIdCode.h"
#include "maintenance/Dazezemaintenance.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::Op;

// Result code passed to the virtual printer's FailCall so that one chosen EEPROM read fails. Each
// failure test expects this exact code back, which shows the reader passes link results through
// rather than turning them into its own.
constexpr ResultCode kInjected = result::kLinkDown;

// Fixture for the EEPROM readers. Tests write bytes straight into the 256-byte EEPROM of unit
// "USB001", call a reader, then check both its result and the order of the read calls the printer
// logged.
class InspectionReadTest : public ConnectedBench, public ::testing::Test {
protected:
    // Returns a reference, so what a test writes here is what the reader under test reads back
    // from the virtual printer.
    std::array<std::uint8_t, 256>& Eeprom() { return bench.printer.Unit("USB001").eeprom; }

    // Stores each character as one byte from address first upward, with no terminator, so a reader
    // sees exactly text.size() stored characters.
    void StoreText(std::uint8_t first, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) Eeprom()[first + i] = static_cast<std::uint8_t>(text[i]);
    }

    // Addresses of the EEPROM reads made since the log was cleared.
    std::vector<int> ReadAddresses() const {
        std::vector<int> addresses;
        for (const auto& call : bench.printer.Calls()) {
            // Each read call carries its address as the first byte of the call. Every other
            // operation in the log, such as a status inquiry, is skipped.
            if (call.op == Op::ReadEeprom) addresses.push_back(call.bytes.at(0));
        }
        return addresses;
    }
};

// ---------------------------------------------------------------- USB ID

TEST_F(InspectionReadTest, UsbIdReadsEighteenCharactersInAddressOrder) {
    // The USB ID fills the eighteen cells 92 to 109, here with upper-case letters and digits only.
    StoreText(92, "AB12CD34EF5G6H7J8K");
    std::string usbId;
    ASSERT_EQ(UsbIdRead(bench.context, usbId), result::kSuccess);
    EXPECT_EQ(usbId, "AB12CD34EF5G6H7J8K");
    std::vector<int> expected;
    // The reader makes one read per character, lowest address first: 92, 93 and so on to 109,
    // eighteen reads in all.
    for (int a = 92; a <= 109; ++a) expected.push_back(a);
    EXPECT_EQ(ReadAddresses(), expected);
}

TEST_F(InspectionReadTest, UsbIdWithAForeignCharacterIsRefusedWhereItStands) {
    struct Case {
        int position;
        std::uint8_t stored;
    };
    // Each case spoils one cell of an otherwise good ID. The bytes are a lower-case letter, a zero
    // byte, punctuation, a space, a byte above 0x7F, '[' (which follows 'Z') and '/' (which comes
    // before '0').
    const Case cases[] = {{0, 'a'}, {5, 0x00}, {9, '-'}, {17, ' '}, {17, 0xC1}, {12, '['}, {3, '/'}};
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position) + " byte " + std::to_string(c.stored));
        // The good ID is restored on every pass, so only the byte written next differs from it.
        // Clearing the log and the refusal keeps one case's reads and message out of the next
        // case.
        StoreText(92, "AB12CD34EF5G6H7J8K");
        Eeprom()[92 + c.position] = c.stored;
        bench.printer.ClearLog();
        bench.context.refusal.reset();
        // Sentinel value. On a refusal the reader must leave its output untouched and must not
        // write part of an ID.
        std::string usbId = "unchanged";

        EXPECT_EQ(UsbIdRead(bench.context, usbId), result::kUsbIdInvalid);
        ASSERT_TRUE(bench.context.refusal.has_value());
        EXPECT_EQ(bench.context.refusal->text, "The USB ID is wrong.");
        EXPECT_EQ(usbId, "unchanged");
        // Reading stops at the refused character.
        EXPECT_EQ(ReadAddresses().size(), static_cast<std::size_t>(c.position + 1));
    }
}

TEST_F(InspectionReadTest, UsbIdReadStopsAtAFailedRead) {
    // The fourth EEPROM read (address 95) fails, and the three characters already read are thrown
    // away.
    bench.printer.FailCall(Op::ReadEeprom, 4, kInjected);
    std::string usbId = "unchanged";
    EXPECT_EQ(UsbIdRead(bench.context, usbId), kInjected);
    EXPECT_EQ(usbId, "unchanged");
    EXPECT_FALSE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.printer.Calls().back().op, Op::ReadEeprom);
    // The failed read is logged as well, so four reads are counted and the failing one is the last
    // call made.
    EXPECT_EQ(ReadAddresses().size(), 4u);
}

// ---------------------------------------------------------------- head ID

// The eleven stored numbers in weight order: B1 B2 B3, D7..D13, D14.
using HeadValues = std::array<std::uint8_t, 11>;

// Fixture that puts the eleven head-ID values where the printer keeps them, at 66 to 68 and 73 to
// 80. What the tests check is therefore the reader's own reordering.
class HeadIdReadTest : public InspectionReadTest {
protected:
    // Stores the values where the printer keeps them (the body out of order).
    void StoreHeadId(const HeadValues& v) {
        // Each pair is (EEPROM address, index in weight order). B1 to B3 sit in order at 66 to 68,
        // and D14 sits at 73, ahead of the body. The body is interleaved: for example, 76 holds
        // index 6 (D10) and 78 holds index 5 (D9).
        const std::pair<int, int> layout[] = {{66, 0}, {67, 1}, {68, 2}, {73, 10}, {74, 3}, {75, 4},
                                              {76, 6}, {77, 8}, {78, 5}, {79, 7}, {80, 9}};
        for (const auto& [address, index] : layout) Eeprom()[address] = v[index];
    }
};

// In the first case the ID is built from the three B bytes as two hex digits each ("1A", "4C",
// "07"). Then come D7 to D13 through the body alphabet starting at value 32, so 41 is 'K', 59 is
// '3' and 50 is 'U'. The grade letter follows (2 is 'C'), then the check character, fifteen
// characters in all.
TEST_F(HeadIdReadTest, DecodesStoredBytesIntoTheId) {
    struct Case {
        const char* expected;
        HeadValues stored;
    };
    const Case cases[] = {
        {"1A4C07K3MP7QUC5", {0x1A, 0x4C, 0x07, 41, 59, 43, 45, 63, 46, 50, 2}},
        // Every sign of the body alphabet, the highest grade and the check "+".
        {"1D8300%*+-$:UW+", {0x1D, 0x83, 0x00, 66, 67, 68, 69, 70, 71, 50, 20}},
        {"1A0083A9Z0H$UA%", {0x1A, 0x00, 0x83, 32, 65, 55, 56, 39, 70, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        StoreHeadId(c.stored);
        std::string headId;
        ASSERT_EQ(HeadIdRead(bench.context, headId), result::kSuccess);
        EXPECT_EQ(headId, c.expected);
    }
}

// Reads follow address order, not weight order: the value at 73 (D14) is read after the B bytes
// and before the body.
TEST_F(HeadIdReadTest, ReadsTheElevenCellsInStorageOrder) {
    StoreHeadId({0x1A, 0x4C, 0x07, 41, 59, 43, 45, 63, 46, 50, 2});
    std::string headId;
    ASSERT_EQ(HeadIdRead(bench.context, headId), result::kSuccess);
    EXPECT_EQ(ReadAddresses(), (std::vector<int>{66, 67, 68, 73, 74, 75, 76, 77, 78, 79, 80}));
}

TEST_F(HeadIdReadTest, StoredBytesThatCannotBeAnIdAreRefused) {
    const HeadValues good = {0x1A, 0x4C, 0x07, 41, 59, 43, 45, 63, 46, 50, 2};
    struct Case {
        const char* name;
        std::size_t index;
        std::uint8_t value;
    };
    // Each case changes one value of a good ID. Position 13 must hold 50, which is 'U' (32 + 18),
    // so 49 or 0 is refused. Body values must lie in 32 to 71, the forty body characters. The
    // grade must lie in 0 to 20, and each B byte at most 0x83.
    const Case cases[] = {
        {"B1 above 0x83", 0, 0x84}, {"B2 above 0x83", 1, 0xFF}, {"B3 above 0x83", 2, 0x84},
        {"grade above 20", 10, 21}, {"position 13 not U", 9, 49}, {"blank position 13", 9, 0},
        // A body value without a character would cut the ID short.
        {"position 7 above the body alphabet", 3, 72}, {"blank position 9", 5, 0},
        {"position 12 below the body alphabet", 8, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadValues stored = good;
        stored[c.index] = c.value;
        StoreHeadId(stored);
        bench.context.refusal.reset();
        // Fifteen zeros as a sentinel, the same length as a real ID, so any overwrite would show.
        std::string headId = "000000000000000";

        EXPECT_EQ(HeadIdRead(bench.context, headId), result::kHeadIdInvalid);
        ASSERT_TRUE(bench.context.refusal.has_value());
        // Detail is 1 for every kind of bad value, so the refusal does not say which value was
        // wrong.
        EXPECT_EQ(bench.context.refusal->detail, 1);
        EXPECT_EQ(headId, "000000000000000");
        // Compose on the same eleven values also yields an empty string, so the reader's refusal
        // agrees with the shared composer.
        EXPECT_EQ(head_id::Compose(stored), "");
    }
}

TEST_F(HeadIdReadTest, BlankBoardIsRefused) {
    // A blank board is refused with the same result as bad stored values. The test also fixes both
    // lines of text the operator sees.
    bench.printer.BlankEeprom("USB001");
    std::string headId = "000000000000000";
    EXPECT_EQ(HeadIdRead(bench.context, headId), result::kHeadIdInvalid);
    ASSERT_TRUE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.context.refusal->text, "The read head ID is invalid.");
    EXPECT_EQ(bench.context.refusal->nextLine, "Restart the printer and try again.");
    EXPECT_EQ(headId, "000000000000000");
}

TEST_F(HeadIdReadTest, StopsAtAFailedRead) {
    // The fifth read (address 74 in storage order) fails. The link's result comes back as it is,
    // and no refusal is recorded because the bytes were never judged.
    bench.printer.FailCall(Op::ReadEeprom, 5, kInjected);
    std::string headId = "000000000000000";
    EXPECT_EQ(HeadIdRead(bench.context, headId), kInjected);
    EXPECT_EQ(headId, "000000000000000");
    EXPECT_FALSE(bench.context.refusal.has_value());
    EXPECT_EQ(ReadAddresses().size(), 5u);
    EXPECT_EQ(bench.printer.Calls().back().op, Op::ReadEeprom);
}

// The alphabets: every character maps to its value and back, the values of
// each alphabet run without a hole, and what is left out stays out.
TEST(HeadIdAlphabetTest, CharactersAndValuesMapBothWays) {
    struct Alphabet {
        const char* name;
        std::string_view characters;  // in value order
        int firstValue;
        int (*value)(char);
        char (*character)(int);
        int none;
        std::string_view outside;
    };
    const Alphabet alphabets[] = {
        {"body", "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+-$:", 32, head_id::BodyValue, head_id::BodyCharacter,
         head_id::kNoBody, "IOa!#/;"},
        {"grade", "ABCDEFGHJKLMNPQRSTUVWXYZ", 0, head_id::GradeValue, head_id::GradeCharacter, head_id::kNoGrade,
         "IO0%a"},
        {"check", "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+", 1, head_id::CheckValue, head_id::CheckCharacter,
         head_id::kNoCheck, "IO-$:a"},
    };
    // The i-th character of each alphabet must map to firstValue + i and back. That gives body 32
    // to 71, grade 0 to 23 and check 1 to 37. Characters left out, such as 'I', 'O' and lower
    // case, map to the alphabet's "none" value, and the values just outside each range map to
    // '\0'.
    for (const Alphabet& a : alphabets) {
        SCOPED_TRACE(a.name);
        for (std::size_t i = 0; i < a.characters.size(); ++i) {
            const char c = a.characters[i];
            EXPECT_EQ(a.value(c), a.firstValue + static_cast<int>(i)) << c;
            EXPECT_EQ(a.character(a.firstValue + static_cast<int>(i)), c);
        }
        for (const char c : a.outside) EXPECT_EQ(a.value(c), a.none) << c;
        EXPECT_EQ(a.character(a.firstValue - 1), '\0');
        EXPECT_EQ(a.character(a.firstValue + static_cast<int>(a.characters.size())), '\0');
    }
}

// All three cases fit a check of 37 minus (S mod 37). A lone 1 at weight 11 gives 37 - 11 = 26.
TEST(HeadIdAlphabetTest, CheckDigitRunsFromOneToThirtySeven) {
    // S = 37k gives 37 ("+"), S = 37k + 36 gives 1 ("A").
    head_id::Values values{};
    values[0] = 37;
    EXPECT_EQ(head_id::CheckDigit(values), 37);
    values[0] = 36;
    EXPECT_EQ(head_id::CheckDigit(values), 1);
    values = {};
    values[10] = 1;  // weight 11
    EXPECT_EQ(head_id::CheckDigit(values), 26);
}

// ---------------------------------------------------------------- waste ink pad counter

TEST_F(InspectionReadTest, CounterIsHighByteTimes256PlusLowByte) {
    struct Case {
        std::uint8_t low;
        std::uint8_t high;
        const char* text;
    };
    // The counter is stored low byte at 12 and high byte at 13. For example, 0x27 * 256 + 0x10 =
    // 9984 + 16 = 10000, and 0x30 * 256 + 0x39 = 12288 + 57 = 12345. The text is plain decimal
    // with no padding ("0", "1").
    const Case cases[] = {{0x10, 0x27, "10000"}, {0x00, 0x00, "0"}, {0xFF, 0xFF, "65535"},
                          {0x39, 0x30, "12345"}, {0x01, 0x00, "1"}, {0x00, 0x01, "256"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Eeprom()[12] = c.low;
        Eeprom()[13] = c.high;
        bench.printer.ClearLog();
        std::string text;
        ASSERT_EQ(WasteInkCounterRead(bench.context, text), result::kSuccess);
        EXPECT_EQ(text, c.text);
        // Exactly two reads, low byte first, in every case.
        EXPECT_EQ(ReadAddresses(), (std::vector<int>{12, 13}));
    }
}

TEST_F(InspectionReadTest, CounterReadStopsAtAFailedRead) {
    // The first read fails, then the second. The log is cleared each time so the count covers this
    // call only, and the output keeps its old text in both cases.
    for (int nth : {1, 2}) {
        SCOPED_TRACE("read " + std::to_string(nth));
        bench.printer.ClearLog();
        bench.printer.FailCall(Op::ReadEeprom, nth, kInjected);
        std::string text = "unchanged";
        EXPECT_EQ(WasteInkCounterRead(bench.context, text), kInjected);
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(ReadAddresses().size(), static_cast<std::size_t>(nth));
    }
}

// The three inputs are read from 63, then 43, then 62. Stored values of 40, 5 and 3 give 37950,
// the same as the pure calculation in the next test gives for those inputs.
TEST_F(InspectionReadTest, MaximumReadTakesItsInputsInOrder) {
    auto& eeprom = bench.printer.Unit("USB001").eeprom;
    eeprom[43] = 40;
    eeprom[62] = 5;
    eeprom[63] = 3;
    std::int32_t maximum = 0;
    ASSERT_EQ(WasteInkMaximumRead(bench.context, maximum), result::kSuccess);
    EXPECT_EQ(maximum, 37950);
    EXPECT_EQ(ReadAddresses(), (std::vector<int>{63, 43, 62}));
    // Each of the three reads fails in turn, and -1 is a sentinel the reader must leave unchanged
    // on failure.
    for (int nth : {1, 2, 3}) {
        SCOPED_TRACE("read " + std::to_string(nth));
        bench.printer.FailCall(Op::ReadEeprom, nth, kInjected);
        maximum = -1;
        EXPECT_EQ(WasteInkMaximumRead(bench.context, maximum), kInjected);
        EXPECT_EQ(maximum, -1);
    }
}

TEST(WasteInkMaximumTest, FollowsTheEvaporationInputsWithinItsLimits) {
    struct Case {
        std::uint8_t a43, a62, a63;
        std::int32_t maximum;
    };
    // Pure calculation from the three stored bytes. The expected values never fall below 20000 or
    // rise above 46750; as the notes show, raw results such as 16500, 46950 and 47350 are held at
    // those bounds.
    const Case cases[] = {
        {50, 0, 0, 45000},    // last value of the steep part
        {51, 0, 0, 46750},    // 46950 held at the top
        {0, 0, 10, 20000},    // 16500 held at the bottom
        {0, 0, 0, 20000},
        {40, 5, 3, 37950},    // 20000 + 20000 - 1000 - 1050
        {60, 10, 4, 45350},   // 36750 + 12000 - 2000 - 1400
        {255, 255, 255, 20000},
        {53, 0, 0, 46750},    // 47350
        {52, 1, 1, 46600},    // 47150 - 200 - 350
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a43) + "/" + std::to_string(c.a62) + "/" + std::to_string(c.a63));
        EXPECT_EQ(WasteInkMaximum(c.a43, c.a62, c.a63), c.maximum);
    }
}

}  // namespace
}  // namespace dazeze::test
