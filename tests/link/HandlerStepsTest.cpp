// The print buttons' common shape: the approval asked first, progress text,
// job, completion text, and where each kind of failure ends it.

#include <gtest/gtest.h>

#include <algorithm>

#include "TestBench.h"
#include "link/CommandBuffer.h"
#include "link/DazezeStatusControl.h"
#include "link/HandlerSteps.h"

namespace dazeze {
namespace {

// Checks that a print handler asks for approval first, then shows blue progress text, runs its job
// and ends with completion text, and checks where each failure stops that sequence.
// RunPrintHandler gets a bench context, a job callback and the completion text; the test bench's
// fake printer and recording screen supply the printer state and record what was shown. A printer
// error or the before-ink-charge state ends the handler before the job runs. A failing job result,
// or an error that appears during the job, replaces the completion text. The paper feed handler is
// also checked: it has no status step and shows only failures.
constexpr std::string_view kDone = "The nozzle check pattern print has been completed.";

// One row of the parameterised print handler test: the printer state and error set before the run,
// the result the job returns, whether the job is expected to run, and the expected outcome, memo
// text and colour.
struct HandlerCase {
    const char* name;
    std::uint8_t printerState;
    std::uint8_t printerError;
    ResultCode jobResult;
    bool jobRuns;
    Outcome outcome;
    std::string memo;
    MemoColor color;
};
// Gtest uses this overload to print a failing case by its name instead of dumping its fields as
// bytes.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class PrintHandler : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(PrintHandler, RunsTheJobBetweenItsTexts) {
    const HandlerCase& c = GetParam();
    test::TestBench bench;
    bench.Connect();
    bench.printer.SetState(c.printerState, c.printerError);
    int runs = 0;
    // The job lambda counts its runs and checks the screen from inside, so the progress text is
    // proven to be on screen while the job runs, not merely at some point.
    const Outcome outcome = RunPrintHandler(
        bench.context,
        [&](AdjustContext&) {
            ++runs;
            // The job starts while "Printing now..." is shown in blue.
            EXPECT_EQ(bench.screen.MemoText(), kPrintingNow);
            EXPECT_EQ(bench.screen.Color(), MemoColor::Blue);
            return c.jobResult;
        },
        kDone);
    EXPECT_EQ(outcome, c.outcome);
    // Cases stopped by the status step must not call the job at all, so the count must be exactly
    // 0; completed or failed jobs must have run exactly once.
    EXPECT_EQ(runs, c.jobRuns ? 1 : 0);
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    EXPECT_EQ(bench.screen.Color(), c.color);
    // Each ending must leave the window usable again, either at once or through a started
    // re-enable timer.
    EXPECT_TRUE(bench.screen.WindowEnabled() || bench.screen.ReenableTimerStarts() > 0);
}

// Error 6 gives the paper-out text with the Get Status hint; the before-ink-charge state gives
// "Fatal error." with error 0; a job returning kFileOpen runs and then reports "Cannot file
// open.", all in red.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintHandler,
    ::testing::Values(
        HandlerCase{"Completes", printer_state::kReady, 0, result::kSuccess, true, Outcome::Succeeded,
                    std::string(kDone), MemoColor::Black},
        HandlerCase{"APrinterErrorStopsBeforeTheJob", printer_state::kError, 6, result::kSuccess, false,
                    Outcome::Failed, "Paper out error.\nClear the error and click the [Get Status] button.",
                    MemoColor::Red},
        HandlerCase{"BeforeTheInkChargeStopsBeforeTheJob", printer_state::kBeforeInkCharge, 0, result::kSuccess,
                    false, Outcome::Failed, "Fatal error.", MemoColor::Red},
        HandlerCase{"AFailedJobIsReported", printer_state::kReady, 0, result::kFileOpen, true, Outcome::Failed,
                    "Cannot file open.", MemoColor::Red}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer is ready before the run, so the status step passes; the error is only set inside the
// job, which shows that the state is checked again after the job and that the error text wins over
// kDone.
TEST(PrintHandlerEnd, APrinterErrorAfterTheJobIsReportedInsteadOfTheCompletion) {
    test::TestBench bench;
    bench.Connect();
    const Outcome outcome = RunPrintHandler(
        bench.context,
        [&](AdjustContext&) {
            bench.printer.SetState(printer_state::kError, kErrorPaperOut);  // ran out on the page
            return result::kSuccess;
        },
        kDone);
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), "Paper out error.\nClear the error and click the [Get Status] button.");
}

// A job of two bytes (ESC @), sent and flushed: enough to see whether
// anything reached the data channel.
ResultCode SendReset(AdjustContext& context) {
    // ESC @ as two raw bytes; any data packet the fake printer records afterwards must come from
    // this job.
    constexpr std::uint8_t kEscAt[] = {0x1B, 0x40};
    const ResultCode sent = DataSend(context, kEscAt);
    // A failed send is returned as it is, without a flush; only a successful send goes on to
    // BufferFlush.
    return sent == result::kSuccess ? BufferFlush(context) : sent;
}

// One approval row: the screen's answer to the approval question, the expected outcome and memo,
// and whether the job runs and its bytes reach the printer.
struct ApprovalCase {
    const char* name;
    bool approves;
    Outcome outcome;
    std::string memo;
    bool printed;
};
void PrintTo(const ApprovalCase& c, std::ostream* os) { *os << c.name; }

class PrintApproval : public ::testing::TestWithParam<ApprovalCase> {};

TEST_P(PrintApproval, IsAskedBeforeAnythingIsShownOrSent) {
    const ApprovalCase& c = GetParam();
    test::TestBench bench;
    bench.Connect();
    // The recording screen answers the approval question with this flag.
    bench.screen.approvePrints = c.approves;
    int runs = 0;
    const Outcome outcome = RunPrintHandler(
        bench.context, [&](AdjustContext& context) { ++runs; return SendReset(context); },
        "The head check pattern print has completed.");
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(runs, c.printed ? 1 : 0);
    // Only an approved print may put anything on the data channel; a refusal must leave the packet
    // list empty.
    EXPECT_EQ(bench.printer.DataPackets().empty(), !c.printed);
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    // Both the completion text and the cancellation text are shown in black, so a refusal is not
    // shown as an error.
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_TRUE(bench.screen.WindowEnabled() || bench.screen.ReenableTimerStarts() > 0);

    // The question is the first thing the handler does, with the print's name.
    const auto& calls = bench.screen.Calls();
    ASSERT_FALSE(calls.empty());
    // The title passed with the question comes from PrintTitle applied to the completion text,
    // here "The head check pattern print has completed.".
    EXPECT_EQ(calls.front(), (test::FakeOperatorScreen::Call{"ApprovePrint", "Head check pattern print"}));
    const auto memoTexts = bench.screen.CallsNamed("MemoReplace");
    const bool printingShown =
        std::find(memoTexts.begin(), memoTexts.end(), std::string(kPrintingNow)) != memoTexts.end();
    // The progress text must not appear after a refusal, which shows the question comes before any
    // progress is shown.
    EXPECT_EQ(printingShown, c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintApproval,
    ::testing::Values(ApprovalCase{"Approved", true, Outcome::Succeeded,
                                   "The head check pattern print has completed.", true},
                      ApprovalCase{"Refused", false, Outcome::Failed, std::string(kPrintCancelled), false}),
    [](const auto& info) { return std::string(info.param.name); });

// PrintTitle takes X from "The X has completed." or "The X has been completed." and capitalises
// its first letter, e.g. "The CD-R print has been completed." gives "CD-R print".
TEST(PrintTitle, IsTheCompletionTextsSubject) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"The head check pattern print has completed.", "Head check pattern print"},
        {"The first dot pattern print has been completed.", "First dot pattern print"},
        {"The CD-R print has been completed.", "CD-R print"},
        {"The A4 photo paper/glossy photo paper print has been completed.", "A4 photo paper/glossy photo paper print"},
        // Other shapes stay as they are.
        {"Printed.", "Printed."},
        {"The  has been completed.", "The  has been completed."},
        {"", ""},
    };
    for (const auto& [text, title] : cases) EXPECT_EQ(PrintTitle(text), title) << text;
}

// Error 6 is set on purpose: the feed handler has no status step, so the job still runs and the
// first call succeeds.
TEST(PaperFeedHandler, ShowsOnlyAFailure) {
    test::TestBench bench;
    bench.Connect();
    bench.printer.SetState(printer_state::kError, 6);  // no status step: the feed is still sent
    int runs = 0;
    // The job succeeds on its first call and returns kFileOpen on its second, so the two handler
    // calls cover both endings with one lambda.
    auto job = [&](AdjustContext&) { return ++runs == 1 ? result::kSuccess : result::kFileOpen; };
    EXPECT_EQ(RunPaperFeedHandler(bench.context, job), Outcome::Succeeded);
    // Success leaves the memo empty: the feed handler shows neither progress nor completion text.
    EXPECT_EQ(bench.screen.MemoText(), "");
    EXPECT_EQ(RunPaperFeedHandler(bench.context, job), Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), "Cannot file open.");
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace dazeze
