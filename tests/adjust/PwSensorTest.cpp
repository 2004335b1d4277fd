// PW sensor adjustment on the virtual printer: the offsets accepted per edge
// and the exact factory frames that write them, the refusals with each
// edge's own range, the order of writes and of the adjusted-items fields, a
// write cut short, the stored offsets read back, and the pattern print.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestBench.h"
#include "adjust/DazezePwSensor.h"
#include "print/SendLog.h"

namespace dazeze {
namespace {

using pw_sensor::Edge;
using test::Bytes;
using test::TestBench;
using vprinter::Op;

// The factory EEPROM write (0x42/0x21) of an M700 frame, and the command
// that has the printer store what was written (0x50/0x28).
Bytes WriteFrame(std::uint8_t address, std::uint8_t value) {
    // Only the last two bytes vary between frames, so comparing the frames sent checks exactly
    // which cell got which value.
    return {0x1B, 0x7C, 0x00, 0x07, 0x00, 0x0C, 0x52, 0x42, 0xBD, 0x21, address, value};
}
const Bytes kStoreFrame = {0x1B, 0x7C, 0x00, 0x05, 0x00, 0x0C, 0x52, 0x50, 0xAF, 0x28};

// Each edge owns two cells that receive the same byte: Right 112 and 206, Top 113 and 207, Left
// 114 and 208, Bottom 115 and 209.
constexpr int kSensorCells[] = {112, 113, 114, 115, 206, 207, 208, 209};
// No accepted offset in these tests produces 0x11, so a cell still holding it was not written. The
// zeros left by the print test also differ from it.
constexpr std::uint8_t kBefore = 0x11;

// Each row given is ticked with its text. An edge not named keeps what PwSensorInput gives it by
// default, and a test can set it afterwards by index, ticked or not.
PwSensorInput Ticked(std::initializer_list<std::pair<Edge, const char*>> rows) {
    PwSensorInput input;
    for (const auto& [edge, text] : rows) input[edge] = {true, text};
    return input;
}

class PwSensor : public ::testing::Test {
protected:
    // Connecting in the constructor starts every test with a connected printer and all eight
    // sensor cells at kBefore.
    PwSensor() {
        bench.Connect();
        for (const int address : kSensorCells) Cell(address) = kBefore;
    }

    // Returns a reference into the unit's memory, so tests use it both to seed cells and to
    // inspect them after a click.
    std::uint8_t& Cell(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    // Every data-channel packet the printer accepted, as sent.
    std::vector<Bytes> Sent() const {
        // Failed sends are left out, so in the cut-short tests the count equals the number of
        // cells that took a byte.
        std::vector<Bytes> sent;
        for (const auto& call : test::SendCalls(bench.printer)) {
            if (call.result == result::kSuccess) sent.push_back(call.bytes);
        }
        return sent;
    }
    // The adjusted-items fields filled, in order, as "control=text".
    std::vector<std::string> Adjusted() const { return bench.screen.CallsNamed("ShowAdjustedItem"); }

    TestBench bench;
};

// ------------------------------------------------------------ accepted offsets

struct AcceptCase {
    const char* name;
    Edge edge;
    const char* text;
    std::uint8_t first;
    std::uint8_t second;
    // The byte both cells receive is the offset times 4 for Right and Left, or times 6 for Top and
    // Bottom, as a signed byte. For example, 19 * 4 = 76 = 0x4C and -10 * 6 = -60 = 0xC4.
    std::uint8_t stored;
    const char* adjusted;  // the adjusted-items field and what it shows
};
// gtest uses this overload to print a parameter in failure messages, so only the case name
// appears.
void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }

class PwSensorAccepts : public PwSensor, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(PwSensorAccepts, WritesBothCellsThenHasThePrinterStoreThem) {
    const AcceptCase& c = GetParam();

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{c.edge, c.text}})), Outcome::Succeeded);

    // The edge's two writes come first and the store frame last, in exactly this order.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{WriteFrame(c.first, c.stored), WriteFrame(c.second, c.stored), kStoreFrame}));
    EXPECT_EQ(Cell(c.first), c.stored);
    EXPECT_EQ(Cell(c.second), c.stored);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The PW sensor adjustment value has been written properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    // One adjusted-items field per ticked row, one field per edge: ShowPWHMXUPnl for Right,
    // ShowPWHMXDPnl for Left, ShowPWHMYUPnl for Top, ShowPWHMYDPnl for Bottom.
    EXPECT_EQ(Adjusted(), std::vector<std::string>{c.adjusted});
}

// The values sit on each edge's bounds, -8 and 19 for Right and Left and -10 and 10 for Top and
// Bottom, together with small cases such as -1 * 6 = -6 = 0xFA and 7 * 6 = 42 = 0x2A.
INSTANTIATE_TEST_SUITE_P(
    Edges, PwSensorAccepts,
    ::testing::Values(AcceptCase{"RightHighest", Edge::Right, "19", 112, 206, 0x4C, "ShowPWHMXUPnl=19"},
                      AcceptCase{"RightLowest", Edge::Right, "-8", 112, 206, 0xE0, "ShowPWHMXUPnl=-8"},
                      AcceptCase{"LeftLowest", Edge::Left, "-8", 114, 208, 0xE0, "ShowPWHMXDPnl=-8"},
                      AcceptCase{"LeftZero", Edge::Left, "0", 114, 208, 0x00, "ShowPWHMXDPnl=0"},
                      AcceptCase{"TopHighest", Edge::Top, "10", 113, 207, 0x3C, "ShowPWHMYUPnl=10"},
                      AcceptCase{"TopMinusOne", Edge::Top, "-1", 113, 207, 0xFA, "ShowPWHMYUPnl=-1"},
                      AcceptCase{"BottomLowest", Edge::Bottom, "-10", 115, 209, 0xC4, "ShowPWHMYDPnl=-10"},
                      // The field shows the number written, not the spelling typed.
                      AcceptCase{"BottomWithSignAndBlank", Edge::Bottom, " +7", 115, 209, 0x2A, "ShowPWHMYDPnl=7"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ refused offsets

struct RefuseCase {
    const char* name;
    Edge edge;
    const char* text;
    // The detail the unit's refusal carries: 1 for Right, 2 for Left, 3 for Top and 4 for Bottom
    // in every case of this table.
    std::uint16_t detail;
    const char* focus;
    const char* memo;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class PwSensorRefuses : public PwSensor, public ::testing::WithParamInterface<RefuseCase> {};

TEST_P(PwSensorRefuses, WithTheEdgesOwnRangeAndWritesNothing) {
    const RefuseCase& c = GetParam();
    // The failure report shows the refusal the unit left: its detail is
    // seen while the report puts the focus on the row.
    std::vector<std::uint16_t> detailsWhenFocused;
    // The hook runs on each screen call, so it captures context.refusal at the moment of focusing,
    // before the refusal is cleared.
    bench.screen.onCall = [&](const test::FakeOperatorScreen::Call& call) {
        if (call.name == "FocusControl" && bench.context.refusal) {
            detailsWhenFocused.push_back(bench.context.refusal->detail);
        }
    };

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{c.edge, c.text}})), Outcome::Failed);

    EXPECT_EQ(detailsWhenFocused, std::vector<std::uint16_t>{c.detail});
    EXPECT_FALSE(bench.context.refusal.has_value());  // shown once, then let go

    // A refused single row sends nothing and leaves all eight cells at kBefore. The window stays
    // enabled and no adjusted item is shown.
    EXPECT_TRUE(Sent().empty());
    for (const int address : kSensorCells) EXPECT_EQ(Cell(address), kBefore) << address;
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), c.focus);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_TRUE(Adjusted().empty());
}

// Right and Left share the wide range and Top and Bottom the narrow one. The memo quotes the range
// of the refused edge.
constexpr const char* kWideRange = "A range of input value is -8 to 19.";
constexpr const char* kNarrowRange = "A range of input value is -10 to 10.";

// Each edge is refused just past its own range, for letters or empty text, and for values too
// large for a byte or an int. Every case keeps that edge's detail and focus.
INSTANTIATE_TEST_SUITE_P(
    Edges, PwSensorRefuses,
    ::testing::Values(
        RefuseCase{"RightAboveNineteen", Edge::Right, "20", 1, "PWSensorHMXUEdit", kWideRange},
        RefuseCase{"LeftBelowMinusEight", Edge::Left, "-9", 2, "PWSensorHMXDEdit", kWideRange},
        RefuseCase{"TopAboveTen", Edge::Top, "11", 3, "PWSensorHMYUEdit", kNarrowRange},
        RefuseCase{"BottomBelowMinusTen", Edge::Bottom, "-11", 4, "PWSensorHMYDEdit", kNarrowRange},
        // Text that is no number counts as 50, which no edge takes.
        RefuseCase{"RightLetters", Edge::Right, "ab", 1, "PWSensorHMXUEdit", kWideRange},
        RefuseCase{"LeftLetters", Edge::Left, "ab", 2, "PWSensorHMXDEdit", kWideRange},
        RefuseCase{"TopLetters", Edge::Top, "ab", 3, "PWSensorHMYUEdit", kNarrowRange},
        RefuseCase{"BottomLetters", Edge::Bottom, "ab", 4, "PWSensorHMYDEdit", kNarrowRange},
        RefuseCase{"TopEmpty", Edge::Top, "", 3, "PWSensorHMYUEdit", kNarrowRange},
        // Cut to a byte, these would pass as 4 and 10.
        RefuseCase{"RightTwoHundredSixty", Edge::Right, "260", 1, "PWSensorHMXUEdit", kWideRange},
        RefuseCase{"TopMinusTwoHundredFortySix", Edge::Top, "-246", 3, "PWSensorHMYUEdit", kNarrowRange},
        RefuseCase{"LeftBeyondAnyInt", Edge::Left, "99999999999999999999", 2, "PWSensorHMXDEdit", kWideRange},
        RefuseCase{"BottomBelowAnyInt", Edge::Bottom, "-4294967296", 4, "PWSensorHMYDEdit", kNarrowRange}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ several rows

TEST_F(PwSensor, TopAndLeftAreWrittenLeftFirstThenStored) {
    // Top is listed first, yet Left's cells are written first, while the adjusted fields show Top
    // before Left.
    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Top, "10"}, {Edge::Left, "-8"}})),
              Outcome::Succeeded);

    EXPECT_EQ(Sent(), (std::vector<Bytes>{WriteFrame(114, 0xE0), WriteFrame(208, 0xE0), WriteFrame(113, 0x3C),
                                          WriteFrame(207, 0x3C), kStoreFrame}));
    EXPECT_EQ(Adjusted(), (std::vector<std::string>{"ShowPWHMYUPnl=10", "ShowPWHMXDPnl=-8"}));
}

TEST_F(PwSensor, AllFourGoRightLeftBottomTopAndShowTopBottomRightLeft) {
    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Right, "1"}, {Edge::Left, "2"},
                                                           {Edge::Top, "3"}, {Edge::Bottom, "4"}})),
              Outcome::Succeeded);

    // The values are Right 1 * 4 = 4, Left 2 * 4 = 8, Bottom 4 * 6 = 24 and Top 3 * 6 = 18, and a
    // single store frame follows all eight writes.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{WriteFrame(112, 4), WriteFrame(206, 4), WriteFrame(114, 8),
                                          WriteFrame(208, 8), WriteFrame(115, 24), WriteFrame(209, 24),
                                          WriteFrame(113, 18), WriteFrame(207, 18), kStoreFrame}));
    EXPECT_EQ(Adjusted(), (std::vector<std::string>{"ShowPWHMYUPnl=3", "ShowPWHMYDPnl=4", "ShowPWHMXUPnl=1",
                                                    "ShowPWHMXDPnl=2"}));
}

TEST_F(PwSensor, AnUntickedRowIsNotWrittenWhateverItsEditHolds) {
    PwSensorInput input = Ticked({{Edge::Right, "3"}});
    // Top is unticked with text that would be refused, and the click still succeeds, so unticked
    // rows are not checked.
    input[Edge::Top] = {false, "ab"};

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, input), Outcome::Succeeded);

    EXPECT_EQ(Sent(), (std::vector<Bytes>{WriteFrame(112, 12), WriteFrame(206, 12), kStoreFrame}));
}

// Bottom is refused after Right and Left went in: those stay written, Top
// (valid, but after Bottom) is not written, and nothing is stored.
TEST_F(PwSensor, ARefusalPartWayKeepsTheEarlierRowsAndStoresNothing) {
    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Right, "5"}, {Edge::Left, "6"},
                                                           {Edge::Bottom, "11"}, {Edge::Top, "2"}})),
              Outcome::Failed);

    // Right 5 * 4 = 20 and Left 6 * 4 = 24 are sent before Bottom's 11 is refused, and no store
    // frame follows.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{WriteFrame(112, 20), WriteFrame(206, 20), WriteFrame(114, 24),
                                          WriteFrame(208, 24)}));
    EXPECT_EQ(Cell(115), kBefore);
    EXPECT_EQ(Cell(113), kBefore);
    EXPECT_EQ(bench.screen.MemoText(), kNarrowRange);
    EXPECT_EQ(bench.screen.FocusedControl(), "PWSensorHMYDEdit");
    // No adjusted field is filled, not even for the rows that were written.
    EXPECT_TRUE(Adjusted().empty());
}

TEST_F(PwSensor, NothingTickedAsksForAnItemAndTalksToNoPrinter) {
    PwSensorInput input;
    input[Edge::Right] = {false, "5"};

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, input), Outcome::Failed);

    // The search for a ticked row comes before any printer call, so the call log stays empty.
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), std::vector<std::string>{"Please select item."});
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
}

// ------------------------------------------------------------ failures

struct CutShortCase {
    const char* name;
    int failingSend;            // the nth data-channel send fails
    std::vector<int> written;   // cells that took the new byte
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class PwSensorCutShort : public PwSensor, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(PwSensorCutShort, StopsAtTheFailureAndShowsNoSuccess) {
    const CutShortCase& c = GetParam();
    // Only the nth data-channel send fails. Sends 1 to 4 are the two cells of Right and then of
    // Left, and send 5 is the store frame.
    bench.printer.FailCall(Op::SendDataChannel, c.failingSend, result::kLinkError);

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Right, "1"}, {Edge::Left, "1"}})), Outcome::Failed);

    for (const int address : kSensorCells) {
        const bool written = std::find(c.written.begin(), c.written.end(), address) != c.written.end();
        // Both ticked offsets are 1, so a written cell holds 1 * 4 = 4.
        EXPECT_EQ(Cell(address), written ? 4 : kBefore) << address;
    }
    EXPECT_EQ(Sent().size(), c.written.size());
    EXPECT_TRUE(bench.screen.MemoText().starts_with("Communication error occurred.")) << bench.screen.MemoText();
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Adjusted().empty());
}

INSTANTIATE_TEST_SUITE_P(Sends, PwSensorCutShort,
                         ::testing::Values(CutShortCase{"FirstCellOfRight", 1, {}},
                                           CutShortCase{"SecondCellOfRight", 2, {112}},
                                           CutShortCase{"FirstCellOfLeft", 3, {112, 206}},
                                           CutShortCase{"TheStoreCommand", 5, {112, 206, 114, 208}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The status inquiry of the wait after the store command fails: the
// offsets are in the printer all the same, so the column shows them under
// the failure report.
TEST_F(PwSensor, AFailedWaitAfterStoringStillShowsTheWrittenOffsets) {
    // The first status inquiry passes, so the writes and the store frame go out; only the second
    // inquiry fails.
    bench.printer.FailCall(Op::InquireStatus, 2, result::kLinkError);

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Right, "2"}})), Outcome::Failed);

    EXPECT_EQ(Sent(), (std::vector<Bytes>{WriteFrame(112, 8), WriteFrame(206, 8), kStoreFrame}));
    EXPECT_TRUE(bench.screen.MemoText().starts_with("Communication error occurred.")) << bench.screen.MemoText();
    EXPECT_EQ(Adjusted(), std::vector<std::string>{"ShowPWHMXUPnl=2"});
}

TEST_F(PwSensor, APrinterInAnErrorStateIsNotWritten) {
    // With this error in the status, the button stops before any data-channel send.
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);

    EXPECT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Right, "1"}})), Outcome::Failed);

    EXPECT_TRUE(test::SendCalls(bench.printer).empty());
    EXPECT_EQ(Cell(112), kBefore);
    EXPECT_TRUE(bench.screen.MemoText().starts_with("Paper out error.")) << bench.screen.MemoText();
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// ------------------------------------------------------------ reading

struct ReadCase {
    const char* name;
    // Each byte is a signed stored value. The read divides it by 4 for Right and Left and by 6 for
    // Top and Bottom.
    std::uint8_t at112, at114, at113, at115;  // Right, Left, Top, Bottom
    int right, left, top, bottom;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PwSensorReads : public PwSensor, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PwSensorReads, TheStoredBytesDividedByTheScaleTowardZero) {
    const ReadCase& c = GetParam();
    Cell(112) = c.at112;
    Cell(114) = c.at114;
    Cell(113) = c.at113;
    Cell(115) = c.at115;

    const PwSensorReadResult read = PWSensorCheckBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    ASSERT_TRUE(read.offsets.has_value());
    EXPECT_EQ((*read.offsets)[Edge::Right], c.right);
    EXPECT_EQ((*read.offsets)[Edge::Left], c.left);
    EXPECT_EQ((*read.offsets)[Edge::Top], c.top);
    EXPECT_EQ((*read.offsets)[Edge::Bottom], c.bottom);
    std::vector<int> reads;
    for (const auto& call : bench.printer.Calls()) {
        if (call.op == Op::ReadEeprom) reads.push_back(call.bytes.at(0));
    }
    // Cells are read in the order Right, Left, Top, Bottom, and only the first cell of each edge
    // is read.
    EXPECT_EQ(reads, (std::vector<int>{112, 114, 113, 115}));
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Reading now...");
    EXPECT_EQ(bench.screen.MemoText(), "The PW sensor adjustment value has been read properly.");
}

INSTANTIATE_TEST_SUITE_P(
    StoredBytes, PwSensorReads,
    ::testing::Values(ReadCase{"Extremes", 0x4C, 0xE0, 0x3C, 0xC4, 19, -8, 10, -10},
                      // -1 / 6 and -7 / 6 truncate toward zero; so do -3 / 4 and 7 / 4.
                      ReadCase{"NotMultiples", 0xFD, 0x07, 0xFF, 0xF9, 0, 1, 0, -1},
                      ReadCase{"BeyondTheRanges", 0x7F, 0x80, 0x7F, 0x80, 31, -32, 21, -21}),
    [](const auto& info) { return std::string(info.param.name); });

// Round trip: -8 * 4 = -32 is stored as 0xE0, and reading 0xE0 as -32 gives -32 / 4 = -8 again.
TEST_F(PwSensor, LeftMinusEightReadsBackAsWritten) {
    ASSERT_EQ(PWSensorInputBtnClick(bench.context, Ticked({{Edge::Left, "-8"}})), Outcome::Succeeded);
    EXPECT_EQ(Cell(114), 0xE0);
    EXPECT_EQ(Cell(208), 0xE0);

    const PwSensorReadResult read = PWSensorCheckBtnClick(bench.context);

    ASSERT_TRUE(read.offsets.has_value());
    EXPECT_EQ((*read.offsets)[Edge::Left], -8);
}

TEST_F(PwSensor, AFailedReadStopsAndGivesNoOffsets) {
    // The third read is Top's cell 113. Exactly three reads show that nothing more is read after
    // the failure, and no partial offsets are returned.
    bench.printer.FailCall(Op::ReadEeprom, 3, result::kLinkError);

    const PwSensorReadResult read = PWSensorCheckBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    EXPECT_FALSE(read.offsets.has_value());
    int reads = 0;
    for (const auto& call : bench.printer.Calls()) reads += call.op == Op::ReadEeprom;
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(bench.screen.MemoText().starts_with("Communication error occurred.")) << bench.screen.MemoText();
}

TEST_F(PwSensor, ReadStopsForAPrinterInAnErrorState) {
    // The status check stops the read before any EEPROM access.
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);

    EXPECT_EQ(PWSensorCheckBtnClick(bench.context).outcome, Outcome::Failed);

    for (const auto& call : bench.printer.Calls()) EXPECT_NE(call.op, Op::ReadEeprom);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// ------------------------------------------------------------ printing

TEST_F(PwSensor, PrintRunsThePatternWhichClearsTheStoredOffsets) {
    // The print is approved once under the pattern's name, and afterwards all eight sensor cells
    // hold 0 instead of kBefore.
    EXPECT_EQ(PWSensorPrintBtnClick(bench.context), Outcome::Succeeded);

    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{"PW sensor adjustment pattern print"});
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Printing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The PW sensor adjustment pattern print has been completed.");
    for (const int address : kSensorCells) EXPECT_EQ(Cell(address), 0) << address;
    // The printer's stream must finish with no stream errors recorded.
    EXPECT_TRUE(bench.printer.FinishStream());
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
}

}  // namespace
}  // namespace dazeze
