// First dot adjustment on the virtual printer with the recording screen: the
// set and keep frames of a write, values refused before anything happens, a
// write cut short between the two frames, a printer in an error state, the
// read with its display, the print and the paper feed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SentByHandlers.h"
#include "TestBench.h"
#include "adjust/DazezeFirstDot.h"
#include "print/DazezeAdjustPattern.h"

namespace dazeze {
namespace {

using test::FactoryFramesSent;
using test::StatusInquiries;
using test::TestBench;
using vprinter::Model;
using vprinter::Op;
using Frames = std::vector<std::string>;

constexpr std::size_t kFirstDotCell = 89;

// Fixture that connects a default bench before each test body, so every TEST_F starts with a
// connected "USB001" unit whose EEPROM it can seed and inspect.
class FirstDot : public ::testing::Test {
protected:
    FirstDot() { bench.Connect(); }
    // Returns a reference, so tests can assign to it to seed the cell before a call and read it
    // afterwards to check what was stored.
    std::uint8_t& Cell() { return bench.printer.Unit("USB001").eeprom[kFirstDotCell]; }

    TestBench bench;
};

// ------------------------------------------------------------ Input

struct WriteCase {
    // Used only for the test name and failure output, through PrintTo and the name generator.
    const char* name;
    Model model;
    // Text as typed into the input field, before any parsing.
    const char* typed;
    int written;
    // The byte expected in the cell, in two's complement: -32 becomes 0xE0, -128 becomes 0x80 and
    // 127 becomes 0x7F.
    std::uint8_t stored;
    // Expected frames in order: the set frame first, then the keep frame.
    Frames frames;
};
// Prints only the name, so gtest output shows the case name rather than the frame strings.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FirstDotWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FirstDotWrite, SendsSetAndKeepFramesAndShowsTheValue) {
    const WriteCase& c = GetParam();
    // Builds its own bench instead of using the fixture, because the printer model changes from
    // case to case.
    TestBench bench(std::vector<vprinter::PortConfig>{{"USB001", c.model}});
    bench.Connect();

    const FirstDotWriteResult written = LandMarginInputBtnClick(bench.context, {c.typed});

    EXPECT_EQ(written.outcome, Outcome::Succeeded);
    EXPECT_EQ(written.written, c.written);
    EXPECT_EQ(FactoryFramesSent(bench.printer), c.frames);
    EXPECT_EQ(bench.printer.Unit("USB001").eeprom[kFirstDotCell], c.stored);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Writing now...", "The first dot adjustment value has been written properly."}));
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::FirstDot), std::to_string(c.written));
}

// In every case the last byte of the set frame equals the stored byte. Only the M720 case differs
// from the others in the sixth byte of both frames.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstDotWrite,
    ::testing::Values(WriteCase{"MinusThirtyTwoM700", Model::M700, "-32", -32, 0xE0,
                                {"1B 7C 00 06 00 0C 52 06 F9 03 E0", "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      WriteCase{"LowEndM710", Model::M710, "-128", -128, 0x80,
                                {"1B 7C 00 06 00 0C 52 06 F9 03 80", "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      WriteCase{"HighEndM720", Model::M720, "127", 127, 0x7F,
                                {"1B 7C 00 06 00 0E 52 06 F9 03 7F", "1B 7C 00 05 00 0E 52 50 AF 28"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* typed;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter interface to the fixture, so refused cases get the connected bench and
// Cell().
class FirstDotRefused : public FirstDot, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FirstDotRefused, ShowsTheRangeWithoutAnyBeginAndSendsNothing) {
    // Seeds a known value, so the final check proves the refusal left the cell untouched.
    Cell() = 0x05;

    const FirstDotWriteResult written = LandMarginInputBtnClick(bench.context, {GetParam().typed});

    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), std::vector<std::string>{"A range of input value is -128 to 127."});
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), "LandMarginInputEdit");
    // No status inquiry and no data packet means the range check runs before the printer is
    // contacted at all.
    EXPECT_EQ(StatusInquiries(bench.printer), 0);
    EXPECT_EQ(bench.printer.DataPackets().size(), 0u);
    EXPECT_EQ(Cell(), 0x05);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::FirstDot), std::nullopt);
}

// Covers one value well out of range, the values just past each end of -128..127, non-numeric text
// and an empty field.
INSTANTIATE_TEST_SUITE_P(Cases, FirstDotRefused,
                         ::testing::Values(RefusedCase{"TwoHundred", "200"}, RefusedCase{"JustAbove", "128"},
                                           RefusedCase{"JustBelow", "-129"}, RefusedCase{"NoInteger", "x"},
                                           RefusedCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstDot, AFailureBetweenTheTwoFramesLeavesTheFirstSentAndNoAdjustedItem) {
    // Fails the second data-channel send. The expected frames show this is the keep frame, so the
    // set frame has already gone out.
    bench.printer.FailCall(Op::SendDataChannel, 2, result::kLinkError);

    const FirstDotWriteResult written = LandMarginInputBtnClick(bench.context, {"12"});

    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(written.written, std::nullopt);
    EXPECT_EQ(FactoryFramesSent(bench.printer),
              (Frames{"1B 7C 00 06 00 0C 52 06 F9 03 0C", "1B 7C 00 05 00 0C 52 50 AF 28 (failed)"}));
    EXPECT_EQ(Cell(), 12);  // the set went through and is not undone
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::FirstDot), std::nullopt);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

TEST_F(FirstDot, APrinterInAnErrorStateGetsNothing) {
    // Puts the printer in an error state. Both the input and print handlers then stop with the
    // same paper-out text, and no frame or packet is sent.
    bench.printer.SetState(printer_state::kError, 6);

    const std::string paperOut = "Paper out error.\nClear the error and click the [Get Status] button.";
    EXPECT_EQ(LandMarginInputBtnClick(bench.context, {"1"}).outcome, Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), paperOut);
    EXPECT_EQ(LandMarginPrintBtnClick(bench.context), Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), paperOut);

    EXPECT_EQ(FactoryFramesSent(bench.printer), Frames{});
    EXPECT_EQ(bench.printer.DataPackets().size(), 0u);
}

// ------------------------------------------------------------ Read

TEST_F(FirstDot, ReadShowsTheStoredValueWithItsGaugesAndDistance) {
    // Seeds the top of the range. At this value the first gauge is expected to be full and the
    // second empty.
    Cell() = 0x7F;

    const FirstDotReadResult read = LandMarginCheckBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    ASSERT_TRUE(read.shown.has_value());
    EXPECT_EQ(read.shown->value, 127);
    EXPECT_EQ(read.shown->firstGauge, 100);
    EXPECT_EQ(read.shown->secondGauge, 0);
    // The expected distances in this file fit value × 0.01764 mm, rounded to four places: 127
    // gives 2.2403, -128 gives -2.2579 and 126 gives 2.2226.
    EXPECT_EQ(read.shown->distance, "2.2403 mm");
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Reading now...", "The first dot adjustment value has been read properly."}));
    // Before the read, and once more for the success text.
    EXPECT_EQ(StatusInquiries(bench.printer), 2);
}

// A round trip on one bench: the byte the input handler stored must parse back as the same signed
// value.
TEST_F(FirstDot, ReadsBackWhatInputWrote) {
    ASSERT_EQ(LandMarginInputBtnClick(bench.context, {"-128"}).outcome, Outcome::Succeeded);
    const FirstDotReadResult read = LandMarginCheckBtnClick(bench.context);
    ASSERT_TRUE(read.shown.has_value());
    EXPECT_EQ(read.shown->value, -128);
    EXPECT_EQ(read.shown->distance, "-2.2579 mm");
}

TEST_F(FirstDot, AFailedReadShowsNoValue) {
    // Fails the first EEPROM read, so the read result carries no display and the memo reports a
    // communication error.
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);

    const FirstDotReadResult read = LandMarginCheckBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    EXPECT_EQ(read.shown, std::nullopt);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
}

// ------------------------------------------------------------ Print, spinner and paper feed

TEST_F(FirstDot, PrintSendsThePatternAndSaysItIsDone) {
    // A separate bench produces the reference bytes by calling FirstDotPattern directly.
    // JobThenResets then checks that the button sent that job followed by resets.
    TestBench reference;
    reference.Connect();
    ASSERT_EQ(FirstDotPattern(reference.context), result::kSuccess);

    EXPECT_EQ(LandMarginPrintBtnClick(bench.context), Outcome::Succeeded);

    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{"First dot pattern print"});
    EXPECT_TRUE(test::JobThenResets(bench.SentBytes(), reference.SentBytes()));
    EXPECT_EQ(bench.screen.MemoText(), "The first dot pattern print has been completed.");
}

// Needs no bench, since the spinner only recomputes the display from the text. One step down from
// 127 moves one unit from the first gauge to the second.
TEST(FirstDotSpinner, RecomputesTheGauges) {
    const margin::Display shown = LandMarginInputUpDownClick("126");
    EXPECT_EQ(shown.firstGauge, 99);
    EXPECT_EQ(shown.secondGauge, 1);
    EXPECT_EQ(shown.distance, "2.2226 mm");
}

TEST_F(FirstDot, PaperFeedSendsFiveLineFeedsAndNoText) {
    EXPECT_EQ(LandMarginFeedBtnClick(bench.context), Outcome::Succeeded);

    // Five CR LF pairs and nothing else, all in a single data packet. The memo stays empty.
    EXPECT_EQ(bench.SentBytes(), (std::vector<std::uint8_t>{0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A}));
    EXPECT_EQ(bench.printer.DataPackets().size(), 1u);
    EXPECT_EQ(bench.screen.MemoText(), "");
}

}  // namespace
}  // namespace dazeze
