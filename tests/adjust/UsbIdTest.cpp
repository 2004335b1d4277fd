// USB ID: the stamp characters of a date and time, the serial and stamp
// written cell by cell in order, refused serials that never reach the EEPROM,
// a write cut short, and the ID read back, on the virtual printer.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "adjust/Dazezeusbid.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;

// ------------------------------------------------------------ the stamp

struct StampCase {
    const char* name;
    LocalDateTime when;
    const char* stamp;  // year, month, day, hour, minute, second, flags, "0"
};

void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class UsbIdStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(UsbIdStamp, FollowsTheCharacterRules) {
    const StampCase& c = GetParam();
    const usb_id::Stamp stamp = usb_id::StampOf(c.when);
    EXPECT_EQ(std::string(stamp.begin(), stamp.end()), c.stamp);
}

// Digits go 0–9, then letters follow from A: 10 is A, 14 is E, 23 is N, 29 is T, 31 is V. The rows
// around 2008–2010 pin that 2009 is "A", not "9". A minute or second of 30 or more is reduced by
// 30. The seventh character is then 1 for a second in the upper half, 2 for a minute, and 3 for
// both.
INSTANTIATE_TEST_SUITE_P(
    Table, UsbIdStamp,
    ::testing::Values(
        // 47 - 30 = 17 and 31 - 30 = 1, both in the second half.
        StampCase{"March2005", {2005, 3, 5, 14, 47, 31}, "535EH130"},
        StampCase{"LastSecondOfTheYear", {2026, 12, 31, 23, 59, 59}, "RCVNTT30"},
        StampCase{"Year1999", {1999, 1, 1, 0, 0, 0}, "91100000"},
        StampCase{"Year2000", {2000, 1, 1, 0, 0, 0}, "01100000"},
        StampCase{"Year2008", {2008, 1, 1, 0, 0, 0}, "81100000"},
        StampCase{"Year2009", {2009, 1, 1, 0, 0, 0}, "A1100000"},
        StampCase{"Year2010", {2010, 1, 1, 0, 0, 0}, "B1100000"},
        StampCase{"Year2034", {2034, 1, 1, 0, 0, 0}, "Z1100000"},
        // Past the table the year is its byte since 1900: 2035 is 135.
        StampCase{"Year2035", {2035, 1, 1, 0, 0, 0}, "\x87" "1100000"},
        StampCase{"October10th10Hours", {2005, 10, 10, 10, 10, 10}, "5AAAAA00"},
        StampCase{"November", {2005, 11, 9, 9, 9, 9}, "5B999900"},
        StampCase{"BothBelowHalf", {2005, 1, 1, 0, 29, 29}, "5110TT00"},
        StampCase{"SecondInSecondHalf", {2005, 1, 1, 0, 29, 30}, "5110T010"},
        StampCase{"MinuteInSecondHalf", {2005, 1, 1, 0, 30, 29}, "51100T20"},
        StampCase{"BothInSecondHalf", {2005, 1, 1, 0, 30, 30}, "51100030"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the handlers

using Writes = std::vector<std::pair<int, int>>;  // address, value

// The cells 92 to 109 written in address order with `id`'s characters.
Writes InOrder(const std::string& id) {
    // Cell addresses start at 92, and each value is the character's code.
    Writes writes;
    for (std::size_t i = 0; i < id.size(); ++i) writes.push_back({92 + static_cast<int>(i), id[i]});
    return writes;
}

// The clock is fixed at 2005-03-05 14:47:31, so every write through this fixture stamps
// "535EH130".
class UsbId : public ::testing::Test {
protected:
    UsbId() {
        bench.Connect();
        bench.clock.SetLocalNow({2005, 3, 5, 14, 47, 31});
    }

    // Collects only successful EEPROM writes, as (address, value) from the first two recorded
    // bytes, so a failed write is left out.
    Writes WritesMade() const {
        Writes writes;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::WriteEeprom && call.result == result::kSuccess) {
                writes.push_back({call.bytes.at(0), call.bytes.at(1)});
            }
        }
        return writes;
    }
    // Counts reads and writes together, so zero shows the EEPROM was not touched in any way.
    int EepromCalls() const {
        int calls = 0;
        for (const auto& call : bench.printer.Calls()) calls += call.op == Op::WriteEeprom || call.op == Op::ReadEeprom;
        return calls;
    }
    // The 18 cells from 92 through 109: ten serial characters, then the eight-character stamp.
    std::string Stored() {
        const auto& eeprom = bench.printer.Unit("USB001").eeprom;
        return std::string(eeprom.begin() + 92, eeprom.begin() + 110);
    }
    void Store(const std::string& id) {
        // Writes straight into the virtual board, bypassing the handlers, to set a known prior ID.
        auto& eeprom = bench.printer.Unit("USB001").eeprom;
        for (std::size_t i = 0; i < id.size(); ++i) eeprom[92 + i] = static_cast<std::uint8_t>(id[i]);
    }

    TestBench bench;
};

TEST_F(UsbId, InputWritesSerialThenStampInOrderAndShowsThem) {
    const UsbIdWriteResult written = USBIDInputOKBtnClick(bench.context, {"AB12CD34EF"});

    EXPECT_EQ(written.outcome, Outcome::Succeeded);
    // The result text is the serial followed by the stamp, with no separator.
    EXPECT_EQ(written.adjustedItemsText, "AB12CD34EF535EH130");
    EXPECT_EQ(WritesMade(), InOrder("AB12CD34EF535EH130"));
    EXPECT_EQ(Stored(), "AB12CD34EF535EH130");
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The USB ID has been written in EEPROM properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // A successful write starts the re-enable timer exactly once.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
}

TEST_F(UsbId, UsbIdWriteHandsBackTheStampOfTheClock) {
    // 2010 is B, December is C, 31 is V, 23 is N, and 59 − 30 = 29 is T for both minute and
    // second, with flag 3.
    bench.clock.SetLocalNow({2010, 12, 31, 23, 59, 59});
    std::string stamp = "untouched";

    // The stamp comes back through the string parameter, which this test starts as "untouched".
    EXPECT_EQ(UsbIdWrite(bench.context, "0123456789", stamp), result::kSuccess);

    EXPECT_EQ(stamp, "BCVNTT30");
    EXPECT_EQ(Stored(), "0123456789BCVNTT30");
}

struct RefusalCase {
    const char* name;
    const char* serial;
    std::uint16_t detail;
    const char* text;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UsbIdRefusal : public UsbId, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UsbIdRefusal, ShowsTheDetailAndTouchesNoCell) {
    const RefusalCase& c = GetParam();
    // An earlier ID, so the final check shows a refused serial changes none of the 18 cells.
    Store("OLDSERIAL0535EH130");
    std::string stamp = "untouched";

    // Called directly first, to check the refusal detail and that the stamp parameter is left as
    // it was; the button is clicked next.
    EXPECT_EQ(UsbIdWrite(bench.context, c.serial, stamp), result::kUsbIdInvalid);
    ASSERT_TRUE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.context.refusal->detail, c.detail);
    EXPECT_EQ(bench.context.refusal->text, c.text);
    EXPECT_EQ(stamp, "untouched");

    const UsbIdWriteResult written = USBIDInputOKBtnClick(bench.context, {c.serial});
    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(written.adjustedItemsText, "");
    EXPECT_EQ(EepromCalls(), 0);
    EXPECT_EQ(Stored(), "OLDSERIAL0535EH130");
    EXPECT_EQ(bench.screen.MemoText(), c.text);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// Wrong lengths (5, 0, 11) give detail 1. A hyphen, a space or lower-case letters give detail 2.
// Only ten digits and upper-case letters pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbIdRefusal,
    ::testing::Values(RefusalCase{"FiveCharacters", "AB12C", 1, "The number of digit is wrong."},
                      RefusalCase{"Empty", "", 1, "The number of digit is wrong."},
                      RefusalCase{"Eleven", "AB12CD34EF5", 1, "The number of digit is wrong."},
                      RefusalCase{"Hyphen", "AB12-D34EF", 2, "Parameter is only number & alphabet."},
                      // The last character fails too: nothing goes before all ten pass.
                      RefusalCase{"LastIsSpace", "AB12CD34E ", 2, "Parameter is only number & alphabet."},
                      RefusalCase{"LowerCase", "ab12cd34ef", 2, "Parameter is only number & alphabet."}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutShortCase {
    const char* name;
    // The 1-based number of the EEPROM write that fails.
    int failingWrite;
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class UsbIdCutShort : public UsbId, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(UsbIdCutShort, KeepsTheEarlierCellsAndShowsNoSuccess) {
    const int n = GetParam().failingWrite;
    Store("OLDSERIAL0AAAAAAAA");
    bench.printer.FailCall(Op::WriteEeprom, n, result::kLinkError);

    const UsbIdWriteResult written = USBIDInputOKBtnClick(bench.context, {"NEWSERIAL1"});

    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(written.adjustedItemsText, "");
    // Writes 1 to n − 1 land and write n fails, with no later cell changed. For n = 11 the board
    // holds "NEWSERIAL1" followed by the old "AAAAAAAA".
    const std::string mixed = std::string("NEWSERIAL1535EH130").substr(0, static_cast<std::size_t>(n - 1)) +
                              std::string("OLDSERIAL0AAAAAAAA").substr(static_cast<std::size_t>(n - 1));
    EXPECT_EQ(Stored(), mixed);
    // Only the n − 1 successful writes appear, in address order; the failed one is not counted.
    EXPECT_EQ(WritesMade(), InOrder(mixed.substr(0, static_cast<std::size_t>(n - 1))));
    EXPECT_EQ(bench.screen.MemoText().find("written in EEPROM properly"), std::string::npos);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// 1 lands nothing, 6 fails inside the serial, 11 fails at the first stamp character, and 18 fails
// at the very last cell.
INSTANTIATE_TEST_SUITE_P(InSerialAndStamp, UsbIdCutShort,
                         ::testing::Values(CutShortCase{"First", 1}, CutShortCase{"SixthSerial", 6},
                                           CutShortCase{"FirstOfStamp", 11}, CutShortCase{"Last", 18}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbId, APrinterInAnErrorStateIsNotWritten) {
    bench.printer.SetState(printer_state::kError, 6);

    EXPECT_EQ(USBIDInputOKBtnClick(bench.context, {"AB12CD34EF"}).outcome, Outcome::Failed);

    // The error state stops the click before any EEPROM read or write.
    EXPECT_EQ(EepromCalls(), 0);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

TEST_F(UsbId, ReadShowsTheStoredId) {
    Store("XY98ZW76UV535EH130");

    const UsbIdReadResult read = USBIDReadOutBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.usbId, "XY98ZW76UV535EH130");
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    // The memo shows the stored 18 characters after "USB ID = ".
    EXPECT_EQ(bench.screen.MemoText(), "USB ID = XY98ZW76UV535EH130");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
}

TEST_F(UsbId, ReadsBackWhatInputWrote) {
    ASSERT_EQ(USBIDInputOKBtnClick(bench.context, {"0000000000"}).outcome, Outcome::Succeeded);
    // The fixed clock makes the stamp written here known in advance, so the full ID read back can
    // be compared exactly.
    EXPECT_EQ(USBIDReadOutBtnClick(bench.context).usbId, "0000000000535EH130");
}

TEST_F(UsbId, ReadOfABlankBoardSaysTheIdIsWrong) {
    // After BlankEeprom the read fails, returns an empty ID and shows the red "wrong" text.
    bench.printer.BlankEeprom("USB001");

    const UsbIdReadResult read = USBIDReadOutBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    EXPECT_EQ(read.usbId, "");
    EXPECT_EQ(bench.screen.MemoText(), "The USB ID is wrong.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

}  // namespace
}  // namespace dazeze
