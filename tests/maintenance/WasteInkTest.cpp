// The waste ink pad counter on the virtual printer with the recording screen:
// the maximum read when the panel opens, Read with its rate rounded up and
// taken of the maximum the printer holds, Reset of the five cells, failures
// part-way, and a printer in an error state that is read and reset all the
// same.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "maintenance/Dazezemaintenance.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;

using Writes = std::vector<std::pair<int, int>>;  // address, value

// Each test gets its own TestBench, connected in the constructor, so the EEPROM, the printer's
// call log and the screen record start over for every test.
class WasteInk : public ::testing::Test {
protected:
    WasteInk() { bench.Connect(); }

    // Returns a reference into the USB001 unit's 256-byte EEPROM, so anything written through it
    // is what the code under test reads back; every helper below goes through it.
    std::array<std::uint8_t, 256>& Eeprom() { return bench.printer.Unit("USB001").eeprom; }
    // Sets the three cells, 43, 62 and 63, that the maximum is taken from in the tables below.
    void SetInputs(std::uint8_t a43, std::uint8_t a62, std::uint8_t a63) {
        Eeprom()[43] = a43;
        Eeprom()[62] = a62;
        Eeprom()[63] = a63;
    }
    // The counter is stored low byte first across cells 12 and 13: low 0x10 with high 0x27 gives
    // 0x2710 = 10000.
    void SetCounter(std::uint8_t low, std::uint8_t high) {
        Eeprom()[12] = low;
        Eeprom()[13] = high;
    }
    // Collects the address byte of every ReadEeprom call in the log, failed calls included and in
    // call order, so a test can check both the read order and the read a failure stopped at.
    std::vector<int> Reads() const {
        std::vector<int> reads;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::ReadEeprom) reads.push_back(call.bytes.at(0));
        }
        return reads;
    }
    // Keeps only writes that returned kSuccess, as (address, value) pairs, so a reset cut short
    // lists just the writes that went through.
    Writes WritesMade() const {
        Writes writes;
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == Op::WriteEeprom && call.result == result::kSuccess) {
                writes.push_back({call.bytes.at(0), call.bytes.at(1)});
            }
        }
        return writes;
    }

    TestBench bench;
};

// ------------------------------------------------------------ the maximum

struct MaximumCase {
    const char* name;
    std::uint8_t a43, a62, a63;
    std::int32_t maximum;
};
// Lets gtest print a case by its name instead of dumping the raw struct bytes.
void PrintTo(const MaximumCase& c, std::ostream* os) { *os << c.name; }

class WasteInkMaximumOnOpening : public WasteInk, public ::testing::WithParamInterface<MaximumCase> {};

TEST_P(WasteInkMaximumOnOpening, IsReadFromTheThreeInputsAndHeldWithinItsLimits) {
    const MaximumCase& c = GetParam();
    SetInputs(c.a43, c.a62, c.a63);

    const WasteInkMaximumResult opened = ProCounterMaintePnlOpen(bench.context);

    EXPECT_EQ(opened.outcome, Outcome::Succeeded);
    EXPECT_EQ(opened.maximum, c.maximum);
    // The three inputs are read in the order 63, 43, 62, not by address.
    EXPECT_EQ(Reads(), (std::vector<int>{63, 43, 62}));
    // Opening the panel shows nothing in the memo.
    EXPECT_TRUE(bench.screen.CallsNamed("MemoReplace").empty());
}

// The lambda turns each case's name into the test name's suffix. Where a comment gives a sum, the
// expected maximum shows it being held: 46950 comes down to 46750 and 16500 goes up to 20000.
INSTANTIATE_TEST_SUITE_P(
    Table, WasteInkMaximumOnOpening,
    ::testing::Values(MaximumCase{"LastOfTheSteepPart", 50, 0, 0, 45000},
                      // 36750 + 10200 = 46950
                      MaximumCase{"HeldAtTheTop", 51, 0, 0, 46750},
                      // 20000 - 3500 = 16500
                      MaximumCase{"HeldAtTheBottom", 0, 0, 10, 20000},
                      // 36750 + 12000 - 2000 - 1400
                      MaximumCase{"EvaporationTakenOff", 60, 10, 4, 45350}),
    [](const auto& info) { return std::string(info.param.name); });

// Each round fails a different one of the three opening reads. ClearLog empties the call log
// between rounds, so Reads() counts only this round and must stop at exactly nth reads, the failed
// one being the last.
TEST_F(WasteInk, AFailedOpeningReadIsReportedAndGivesNoMaximum) {
    for (int nth : {1, 2, 3}) {
        SCOPED_TRACE(nth);
        bench.printer.ClearLog();
        bench.printer.FailCall(Op::ReadEeprom, nth, result::kLinkError);

        const WasteInkMaximumResult opened = ProCounterMaintePnlOpen(bench.context);

        EXPECT_EQ(opened.outcome, Outcome::Failed);
        EXPECT_EQ(opened.maximum, std::nullopt);
        EXPECT_EQ(Reads().size(), static_cast<std::size_t>(nth));
        EXPECT_EQ(bench.screen.MemoText(),
                  "Communication error occurred.\nRestart the printer and click the [Get Status] button.");
        EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    }
}

// ------------------------------------------------------------ Read

struct ReadCase {
    const char* name;
    std::uint8_t low, high;
    std::uint8_t a43, a62, a63;
    // Expected counter value, low + 256 * high.
    std::uint16_t counter;
    std::int32_t maximum;
    // Expected usage rate in whole percent.
    int rate;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class WasteInkRead : public WasteInk, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WasteInkRead, ShowsTheCounterAndItsRateRoundedUp) {
    const ReadCase& c = GetParam();
    SetCounter(c.low, c.high);
    SetInputs(c.a43, c.a62, c.a63);

    const WasteInkReadResult read = ProCounterCheckBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.counter, c.counter);
    EXPECT_EQ(read.maximum, c.maximum);
    EXPECT_EQ(read.rate, c.rate);
    // Both counter cells are read before the three inputs. The maximum is therefore taken from the
    // printer again on every Read, not kept from the opening.
    EXPECT_EQ(Reads(), (std::vector<int>{12, 13, 63, 43, 62}));
    // The first memo replacement is the busy text; the final memo text is the result.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    EXPECT_EQ(bench.screen.MemoText(), "Waste ink pad counter value = " + std::to_string(c.counter) +
                                           "\nWaste ink pad usage rate: " + std::to_string(c.rate) + "%");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // A successful Read starts the re-enable timer exactly once.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    // Read only reads; no write to the EEPROM may appear.
    EXPECT_TRUE(WritesMade().empty());
}

// Each counter is low + 256 * high, e.g. 0xD2, 0x04 gives 1234. The rate is counter * 100 divided
// by the maximum and rounded up whenever a remainder is left, e.g. 1234 * 100 / 46750 is 2 with
// remainder 29900, so 3.
INSTANTIATE_TEST_SUITE_P(
    Table, WasteInkRead,
    ::testing::Values(
        // 1000000 / 20000 leaves nothing over: no rounding up.
        ReadCase{"HalfOfTheLowestMaximum", 0x10, 0x27, 0, 0, 0, 10000, 20000, 50},
        ReadCase{"EmptyPad", 0, 0, 50, 0, 0, 0, 45000, 0},
        // 123400 / 46750 = 2 remainder 29900.
        ReadCase{"PartOfAPercentCountsWhole", 0xD2, 0x04, 51, 0, 0, 1234, 46750, 3},
        ReadCase{"OnePointIsOnePercent", 1, 0, 50, 0, 0, 1, 45000, 1},
        // A counter past the maximum goes on counting: 6553500 / 20000 = 327.675.
        ReadCase{"FullCounterOverTheMaximum", 0xFF, 0xFF, 0, 0, 0, 65535, 20000, 328}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's edit box is empty after a failed opening; the rate still comes
// from the maximum the printer holds.
TEST_F(WasteInk, ReadAfterAFailedOpeningTakesTheRateOfTheMaximumItReads) {
    // A counter of 10000 with all inputs zero gives a maximum of 20000, as in the
    // HalfOfTheLowestMaximum case.
    SetCounter(0x10, 0x27);
    SetInputs(0, 0, 0);
    // The first opening read fails, so the opening yields no maximum.
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
    ASSERT_EQ(ProCounterMaintePnlOpen(bench.context).maximum, std::nullopt);

    const WasteInkReadResult read = ProCounterCheckBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.rate, 50);
    EXPECT_EQ(bench.screen.MemoText(), "Waste ink pad counter value = 10000\nWaste ink pad usage rate: 50%");
}

// A maximum of zero or less gives nullopt rather than a division. No cap at 100 applies: 100 over
// a maximum of 1 gives 100 * 100 / 1 = 10000.
TEST(WasteInkUsageRate, IsNeverTakenOfAMaximumOfZeroOrLess) {
    EXPECT_EQ(WasteInkUsageRate(100, 0), std::nullopt);
    EXPECT_EQ(WasteInkUsageRate(0, 0), std::nullopt);
    EXPECT_EQ(WasteInkUsageRate(100, -20000), std::nullopt);
    EXPECT_EQ(WasteInkUsageRate(100, 1), 10000);
}

// The five reads come in the order 12, 13, 63, 43, 62. A counter value exists only once both
// counter cells were read, so only when nth > 2. A rate is never produced.
TEST_F(WasteInk, AFailedReadShowsNoValueAndStopsThere) {
    for (int nth = 1; nth <= 5; ++nth) {
        SCOPED_TRACE(nth);
        bench.printer.ClearLog();
        bench.printer.FailCall(Op::ReadEeprom, nth, result::kLinkError);

        const WasteInkReadResult read = ProCounterCheckBtnClick(bench.context);

        EXPECT_EQ(read.outcome, Outcome::Failed);
        EXPECT_EQ(read.rate, std::nullopt);
        EXPECT_EQ(read.counter.has_value(), nth > 2);
        EXPECT_EQ(Reads().size(), static_cast<std::size_t>(nth));
        EXPECT_EQ(bench.screen.MemoText(),
                  "Communication error occurred.\nRestart the printer and click the [Get Status] button.");
    }
}

// ------------------------------------------------------------ Reset

TEST_F(WasteInk, ResetZeroesTheFiveCellsInOrderAndTheNextOpeningShowsTheLowestMaximum) {
    // The counter is 0x3039 = 12345; the inputs are the EvaporationTakenOff ones, so the reset has
    // non-zero values to clear everywhere.
    SetCounter(0x39, 0x30);
    SetInputs(60, 10, 4);

    EXPECT_EQ(ProCounterClearBtnClick(bench.context), Outcome::Succeeded);

    // The counter's low and high cells are written first, then the inputs 43, 62 and 63, each set
    // to zero.
    EXPECT_EQ(WritesMade(), (Writes{{12, 0}, {13, 0}, {43, 0}, {62, 0}, {63, 0}}));
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Resetting now...");
    EXPECT_EQ(bench.screen.MemoText(), "The waste ink pad counter has been initialized properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::WasteInkCounter), "0");
    // With all three inputs zeroed, the next opening falls to 20000, the lowest maximum.
    EXPECT_EQ(ProCounterMaintePnlOpen(bench.context).maximum, 20000);
}

// Each round refills the five cells with 0x77, so any zero must come from this round. The nth
// write fails, so only the cells before it are zeroed: nth = 3 zeroes 12 and 13, and 43, 62 and 63
// keep 0x77.
TEST_F(WasteInk, AResetCutShortKeepsTheZerosWrittenAndFillsNoField) {
    const std::vector<int> cells = {12, 13, 43, 62, 63};
    for (int nth = 1; nth <= 5; ++nth) {
        SCOPED_TRACE(nth);
        for (int cell : cells) Eeprom()[static_cast<std::size_t>(cell)] = 0x77;
        bench.printer.ClearLog();
        bench.printer.FailCall(Op::WriteEeprom, nth, result::kLinkError);

        EXPECT_EQ(ProCounterClearBtnClick(bench.context), Outcome::Failed);

        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(Eeprom()[static_cast<std::size_t>(cells[i])], static_cast<int>(i) < nth - 1 ? 0 : 0x77)
                << "cell " << cells[i];
        }
        // A failed reset leaves the counter field on the adjusted screen unfilled.
        EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::WasteInkCounter), std::nullopt);
        EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    }
}

// Both only touch the EEPROM: paper out does not stop them.
TEST_F(WasteInk, ReadAndResetGoOnWhileThePrinterIsOutOfPaper) {
    SetCounter(0x10, 0x27);
    SetInputs(0, 0, 0);
    // Puts the printer in a paper-out error before both operations run.
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);

    EXPECT_EQ(ProCounterCheckBtnClick(bench.context).rate, 50);
    EXPECT_EQ(bench.screen.MemoText(), "Waste ink pad counter value = 10000\nWaste ink pad usage rate: 50%");
    EXPECT_EQ(ProCounterClearBtnClick(bench.context), Outcome::Succeeded);
    EXPECT_EQ(bench.screen.MemoText(), "The waste ink pad counter has been initialized properly.");
    EXPECT_EQ(Eeprom()[12], 0);
    EXPECT_EQ(Eeprom()[13], 0);
    // Each went on in the busy look without waiting for the printer.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Reading now...", "Waste ink pad counter value = ", "Resetting now...",
                                        "The waste ink pad counter has been initialized properly."}));
}

}  // namespace
}  // namespace dazeze
