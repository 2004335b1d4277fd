// The print buttons' common shape: progress text, job, completion text, and
// where each kind of failure ends it.

#include <gtest/gtest.h>

#include "TestBench.h"
#include "link/DazezeStatusControl.h"
#include "link/HandlerSteps.h"

namespace dazeze {
namespace {

constexpr std::string_view kDone = "The nozzle check pattern print has been completed.";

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
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class PrintHandler : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(PrintHandler, RunsTheJobBetweenItsTexts) {
    const HandlerCase& c = GetParam();
    test::TestBench bench;
    bench.Connect();
    bench.printer.SetState(c.printerState, c.printerError);
    int runs = 0;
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
    EXPECT_EQ(runs, c.jobRuns ? 1 : 0);
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    EXPECT_EQ(bench.screen.Color(), c.color);
    EXPECT_TRUE(bench.screen.WindowEnabled() || bench.screen.ReenableTimerStarts() > 0);
}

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

TEST(PaperFeedHandler, ShowsOnlyAFailure) {
    test::TestBench bench;
    bench.Connect();
    bench.printer.SetState(printer_state::kError, 6);  // no status step: the feed is still sent
    int runs = 0;
    auto job = [&](AdjustContext&) { return ++runs == 1 ? result::kSuccess : result::kFileOpen; };
    EXPECT_EQ(RunPaperFeedHandler(bench.context, job), Outcome::Succeeded);
    EXPECT_EQ(bench.screen.MemoText(), "");
    EXPECT_EQ(RunPaperFeedHandler(bench.context, job), Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), "Cannot file open.");
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace dazeze
