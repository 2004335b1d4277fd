// The display contrast: read for its panel (the stored signed byte, shown
// only after the emptied panel has been on screen for the pause), written
// from the panel's value, refused outside -16 to 16, and both going on while
// the printer reports an error.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "adjust/DazezeContrast.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;

// Fixture for every contrast test. Each test gets a fresh TestBench, connected in SetUp before the
// body runs. Its printer, screen and clock record what the handlers did, so the test can check
// calls, memo text and time afterwards.
class Contrast : public ::testing::Test {
protected:
    void SetUp() override { bench.Connect(); }

    // Returns a reference to byte 132 of unit "USB001", not a copy. A test can plant a stored
    // contrast before a handler runs and read back what the handler left there. 132 is the address
    // the read test expects the handler to read.
    std::uint8_t& Cell() { return bench.printer.Unit("USB001").eeprom[132]; }
    // The EEPROM writes that reached the printer, as {address, value}.
    std::vector<std::pair<int, int>> Writes() const {
        std::vector<std::pair<int, int>> writes;
        for (const auto& call : bench.printer.Calls()) {
            // Only successful WriteEeprom calls are listed, so a write the printer rejected does
            // not appear. bytes[0] is taken as the address and bytes[1] as the value, which is how
            // the write test pairs 132 with the expected byte.
            if (call.op == Op::WriteEeprom && call.result == result::kSuccess) {
                writes.push_back({call.bytes.at(0), call.bytes.at(1)});
            }
        }
        return writes;
    }

    TestBench bench;
};

// ------------------------------------------------------------ read for display

struct StoredCase {
    // name only labels the case. stored is the raw byte planted in the cell, and value is the
    // signed int the handler must hand back for it.
    const char* name;
    std::uint8_t stored;
    int value;
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class ContrastReadForDisplayTest : public Contrast, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ContrastReadForDisplayTest, ShowsTheStoredSignedValueAfterThePause) {
    const StoredCase& c = GetParam();
    // Plants the byte the handler must read.
    Cell() = c.stored;
    std::vector<std::int64_t> sleptWhenShown;
    // 99 and 999 are sentinels that no case expects. A callback that never ran, or an output that
    // was never written, fails the checks below instead of passing by chance.
    std::size_t repaintsWhenShown = 99;
    int value = 999;

    ASSERT_EQ(ContrastReadForDisplay(bench.context,
                                     [&] {
                                         // Records the slept time and the repaint count at the
                                         // moment the panel is shown. Expecting {0} and 0 below
                                         // means the callback ran exactly once, before any sleep
                                         // and before any repaint.
                                         sleptWhenShown.push_back(bench.clock.SleptMs());
                                         repaintsWhenShown = bench.screen.CallsNamed("Repaint").size();
                                     },
                                     value),
              result::kSuccess);

    EXPECT_EQ(value, c.value);
    // Shown empty before the pause, then one repaint, then the pause.
    EXPECT_EQ(sleptWhenShown, std::vector<std::int64_t>{0});
    EXPECT_EQ(repaintsWhenShown, 0u);
    EXPECT_EQ(bench.screen.CallsNamed("Repaint").size(), 1u);
    // The single pause totals 500 ms on the test clock.
    EXPECT_EQ(bench.clock.SleptMs(), 500);
    // One read of the contrast cell and nothing else: no status step.
    ASSERT_EQ(bench.printer.Calls().size(), 1u);
    EXPECT_EQ(bench.printer.Calls()[0].op, Op::ReadEeprom);
    EXPECT_EQ(bench.printer.Calls()[0].bytes[0], 132);
}

// The byte is read as two's complement: 0xFF gives -1 and 0xF0 gives -16, while 0x10 stays 16.
// Together the cases cover both ends of the -16..16 range and the values around zero.
INSTANTIATE_TEST_SUITE_P(Bytes, ContrastReadForDisplayTest,
                         ::testing::Values(StoredCase{"Zero", 0x00, 0}, StoredCase{"Sixteen", 0x10, 16},
                                           StoredCase{"One", 0x01, 1}, StoredCase{"MinusOne", 0xFF, -1},
                                           StoredCase{"MinusSixteen", 0xF0, -16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contrast, AFailedReadShowsNothingAndKeepsTheValue) {
    // The first ReadEeprom call, the read of the contrast cell, fails with a link error.
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
    bool shown = false;
    // 7 matches no case's value, so an overwritten output would show.
    int value = 7;
    // The link error of the failed read is passed back as the handler's own result.
    EXPECT_EQ(ContrastReadForDisplay(bench.context, [&] { shown = true; }, value), result::kLinkError);
    EXPECT_FALSE(shown);
    EXPECT_EQ(value, 7);
    // Neither the pause nor the repaint happens after a failed read.
    EXPECT_EQ(bench.clock.SleptMs(), 0);
    EXPECT_TRUE(bench.screen.CallsNamed("Repaint").empty());
}

// ------------------------------------------------------------ Input and Read

struct WriteCase {
    // text is what the operator typed into the panel. stored is the byte expected in the cell, and
    // readBack is the signed value the read button must then report.
    const char* name;
    const char* text;
    std::uint8_t stored;
    int readBack;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ContrastWrite : public Contrast, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ContrastWrite, StoresTheSignedByteAndReadsItBack) {
    const WriteCase& c = GetParam();
    // 0x05 is no case's expected byte, so the cell check below proves the write happened.
    Cell() = 0x05;

    EXPECT_EQ(ContrastBtnClick(bench.context, {c.text}), Outcome::Succeeded);

    // Exactly one successful write, to cell 132, carrying the two's-complement byte of the typed
    // value.
    EXPECT_EQ(Writes(), (std::vector<std::pair<int, int>>{{132, c.stored}}));
    EXPECT_EQ(Cell(), c.stored);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The liquid crystal contrast standard value has been written properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // A successful write starts the re-enable timer once.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);

    // Clearing the screen log makes the MemoReplace check below cover the read alone.
    bench.screen.ClearCalls();
    int shownEmpty = 0;
    // Counts how often the emptied panel is shown; the read button shows it once.
    const ContrastReadResult read = ContrastReadBtnClick(bench.context, [&] { ++shownEmpty; });
    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.value, c.readBack);
    EXPECT_EQ(shownEmpty, 1);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Reading now...",
                                        "The liquid crystal contrast standard value has been read properly."}));
}

// "-16" and "-1" must become 0xF0 and 0xFF and read back as negative values, which checks the
// conversion in both directions.
INSTANTIATE_TEST_SUITE_P(Values, ContrastWrite,
                         ::testing::Values(WriteCase{"Lowest", "-16", 0xF0, -16}, WriteCase{"Highest", "16", 0x10, 16},
                                           WriteCase{"Zero", "0", 0x00, 0}, WriteCase{"MinusOne", "-1", 0xFF, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefuseCase {
    const char* name;
    const char* text;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class ContrastRefusal : public Contrast, public ::testing::WithParamInterface<RefuseCase> {};

TEST_P(ContrastRefusal, SaysTheRangeBeforeAskingThePrinterAnything) {
    // Planted so that an unchanged byte afterwards proves nothing was written.
    Cell() = 0x05;

    EXPECT_EQ(ContrastBtnClick(bench.context, {GetParam().text}), Outcome::Failed);

    // Not even a status inquiry is made, because the range check comes before any printer call.
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_EQ(Cell(), 0x05);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              std::vector<std::string>{"The range of adjustment value is -16 to 16."});
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    // Focus returns to the edit box and the window stays enabled, so the operator can retype.
    EXPECT_EQ(bench.screen.FocusedControl(), "ContrastEdit");
    EXPECT_TRUE(bench.screen.WindowEnabled());
}

// Every text fails the check: one past either end, one that fits only when cut to a byte, one
// beyond int, non-digits, and nothing at all.
INSTANTIATE_TEST_SUITE_P(Texts, ContrastRefusal,
                         ::testing::Values(RefuseCase{"Seventeen", "17"}, RefuseCase{"MinusSeventeen", "-17"},
                                           // Cut to its low byte, 272 would go in as 16.
                                           RefuseCase{"TwoHundredSeventyTwo", "272"},
                                           RefuseCase{"BeyondAnyInt", "99999999999"}, RefuseCase{"Letters", "ab"},
                                           RefuseCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the EEPROM is touched: a printer out of paper is still read and
// written, with the progress text shown without a wait.
TEST_F(Contrast, InputAndReadGoOnWhileThePrinterReportsAnError) {
    // From here on, every status inquiry reports paper out.
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);

    EXPECT_EQ(ContrastBtnClick(bench.context, {"-16"}), Outcome::Succeeded);
    // -16 lands as its byte 0xF0.
    EXPECT_EQ(Cell(), 0xF0);
    EXPECT_EQ(bench.screen.MemoText(), "The liquid crystal contrast standard value has been written properly.");

    // The read button accepts a null callback.
    const ContrastReadResult read = ContrastReadBtnClick(bench.context, nullptr);
    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.value, -16);
    EXPECT_EQ(bench.screen.MemoText(), "The liquid crystal contrast standard value has been read properly.");
    // The printer was asked, and its error state shown as the work went on
    // rather than reported.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Writing now...",
                                        "The liquid crystal contrast standard value has been written properly.",
                                        "Reading now...",
                                        "The liquid crystal contrast standard value has been read properly."}));
    int inquiries = 0;
    // The bool comparison adds one for each InquireStatus call, whether it failed or not.
    for (const auto& call : bench.printer.Calls()) inquiries += call.op == Op::InquireStatus;
    // Requires at least one inquiry for the write and one for the read.
    EXPECT_GE(inquiries, 2);
}

TEST_F(Contrast, AFailedWriteOrReadIsReportedWithoutSuccess) {
    struct Case { Op op; const char* name; };
    // Both failures run in one test on the same bench. The reconnect at the end of each turn lets
    // the second turn start with a working link.
    for (const Case c : {Case{Op::WriteEeprom, "write"}, Case{Op::ReadEeprom, "read"}}) {
        SCOPED_TRACE(c.name);
        // Only the first call of the chosen kind fails.
        bench.printer.FailCall(c.op, 1, result::kLinkError);
        const Outcome outcome = c.op == Op::WriteEeprom ? ContrastBtnClick(bench.context, {"3"})
                                                        : ContrastReadBtnClick(bench.context, nullptr).outcome;
        EXPECT_EQ(outcome, Outcome::Failed);
        // starts_with, because more lines may follow the first one; the full memo is streamed if
        // the check fails.
        EXPECT_TRUE(bench.screen.MemoText().starts_with("Communication error occurred.")) << bench.screen.MemoText();
        EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
        bench.Connect();  // Get Status brings the link back
    }
}

}  // namespace
}  // namespace dazeze
