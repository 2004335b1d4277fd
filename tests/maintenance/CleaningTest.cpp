// Head cleaning and ink charge on the virtual printer with the recording
// screen: the one factory frame that names the cycle, the texts around it,
// a busy printer waited for, a printer in an error state left alone, and the
// completion text held back until the printer's cycle has run.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <ostream>
#include <vector>

#include "TestBench.h"
#include "maintenance/DazezeCleaning.h"
#include "virtual/FactoryEffects.h"

namespace dazeze {
namespace {

using test::FakeOperatorScreen;
using test::TestBench;
using vprinter::Model;
using vprinter::Op;

using Bytes = std::vector<std::uint8_t>;

struct CycleCase {
    const char* name;
    Outcome (*click)(AdjustContext&);
    Model model;
    Bytes frame;  // the factory frame, as written out by hand
    const char* progress;
    const char* completion;
    std::int64_t cycleMs;  // how long the virtual printer is busy with it
};
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

const CycleCase kCycles[] = {
    {"CleaningM700", &CleaningOKBtnClick, Model::M700,
     {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x84, 0x7B, 0x42, 0x02}, "Cleaning now...",
     "The head cleaning has completed.", vprinter::kCleaningMs},
    {"InkChargeM700", &InkChargeOKBtnClick, Model::M700,
     {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x84, 0x7B, 0x42, 0x07}, "Charging now...",
     "The ink charge has completed.", vprinter::kInkChargeMs},
    // The M720 answers to its own command code in byte 5.
    {"CleaningM720", &CleaningOKBtnClick, Model::M720,
     {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0E, 0x52, 0x84, 0x7B, 0x42, 0x02}, "Cleaning now...",
     "The head cleaning has completed.", vprinter::kCleaningMs},
    {"InkChargeM720", &InkChargeOKBtnClick, Model::M720,
     {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0E, 0x52, 0x84, 0x7B, 0x42, 0x07}, "Charging now...",
     "The ink charge has completed.", vprinter::kInkChargeMs},
};

class Cleaning : public ::testing::Test {
protected:
    void Connect(Model model) {
        bench_ = std::make_unique<TestBench>(std::vector<vprinter::PortConfig>{{"USB001", model}});
        bench_->Connect("USB001");
    }
    TestBench& Bench() { return *bench_; }

    // The factory frames that went out (the status wait's resets are not).
    std::vector<vprinter::CallRecord> FactorySends() const {
        std::vector<vprinter::CallRecord> sends;
        for (const auto& call : bench_->printer.Calls()) {
            if (call.op == Op::SendDataChannel && call.bytes.size() >= 2 && call.bytes[0] == 0x1B &&
                call.bytes[1] == 0x7C) {
                sends.push_back(call);
            }
        }
        return sends;
    }
    // The clock when `text` was first put in the memo.
    void NoteWhenShown(const std::string& text) {
        Bench().screen.onCall = [this, text](const FakeOperatorScreen::Call& call) {
            if (call.name == "MemoReplace" && call.argument == text && !shownAtMs_) shownAtMs_ = Bench().clock.NowMs();
        };
    }

    std::unique_ptr<TestBench> bench_;
    std::optional<std::int64_t> shownAtMs_;
};

class CycleRun : public Cleaning, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleRun, SendsTheCycleFrameAndSaysSoOnceThePrinterIsReadyAgain) {
    const CycleCase& c = GetParam();
    Connect(c.model);
    NoteWhenShown(c.completion);

    EXPECT_EQ(c.click(Bench().context), Outcome::Succeeded);

    const auto sends = FactorySends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].bytes, c.frame);
    EXPECT_EQ(sends[0].result, result::kSuccess);
    EXPECT_TRUE(Bench().printer.StreamErrors().empty());
    // The progress text first, in blue with the window disabled; the
    // completion text last, in black, and the window comes back.
    const std::vector<std::string> replaced = Bench().screen.CallsNamed("MemoReplace");
    EXPECT_EQ(replaced, (std::vector<std::string>{c.progress, c.completion}));
    EXPECT_EQ(Bench().screen.CallsNamed("SetMemoColor"), (std::vector<std::string>{"blue", "black"}));
    EXPECT_EQ(Bench().screen.CallsNamed("SetWindowEnabled"), std::vector<std::string>{"off"});
    EXPECT_EQ(Bench().screen.MemoText(), c.completion);
    EXPECT_EQ(Bench().screen.Cursor(), CursorShape::Normal);
    EXPECT_EQ(Bench().screen.ReenableTimerStarts(), 1);
    // Not when the frame was accepted: only after the printer's cycle.
    ASSERT_TRUE(shownAtMs_.has_value());
    EXPECT_GE(*shownAtMs_, sends[0].atMs + c.cycleMs);
}

INSTANTIATE_TEST_SUITE_P(BothCyclesOnTwoModels, CycleRun, ::testing::ValuesIn(kCycles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cleaning, ABusyPrinterIsWaitedForAndOnlyThenGetsTheCommand) {
    Connect(Model::M700);
    Bench().printer.StayBusy(true);
    // The printer finishes what it was doing three seconds into the wait.
    std::optional<std::int64_t> readyAtMs;
    Bench().screen.onCall = [&](const FakeOperatorScreen::Call&) {
        if (!readyAtMs && Bench().clock.NowMs() >= 3000) {
            Bench().printer.StayBusy(false);
            readyAtMs = Bench().clock.NowMs();
        }
    };

    EXPECT_EQ(CleaningOKBtnClick(Bench().context), Outcome::Succeeded);

    const std::vector<std::string> replaced = Bench().screen.CallsNamed("MemoReplace");
    ASSERT_GE(replaced.size(), 3u);
    EXPECT_EQ(replaced.front(), "Printer is busy.");
    EXPECT_EQ(replaced[replaced.size() - 2], "Cleaning now...");
    EXPECT_EQ(replaced.back(), "The head cleaning has completed.");
    const auto sends = FactorySends();
    ASSERT_EQ(sends.size(), 1u);
    ASSERT_TRUE(readyAtMs.has_value());
    EXPECT_GE(sends[0].atMs, *readyAtMs);
    // Polls a second apart: at 0 to 3 s busy (the release comes after the
    // poll at 3 s), at 4 s ready, and only then the command.
    int inquiriesBeforeSend = 0;
    for (const auto& call : Bench().printer.Calls()) {
        if (call.op == Op::SendDataChannel && call.bytes == sends[0].bytes) break;
        inquiriesBeforeSend += call.op == Op::InquireStatus;
    }
    EXPECT_EQ(inquiriesBeforeSend, 5);
    EXPECT_EQ(sends[0].atMs, 4000);
}

struct ErrorCase {
    const char* name;
    Outcome (*click)(AdjustContext&);
    std::uint8_t errorCode;
    const char* memo;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class PrinterInError : public Cleaning, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PrinterInError, GetsNoCommandAndTheStateIsShown) {
    const ErrorCase& c = GetParam();
    Connect(Model::M700);
    Bench().printer.SetState(printer_state::kError, c.errorCode);

    EXPECT_EQ(c.click(Bench().context), Outcome::Failed);

    EXPECT_TRUE(FactorySends().empty());
    EXPECT_EQ(Bench().screen.MemoText(), c.memo);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Bench().screen.WindowEnabled());
    EXPECT_EQ(Bench().screen.RadioItemEnabled("MainteRdoGrp", 0), false);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrinterInError,
    ::testing::Values(ErrorCase{"CleaningPaperOut", &CleaningOKBtnClick, 6,
                                "Paper out error.\nClear the error and click the [Get Status] button."},
                      ErrorCase{"InkChargePaperOut", &InkChargeOKBtnClick, 6,
                                "Paper out error.\nClear the error and click the [Get Status] button."},
                      ErrorCase{"CleaningInkOut", &CleaningOKBtnClick, 5,
                                "Ink out error.\nClear the error and click the [Get Status] button."},
                      ErrorCase{"InkChargeCdGuideOpen", &InkChargeOKBtnClick, 2, "Close the CD/DVD guide."}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* kLinkLost =
    "Communication error occurred.\nRestart the printer and click the [Get Status] button.";

TEST_F(Cleaning, ALinkFailureAtTheSendIsReportedAndNothingIsCompleted) {
    for (auto click : {&CleaningOKBtnClick, &InkChargeOKBtnClick}) {
        Connect(Model::M700);
        const auto inkBefore = Bench().printer.Unit("USB001").ink;
        Bench().printer.FailCall(Op::SendDataChannel, 1, result::kLinkError);

        EXPECT_EQ(click(Bench().context), Outcome::Failed);

        const auto sends = FactorySends();
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].result, result::kLinkError);
        EXPECT_EQ(Bench().screen.MemoText(), kLinkLost);
        EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
        EXPECT_TRUE(Bench().screen.WindowEnabled());
        // The printer never started the cycle.
        EXPECT_EQ(Bench().printer.Unit("USB001").ink, inkBefore);
    }
}

TEST_F(Cleaning, ALinkLostWhileThePrinterCleansIsReportedInsteadOfTheCompletion) {
    Connect(Model::M700);
    // The first inquiry finds the printer ready; the cycle is under way at the third.
    Bench().printer.FailCall(Op::InquireStatus, 3, result::kPortIoFailure);

    EXPECT_EQ(CleaningOKBtnClick(Bench().context), Outcome::Failed);

    EXPECT_EQ(FactorySends().size(), 1u);
    EXPECT_EQ(Bench().screen.CallsNamed("MemoReplace").front(), "Cleaning now...");
    EXPECT_EQ(Bench().screen.MemoText().find("completed"), std::string::npos);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Bench().screen.WindowEnabled());
}

}  // namespace
}  // namespace dazeze
