// Head angular adjustment on the virtual printer with the recording screen:
// the three factory frames of a write with the model's command code, values
// refused after the progress text, a write cut short between two frames, a
// printer in an error state, the read, the print and the paper feed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SentByHandlers.h"
#include "TestBench.h"
#include "adjust/Dazezeheadangular.h"
#include "print/DazezeAdjustPattern.h"

namespace dazeze {
namespace {

using test::FactoryFramesSent;
using test::TestBench;
using vprinter::Model;
using vprinter::Op;
using Frames = std::vector<std::string>;

// Runs the head angular handlers against a TestBench, whose virtual printer logs every frame and
// EEPROM cell and whose recording screen logs every memo and focus call. The HeadAngular fixture
// connects the bench when it is built. Cell() gives direct access to EEPROM cell kHeadAngularCell
// of unit USB001, so a test can seed the stored value before a click and check it afterwards.
// Table tests cover successful writes for each model, refused input and a write that fails at each
// of its three frames. Plain tests cover the error state, the read, the print and the paper feed.
constexpr std::size_t kHeadAngularCell = 117;

class HeadAngular : public ::testing::Test {
protected:
    // Every fixture test starts connected. HeadAngularWrite builds its own bench instead, because
    // its model changes from case to case.
    HeadAngular() { bench.Connect(); }
    // Returns a reference, so assigning through it seeds the cell, and reading through it shows
    // what the handlers wrote.
    std::uint8_t& Cell() { return bench.printer.Unit("USB001").eeprom[kHeadAngularCell]; }

    TestBench bench;
};

// ------------------------------------------------------------ Input

struct WriteCase {
    const char* name;
    Model model;
    // The text put in the edit box, exactly as typed.
    const char* typed;
    // The integer expected in the result and, as decimal text, in the adjusted-item display.
    int written;
    // The byte expected in the EEPROM cell, in two's complement form, e.g. -3 is stored as 0xFD
    // and 3 as 0x03.
    std::uint8_t stored;
    // Expected factory frames in send order: set, write, keep. The last byte of the first two
    // frames equals stored. The keep frame carries no value.
    Frames frames;
};
// With this, gtest prints only the case name for a failing parameter, not a raw dump of the
// struct.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// A plain TestWithParam, not the HeadAngular fixture, because each case needs a printer of its own
// model.
class HeadAngularWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(HeadAngularWrite, SendsSetWriteAndKeepFramesAndShowsTheValue) {
    const WriteCase& c = GetParam();
    // A single USB001 port of the case's model, so the command-code byte of the frames follows the
    // model.
    TestBench bench(std::vector<vprinter::PortConfig>{{"USB001", c.model}});
    bench.Connect();

    const HeadAngularWriteResult written = HeadAngularInputBtnClick(bench.context, {c.typed});

    EXPECT_EQ(written.outcome, Outcome::Succeeded);
    EXPECT_EQ(written.written, c.written);
    EXPECT_EQ(FactoryFramesSent(bench.printer), c.frames);
    EXPECT_EQ(bench.printer.Unit("USB001").eeprom[kHeadAngularCell], c.stored);
    // Only the first MemoReplace is checked here. It must be the progress text; the final memo
    // text is checked on the next line.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace").front(), "Writing now...");
    EXPECT_EQ(bench.screen.MemoText(), "The head angular adjustment value has been written properly.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::HeadAngular), std::to_string(c.written));
}

// Each test is named after its case, e.g.
// Table/HeadAngularWrite.SendsSetWriteAndKeepFramesAndShowsTheValue/MinusThreeM700. The values -3,
// 0 and 3 are accepted here, while 4 and -4 are refused below.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadAngularWrite,
    ::testing::Values(WriteCase{"MinusThreeM700", Model::M700, "-3", -3, 0xFD,
                                {"1B 7C 00 06 00 0C 52 05 FA 82 FD", "1B 7C 00 07 00 0C 52 42 BD 21 75 FD",
                                 "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      WriteCase{"ThreeM710", Model::M710, "3", 3, 0x03,
                                {"1B 7C 00 06 00 0C 52 05 FA 82 03", "1B 7C 00 07 00 0C 52 42 BD 21 75 03",
                                 "1B 7C 00 05 00 0C 52 50 AF 28"}},
                      // The M720 answers to its own command code in byte 5.
                      WriteCase{"ZeroM720", Model::M720, "0", 0, 0x00,
                                {"1B 7C 00 06 00 0E 52 05 FA 82 00", "1B 7C 00 07 00 0E 52 42 BD 21 75 00",
                                 "1B 7C 00 05 00 0E 52 50 AF 28"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    // The edit box text that must be refused.
    const char* typed;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Combines the connected fixture with the parameter, so each refused case can use Cell().
class HeadAngularRefused : public HeadAngular, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HeadAngularRefused, SaysTheValueIsWrongAfterTheProgressTextAndSendsNothing) {
    Cell() = 0x02;

    const HeadAngularWriteResult written = HeadAngularInputBtnClick(bench.context, {GetParam().typed});

    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(written.written, std::nullopt);
    // Both entries must appear in this order: the refusal replaces the progress text rather than
    // taking its place.
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Writing now...", "Head angular value is wrong."}));
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    // After a refusal, focus returns to the edit box and the window is enabled again.
    EXPECT_EQ(bench.screen.FocusedControl(), "HeadAngularInputEdit");
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_EQ(FactoryFramesSent(bench.printer), Frames{});
    EXPECT_EQ(Cell(), 0x02);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::HeadAngular), std::nullopt);
}

// Four and MinusFour sit one step outside the -3 to 3 that the write table accepts.
INSTANTIATE_TEST_SUITE_P(Cases, HeadAngularRefused,
                         ::testing::Values(RefusedCase{"Four", "4"}, RefusedCase{"MinusFour", "-4"},
                                           RefusedCase{"NoInteger", "x"}, RefusedCase{"Empty", ""},
                                           // What text that is no integer counts as.
                                           RefusedCase{"Hundred", "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

// HeadAngularCheck alone shows nothing. It records its refusal in the context for the caller to
// report, and it leaves the output argument as it was.
TEST_F(HeadAngular, TheCheckLeavesItsRefusalForTheFailureReport) {
    // The sentinel 7 shows that a refused check does not touch value.
    int value = 7;
    EXPECT_EQ(HeadAngularCheck(bench.context, "4", value), result::kHeadAngularInvalid);
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.context.refusal->detail, 1);
    EXPECT_EQ(bench.context.refusal->text, "Head angular value is wrong.");
    EXPECT_EQ(bench.context.refusal->focus, "HeadAngularInputEdit");
}

struct CutShortCase {
    const char* name;
    // The 1-based number of the SendDataChannel call that fails: 1 is the set frame, 2 the write
    // frame, 3 the keep frame.
    int failingFrame;
    // Frames expected in the log. The log marks the failing frame "(failed)", and no frame after
    // it is sent.
    Frames frames;
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class HeadAngularCutShort : public HeadAngular, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(HeadAngularCutShort, StopsWithTheEarlierFramesSentAndNoAdjustedItem) {
    const CutShortCase& c = GetParam();
    // Makes the c.failingFrame-th data-channel send return kLinkError.
    bench.printer.FailCall(Op::SendDataChannel, c.failingFrame, result::kLinkError);

    // The value 2 makes each value-carrying frame end in 02.
    const HeadAngularWriteResult written = HeadAngularInputBtnClick(bench.context, {"2"});

    EXPECT_EQ(written.outcome, Outcome::Failed);
    EXPECT_EQ(written.written, std::nullopt);
    EXPECT_EQ(FactoryFramesSent(bench.printer), c.frames);
    EXPECT_EQ(bench.screen.AdjustedItem(AdjustedField::HeadAngular), std::nullopt);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
    // The memo must not also carry the success text once any frame has failed.
    EXPECT_EQ(bench.screen.MemoText().find("written properly"), std::string::npos);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// AtTheKeep shows that a write failing on its last frame still leaves no adjusted item, although
// its value frames went out.
INSTANTIATE_TEST_SUITE_P(
    BetweenFrames, HeadAngularCutShort,
    ::testing::Values(CutShortCase{"AtTheSet", 1, {"1B 7C 00 06 00 0C 52 05 FA 82 02 (failed)"}},
                      CutShortCase{"AtTheWrite", 2,
                                   {"1B 7C 00 06 00 0C 52 05 FA 82 02", "1B 7C 00 07 00 0C 52 42 BD 21 75 02 (failed)"}},
                      CutShortCase{"AtTheKeep", 3,
                                   {"1B 7C 00 06 00 0C 52 05 FA 82 02", "1B 7C 00 07 00 0C 52 42 BD 21 75 02",
                                    "1B 7C 00 05 00 0C 52 50 AF 28 (failed)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadAngular, APrinterInAnErrorStateGetsNothing) {
    // An error state with detail 6, which the screen reports as the paper-out text below.
    bench.printer.SetState(printer_state::kError, 6);

    const std::string paperOut = "Paper out error.\nClear the error and click the [Get Status] button.";
    // The input click is refused before any frame is built.
    EXPECT_EQ(HeadAngularInputBtnClick(bench.context, {"1"}).outcome, Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), paperOut);
    // The print click is refused in the same state and leaves the same memo.
    EXPECT_EQ(HeadAngularPrintBtnClick(bench.context), Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), paperOut);

    EXPECT_EQ(FactoryFramesSent(bench.printer), Frames{});
    // Zero data packets: neither click reached the printer's data channel.
    EXPECT_EQ(bench.printer.DataPackets().size(), 0u);
}

// ------------------------------------------------------------ Read

TEST_F(HeadAngular, ReadShowsTheStoredSignedValue) {
    // 0xFE read as a signed byte is -2.
    Cell() = 0xFE;

    const HeadAngularReadResult read = HeadAngularReadBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_EQ(read.value, -2);
    // The read repaints the screen at least once, so the progress text is drawn before the printer
    // is queried.
    EXPECT_FALSE(bench.screen.CallsNamed("Repaint").empty());
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Reading now...", "The head angular adjustment value has been read properly."}));
    // The read starts the re-enable timer exactly once.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    // No wait after a read alone.
    EXPECT_EQ(test::StatusInquiries(bench.printer), 1);
}

TEST_F(HeadAngular, ReadsBackWhatInputWrote) {
    // Writes -1 through the input path, so the read below must decode the stored byte 0xFF back to
    // -1.
    ASSERT_EQ(HeadAngularInputBtnClick(bench.context, {"-1"}).outcome, Outcome::Succeeded);
    EXPECT_EQ(HeadAngularReadBtnClick(bench.context).value, -1);
}

TEST_F(HeadAngular, AFailedReadIsReportedWithoutAValue) {
    // The first EEPROM read fails.
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);

    const HeadAngularReadResult read = HeadAngularReadBtnClick(bench.context);

    EXPECT_EQ(read.outcome, Outcome::Failed);
    // A failed read reports no value at all, not a default 0.
    EXPECT_EQ(read.value, std::nullopt);
    EXPECT_NE(bench.screen.MemoText().find("Communication error occurred."), std::string::npos);
}

// ------------------------------------------------------------ Print and paper feed

TEST_F(HeadAngular, PrintSendsThePrintButtonsJobAndSaysItIsDone) {
    // A second bench runs HeadAngularPrintButtonJob alone and gives the job bytes that the click
    // is compared with.
    TestBench reference;
    reference.Connect();
    ASSERT_EQ(HeadAngularPrintButtonJob(reference.context), result::kSuccess);

    EXPECT_EQ(HeadAngularPrintBtnClick(bench.context), Outcome::Succeeded);

    // The print asks the screen for approval once, with the pattern's title, before sending.
    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{"Head angular pattern print"});
    // The click's bytes are compared with the reference job through test::JobThenResets.
    EXPECT_TRUE(test::JobThenResets(bench.SentBytes(), reference.SentBytes()));
    EXPECT_EQ(bench.screen.MemoText(), "The head angular pattern print has been completed.");
}

TEST_F(HeadAngular, PaperFeedSendsTwentyLineFeedsAndNoText) {
    EXPECT_EQ(HeadAngularPaperFeedBtnClick(bench.context), Outcome::Succeeded);

    std::vector<std::uint8_t> lineFeeds;
    // Twenty CR LF pairs: 40 bytes, all in the single data packet checked below.
    for (int i = 0; i < 20; ++i) lineFeeds.insert(lineFeeds.end(), {0x0D, 0x0A});
    EXPECT_EQ(bench.SentBytes(), lineFeeds);
    EXPECT_EQ(bench.printer.DataPackets().size(), 1u);
    // The paper feed leaves the memo empty.
    EXPECT_EQ(bench.screen.MemoText(), "");
}

}  // namespace
}  // namespace dazeze
