// Top margin adjustment on the virtual printer with the recording screen:
// the gauge group's EEPROM write and keep frames, values refused before
// anything happens, a write cut short, the read with its display; the
// three-choice group's set frames, memo lines and read thresholds; the
// pattern and firmware version prints.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SentByHandlers.h"
#include "TestBench.h"
#include "adjust/DazezeTopMargin.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {
namespace {

using test::FactoryFramesSent;
using test::StatusInquiries;
using test::TestBench;
using vprinter::Model;
using vprinter::Op;
using Frames = std::vector<std::string>;

// EEPROM index where the tests expect the top margin value as one signed byte. −32 is kept as 0xE0
// (256 − 32 = 224) and 10 as 0x0A.
constexpr std::size_t kTopMarginCell = 87;

// Each test gets its own connected bench. Cell() returns a writable reference into USB001's
// EEPROM, so a test can preset the cell before a handler runs and check it afterwards.
class TopMargin : public ::testing::Test {
protected:
    TopMargin() { bench.Connect(); }
    std::uint8_t& Cell() { return bench.printer.Unit("USB001").eeprom[kTopMarginCell]; }

    TestBench bench;
};

// ------------------------------------------------------------ gauge group: Input

struct WriteCase {
    const char* name;
    Model model;
    const char* typed;
    int written;
    std::uint8_t stored;
    Frames frames;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// Not derived from the TopMargin fixture, because each row needs a bench built with its own model.
class TopMarginWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TopMarginWrite, SendsTheEepromWriteAndKeepFramesAndShowsTheValue) {
    const WriteCase& c = GetParam();
    // One port whose model comes from the row; the expected frames differ by model.
    TestBench bench(std::vector<vprinter::PortConfig>{{"USB001", c.model}});
    bench.Connect();

    const TopMarginWriteResult written = TopMarginInputValueBtnClick(bench.context, {c.typed});

    EXPECT_EQ(written.outcome, Outcome::Succeeded);
    EXPECT_EQ(written.written, c.written);
    EXPECT_EQ(FactoryFramesSent(bench.printer), c.frames);
    EXPECT_EQ(bench.printer.Unit("USB001").eeprom[kTopMarginCell], c.stored);
    // Exactly two memo replacements, in order: the progress text, then the success text.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Writing now...", "The top margin adjustment value has been written properly."}));
    // The adjusted item holds the written value as plain decimal text.
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::TopMargin), std::to_string(c.written));
}

// The first frame's last byte equals the stored byte (E0 for −32, 0A for 10). The M700 and M720
// rows differ in the sixth byte of both frames.
INSTANTIATE_TEST_SUITE_P(
    Table, TopMarginWrite,
    ::testing::Values(WriteCase{"MinusThirtyTwoM700", Model::M700, "-32", -32, 0xE0,
                                {"1B 7C 00 07 00 0C 52 42 BD 21 57 E0", "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      WriteCase{"TenM720", Model::M720, "10", 10, 0x0A,
                                {"1B 7C 00 07 00 0E 52 42 BD 21 57 0A", "1B 7C 00 05 00 0E 52 50 AF 28"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* typed;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Reuses the fixture's connected bench with the default model.
class TopMarginRefused : public TopMargin, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TopMarginRefused, ShowsTheRangeWithoutAnyBeginAndSendsNothing) {
    // Presets a value so the last check can show the refused click never wrote the cell.
    Cell() = 0x05;

    EXPECT_EQ(TopMarginInputValueBtnClick(bench.context, {GetParam().typed}).outcome, Outcome::Failed);

    // The message names the full signed byte range, −128 to 127, so the edges are one past each
    // end of a byte.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), std::vector<std::string>{"A range of input value is -128 to 127."});
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), "TopMarginInputEdit");
    // No status inquiry and no data packet: the typed text is refused before the printer is
    // contacted at all.
    EXPECT_EQ(StatusInquiries(bench.printer), 0);
    EXPECT_EQ(bench.printer.DataPackets().size(), 0u);
    EXPECT_EQ(Cell(), 0x05);
}

// 128 and −129 sit just outside the byte range; "top" fails to parse as an integer.
INSTANTIATE_TEST_SUITE_P(Cases, TopMarginRefused,
                         ::testing::Values(RefusedCase{"JustAbove", "128"}, RefusedCase{"JustBelow", "-129"},
                                           RefusedCase{"NoInteger", "top"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopMargin, AFailureBetweenTheTwoFramesLeavesTheFirstSentAndNoAdjustedItem) {
    // Only the second data channel call fails, so the first frame (the write) reaches the printer
    // and the second (the keep) is recorded as failed.
    bench.printer.FailCall(Op::SendDataChannel, 2, result::kLinkError);

    EXPECT_EQ(TopMarginInputValueBtnClick(bench.context, {"-32"}).outcome, Outcome::Failed);

    EXPECT_EQ(FactoryFramesSent(bench.printer),
              (Frames{"1B 7C 00 07 00 0C 52 42 BD 21 57 E0", "1B 7C 00 05 00 0C 52 50 AF 28 (failed)"}));
    // The cell already holds 0xE0 from the first frame; the failed second frame does not undo it.
    EXPECT_EQ(Cell(), 0xE0);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::TopMargin), std::nullopt);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
}

TEST_F(TopMargin, APrinterInAnErrorStateGetsNothing) {
    // Puts the virtual printer into an error state that the handlers report with the paper-out
    // text below.
    bench.printer.SetState(printer_state::kError, 6);

    const std::string paperOut = "Paper out error.\nClear the error and click the [Get Status] button.";
    // Covers all six handlers on this page: both write groups, both reads, and both prints. The
    // std::function wrapper lets one loop run handlers with different result types.
    const std::function<Outcome()> clicks[] = {
        [&] { return TopMarginInputValueBtnClick(bench.context, {"1"}).outcome; },
        [&] { return TopMarginInputBtnClick(bench.context, {"+"}).outcome; },
        [&] { return TopMarginCheckValueBtnClick(bench.context).outcome; },
        [&] { return TopMarginReadBtnClick(bench.context).outcome; },
        [&] { return TopMarginPrintBtnClick(bench.context); },
        [&] { return FirmCheckBtnClick(bench.context); },
    };
    for (const auto& click : clicks) {
        // Clearing first lets each comparison see only the text written by this click.
        bench.screen.MemoClear();
        EXPECT_EQ(click(), Outcome::Failed);
        EXPECT_EQ(bench.screen.MemoText(), paperOut);
    }

    EXPECT_EQ(FactoryFramesSent(bench.printer), Frames{});
    EXPECT_EQ(bench.printer.DataPackets().size(), 0u);
    // No handler read the EEPROM while the printer was in the error state.
    for (const auto& call : bench.printer.Calls()) EXPECT_NE(call.op, Op::ReadEeprom);
}

// ------------------------------------------------------------ both groups read the same cell

TEST_F(TopMargin, AStoredMinus32ShowsAsMinusInBothGroups) {
    // 0xE0 is −32 as a signed byte.
    Cell() = 0xE0;

    const TopMarginReadResult gauges = TopMarginCheckValueBtnClick(bench.context);
    EXPECT_EQ(gauges.outcome, Outcome::Succeeded);
    ASSERT_TRUE(gauges.shown.has_value());
    EXPECT_EQ(gauges.shown->value, -32);
    // Both distances shown in this file fit 0.03528 mm per step. 10 gives 0.3528. −32 gives
    // −1.12896, which rounds to −1.1290 at four places.
    EXPECT_EQ(gauges.shown->distance, "-1.1290 mm");
    EXPECT_EQ(bench.screen.MemoText(), "The top margin adjustment value has been read properly.");
    // Before the read, and once more for the success text.
    EXPECT_EQ(StatusInquiries(bench.printer), 2);

    // The three-choice group reads the same cell. −32 is below −20, so it maps to "-", while
    // `stored` still reports the exact −32.
    const TopMarginChoiceReadResult choice = TopMarginReadBtnClick(bench.context);
    EXPECT_EQ(choice.outcome, Outcome::Succeeded);
    ASSERT_TRUE(choice.choice.has_value());
    EXPECT_EQ(top_margin::kChoices[*choice.choice].item, "-");
    EXPECT_EQ(choice.stored, -32);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").back(), "The top margin adjustment value has been read properly.");
}

TEST_F(TopMargin, AFailedReadShowsNothing) {
    // Fails the first and second EEPROM reads, one for each of the two handlers called below.
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
    bench.printer.FailCall(Op::ReadEeprom, 2, result::kLinkError);

    EXPECT_EQ(TopMarginCheckValueBtnClick(bench.context).shown, std::nullopt);
    EXPECT_EQ(TopMarginReadBtnClick(bench.context).choice, std::nullopt);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
}

TEST(TopMarginSpinner, RecomputesTheGauges) {
    // A free function: it turns the typed text into the display without any bench or printer.
    const margin::Display shown = TopMarginInputUpDownClick("10");
    EXPECT_EQ(shown.distance, "0.3528 mm");
    EXPECT_EQ(shown.firstGauge, 53);
    EXPECT_EQ(shown.secondGauge, 47);
}

// ------------------------------------------------------------ three-choice group

struct ThresholdCase {
    const char* name;
    int stored;
    const char* item;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class TopMarginChoiceOf : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(TopMarginChoiceOf, FollowsTheThresholds) {
    // ChooseIndexOf maps a stored value to an index into kChoices, and the row names the item
    // expected at that index.
    EXPECT_EQ(top_margin::kChoices[top_margin::ChoiceIndexOf(GetParam().stored)].item, GetParam().item);
}

// Above 20 maps to "+", −20 through 20 maps to "0", and below −20 maps to "-". Rows sit on both
// sides of each boundary and at the two ends of the byte range.
INSTANTIATE_TEST_SUITE_P(
    Table, TopMarginChoiceOf,
    ::testing::Values(ThresholdCase{"HighEnd", 127, "+"}, ThresholdCase{"Plus40", 40, "+"},
                      ThresholdCase{"Plus21", 21, "+"}, ThresholdCase{"Plus20", 20, "0"}, ThresholdCase{"Zero", 0, "0"},
                      ThresholdCase{"Minus20", -20, "0"}, ThresholdCase{"Minus21", -21, "-"},
                      ThresholdCase{"Minus40", -40, "-"}, ThresholdCase{"LowEnd", -128, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

// `display` is the text both the result and the adjusted item carry; for a real choice it is the
// item in quotes.
struct ChoiceCase {
    const char* name;
    const char* choice;
    int value;
    std::uint8_t stored;
    const char* display;
    Frames frames;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class TopMarginChoiceWrite : public TopMargin, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TopMarginChoiceWrite, SetsTheChoicesValueAndNamesItInTheMemo) {
    const ChoiceCase& c = GetParam();
    // 0x11 matches no row's expected byte, so the final cell check proves the write happened.
    Cell() = 0x11;

    const TopMarginChoiceWriteResult written = TopMarginInputBtnClick(bench.context, {c.choice});

    EXPECT_EQ(written.outcome, Outcome::Succeeded);
    EXPECT_EQ(written.written, c.value);
    EXPECT_EQ(written.display, c.display);
    EXPECT_EQ(FactoryFramesSent(bench.printer), c.frames);
    EXPECT_EQ(Cell(), c.stored);
    // The memo is built as replace, append, append, so the middle line reads "As top margin data,
    // <display> has been written in EEPROM."
    const std::vector<test::FakeOperatorScreen::Call> expected = {
        {"MemoReplace", "Writing now..."},
        {"MemoReplace", "As top margin data, "},
        {"MemoAppend", c.display},
        {"MemoAppend", " has been written in EEPROM."},
        {"MemoReplace", "The top margin adjustment value has been written properly."},
    };
    std::vector<test::FakeOperatorScreen::Call> memo;
    // The screen records other calls too; only the memo replacements and appends are compared.
    for (const auto& call : bench.screen.Calls()) {
        if (call.name == "MemoReplace" || call.name == "MemoAppend") memo.push_back(call);
    }
    EXPECT_EQ(memo, expected);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::TopMargin), c.display);
}

// "-" writes −40 (0xD8 = 256 − 40), "0" writes 0, and "+" writes 40 (0x28). An empty choice writes
// 0 like "0" but displays "0000". The second frame matches the gauge group's M700 keep frame.
INSTANTIATE_TEST_SUITE_P(
    Table, TopMarginChoiceWrite,
    ::testing::Values(ChoiceCase{"Minus", "-", -40, 0xD8, "\"-\"",
                                 {"1B 7C 00 06 00 0C 52 07 F8 83 D8", "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      ChoiceCase{"Zero", "0", 0, 0x00, "\"0\"",
                                 {"1B 7C 00 06 00 0C 52 07 F8 83 00", "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      ChoiceCase{"Plus", "+", 40, 0x28, "\"+\"",
                                 {"1B 7C 00 06 00 0C 52 07 F8 83 28", "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      ChoiceCase{"NothingChosen", "", 0, 0x00, "0000",
                                 {"1B 7C 00 06 00 0C 52 07 F8 83 00", "1B 7C 00 05 00 0C 52 50 AF 28"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopMargin, AChoiceCutShortNamesNothing) {
    // As in the gauge group, only the second frame fails, so the value byte 0x28 has been sent.
    bench.printer.FailCall(Op::SendDataChannel, 2, result::kLinkError);

    const TopMarginChoiceWriteResult written = TopMarginInputBtnClick(bench.context, {"+"});

    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(written.display, "");
    EXPECT_EQ(FactoryFramesSent(bench.printer),
              (Frames{"1B 7C 00 06 00 0C 52 07 F8 83 28", "1B 7C 00 05 00 0C 52 50 AF 28 (failed)"}));
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::TopMargin), std::nullopt);
    // The memo lines naming the choice are never written when the sequence fails, and the result's
    // display stays empty.
    EXPECT_EQ(bench.screen.MemoText().find("As top margin data"), std::string::npos);
}

// ------------------------------------------------------------ prints

struct PrintCase {
    const char* name;
    // The handler under test, which returns an Outcome.
    Outcome (*click)(AdjustContext&);
    // The job on its own, run on a separate bench to record the bytes the button is expected to
    // send.
    ResultCode (*job)(AdjustContext&);
    const char* title;
    const char* completion;
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class TopMarginPrint : public TopMargin, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(TopMarginPrint, SendsTheButtonsJobAndSaysItIsDone) {
    const PrintCase& c = GetParam();
    // A second, independent bench, so the reference job's bytes never mix with those of the click.
    TestBench reference;
    reference.Connect();
    ASSERT_EQ(c.job(reference.context), result::kSuccess);

    EXPECT_EQ(c.click(bench.context), Outcome::Succeeded);

    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{c.title});
    // The click may send extra reset commands after the job while it waits for the page to end.
    // JobThenResets accepts those and nothing else.
    EXPECT_TRUE(test::JobThenResets(bench.SentBytes(), reference.SentBytes()));
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), (std::vector<std::string>{"Printing now...", c.completion}));
}

// The pattern print and the firmware check print, each paired with its approval title and
// completion text.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TopMarginPrint,
    ::testing::Values(PrintCase{"Pattern", TopMarginPrintBtnClick, TopMarginPrintButtonJob,
                                "Top margin adjustment pattern print",
                                "The top margin adjustment pattern print has been completed."},
                      PrintCase{"FirmwareVersion", FirmCheckBtnClick, FirmwareVersionPrintButtonJob,
                                "Firmware check print", "The Firmware check print has been completed."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze
