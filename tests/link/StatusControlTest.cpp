// Status memo modes, item modes, the status inquiry and wait, Get Status and
// the common failure report, seen through the recording screen.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestBench.h"
#include "link/AdjustItems.h"
#include "link/DazezeStatusControl.h"
#include "link/HandlerSteps.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;

// Checks the status control through the recording screen and the fake printer: the memo modes that
// set text, colour, cursor and window state; the item modes that enable or disable groups of radio
// items and memos; the status inquiry with its ink amounts; the status wait with its
// reset-and-sleep polling and paper prompts; Get Status, which reconnects and reports the state;
// and ReportFailure, which maps every result code to its texts and item mode, including refusals
// stored in the context. The fixture connects the bench before each test and gives helpers for
// reading back enabled items and counting reset packets.
class StatusControlTest : public ::testing::Test {
protected:
    void SetUp() override { bench.Connect(); }

    ResultCode Show(MemoMode mode, std::string_view text) { return ShowStatus(bench.context, mode, text); }

    // Every recorded "group[item] on|off" of the last SetItemMode, as a set of the usable ones.
    std::set<std::string> UsableElements() const {
        std::set<std::string> usable;
        for (const auto& item : items::Items()) {
            const std::string group(item.tab->group);
            // An item the screen never set counts as disabled through value_or(false).
            if (bench.screen.RadioItemEnabled(group, item.index).value_or(false)) {
                usable.insert(group + "[" + std::to_string(item.index) + "]");
            }
            const std::string memo(item.memo.name);
            // Items without a memo name add no memo entry, so only named memos can appear in the
            // set.
            if (!memo.empty() && bench.screen.ControlEnabled(memo).value_or(false)) usable.insert(memo);
        }
        return usable;
    }

    int ResetPacketsSent() const {
        const std::vector<std::uint8_t> reset = {0x1B, 0x40};
        int count = 0;
        // Only packets exactly equal to ESC @ are counted, so other data on the channel does not
        // change the reset count.
        for (const auto& packet : bench.printer.DataPackets()) count += packet == reset;
        return count;
    }

    TestBench bench;
};

// ------------------------------------------------------------ memo modes

struct MemoModeCase {
    // One memo mode row: the mode and the memo text, colour, cursor, window state and number of
    // re-enable timer starts expected after showing "new".
    MemoMode mode;
    std::string memo;  // after "old" was shown in mode 1
    MemoColor color;
    CursorShape cursor;
    bool windowEnabled;
    int timerStarts;
};

class MemoModeTest : public StatusControlTest, public ::testing::WithParamInterface<MemoModeCase> {};

TEST_P(MemoModeTest, ShowsTextWithTheModesLook) {
    const MemoModeCase& c = GetParam();
    // "old" is shown first so the append and add-line modes have text to build on, and the cursor
    // is reset so each mode starts from the normal shape.
    Show(MemoMode::kDone, "old");
    bench.screen.SetCursor(CursorShape::Normal);
    ASSERT_EQ(Show(c.mode, "new"), result::kSuccess);
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    EXPECT_EQ(bench.screen.Color(), c.color);
    EXPECT_EQ(bench.screen.Cursor(), c.cursor);
    EXPECT_EQ(bench.screen.WindowEnabled(), c.windowEnabled);
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), c.timerStarts);
    // Every mode, even the unknown mode 7 that leaves the text alone, ends with a repaint.
    EXPECT_EQ(bench.screen.Calls().back().name, "Repaint");
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, MemoModeTest,
    ::testing::Values(
        MemoModeCase{MemoMode::kDone, "new", MemoColor::Black, CursorShape::Normal, true, 0},
        MemoModeCase{MemoMode::kDoneAfterWait, "new", MemoColor::Black, CursorShape::Normal, true, 1},
        MemoModeCase{MemoMode::kWorking, "new", MemoColor::Blue, CursorShape::Hourglass, false, 0},
        MemoModeCase{MemoMode::kRefused, "new", MemoColor::Red, CursorShape::Normal, true, 0},
        MemoModeCase{MemoMode::kAppend, "oldnew", MemoColor::Black, CursorShape::Normal, true, 0},
        MemoModeCase{MemoMode::kAddLine, "old\nnew", MemoColor::Black, CursorShape::Normal, true, 0},
        MemoModeCase{MemoMode::kDoneNoWait, "new", MemoColor::Black, CursorShape::Normal, true, 1},
        MemoModeCase{MemoMode::kWorkingNoWait, "new", MemoColor::Blue, CursorShape::Hourglass, false, 0},
        MemoModeCase{static_cast<MemoMode>(7), "old", MemoColor::Black, CursorShape::Normal, true, 0}),
    [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param.mode)); });

TEST_F(StatusControlTest, WorkingModeOnAPrinterInErrorReturnsAtOnceShowingNothing) {
    // State 0 with error 5, which ReportFailure shows as the ink-out error.
    bench.printer.SetState(0, 5);
    Show(MemoMode::kDone, "old");
    bench.screen.ClearCalls();
    // The working mode checks the printer first and returns kPrinterError before touching text,
    // colour or window.
    EXPECT_EQ(Show(MemoMode::kWorking, "Printing now..."), result::kPrinterError);
    EXPECT_EQ(bench.screen.MemoText(), "old");
    EXPECT_TRUE(bench.screen.CallsNamed("SetMemoColor").empty());
    EXPECT_TRUE(bench.screen.WindowEnabled());
}

TEST_F(StatusControlTest, DoneAfterWaitReportsAPrinterErrorItself) {
    bench.printer.SetState(0, 5);
    // This mode shows the printer's error text in red itself, and starts no re-enable timer.
    EXPECT_EQ(Show(MemoMode::kDoneAfterWait, "The head cleaning has completed."), result::kPrinterError);
    EXPECT_EQ(bench.screen.MemoText(), "Ink out error.\nClear the error and click the [Get Status] button.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 0);
}

// ------------------------------------------------------------ item modes

TEST_F(StatusControlTest, ItemModesEnableExactlyTheirItems) {
    const std::set<std::string> all = {
        "AdjustRdoGrp[0]", "AdjustRdoGrp[1]", "AdjustRdoGrp[2]", "AdjustRdoGrp[3]", "AdjustRdoGrp[4]",
        "AdjustRdoGrp[5]", "AdjustRdoGrp[6]", "AdjustRdoGrp[7]", "AdjustRdoGrp[8]", "Memo1",
        "MainteRdoGrp[0]", "MainteRdoGrp[1]", "MainteRdoGrp[2]", "MainteRdoGrp[3]", "MainteRdoGrp[4]",
        "CheckPatternPrnRdoGrp[0]", "CheckPatternPrnRdoGrp[1]", "CheckPatternPrnRdoGrp[2]",
        "CheckPatternPrnRdoGrp[3]", "CheckPatternPrnRdoGrp[4]", "Memo2", "Memo3",
        "AppendixRdoGrp[0]", "AppendixRdoGrp[1]", "AppendixRdoGrp[2]", "Memo4"};
    // The printer-error mode leaves only these six elements usable and clears the memo; the
    // link-lost mode disables everything and shows the restart text.
    const std::set<std::string> printerError = {"AdjustRdoGrp[0]", "MainteRdoGrp[3]", "MainteRdoGrp[4]",
                                                "AppendixRdoGrp[0]", "AppendixRdoGrp[2]", "Memo4"};

    SetItemMode(bench.context, ItemMode::kUsable);
    EXPECT_EQ(UsableElements(), all);
    SetItemMode(bench.context, ItemMode::kPrinterError);
    EXPECT_EQ(UsableElements(), printerError);
    EXPECT_EQ(bench.screen.MemoText(), "");
    SetItemMode(bench.context, ItemMode::kLinkLost);
    EXPECT_EQ(UsableElements(), std::set<std::string>{});
    EXPECT_EQ(bench.screen.MemoText(), "Restart the printer and click the [Get Status] button.");
}

// ------------------------------------------------------------ status inquiry

TEST_F(StatusControlTest, InquiryKeepsInkAmountsOnlyFromRealReadings) {
    // Raw record order: black, cyan, light cyan, magenta, light magenta, yellow.
    bench.printer.Unit("USB001").ink = {0x4E41, 61, 0x4349, 63, 0x5245, 0x5745};
    // Values such as 0x4E41, 0x4349, 0x5245 and 0x5745 are not accepted as readings, so black
    // stays at its initial 0 while cyan and magenta take 61 and 63.
    ASSERT_EQ(StatusInquire(bench.context), result::kSuccess);
    const InkAmounts& ink = bench.context.inkAmounts;
    EXPECT_EQ(ink.black, 0);  // nothing real read yet
    EXPECT_EQ(ink.cyan, 61);
    EXPECT_EQ(ink.magenta, 63);

    // A second inquiry updates only the colours with accepted values; cyan and magenta keep 61 and
    // 63 from the first round.
    bench.printer.Unit("USB001").ink = {80, 0x4E41, 70, 0x4E41, 90, 40};
    ASSERT_EQ(StatusInquire(bench.context), result::kSuccess);
    EXPECT_EQ(ink.black, 80);
    EXPECT_EQ(ink.cyan, 61);  // kept
    EXPECT_EQ(ink.lightCyan, 70);
    EXPECT_EQ(ink.magenta, 63);  // kept
    EXPECT_EQ(ink.lightMagenta, 90);
    EXPECT_EQ(ink.yellow, 40);
}

TEST_F(StatusControlTest, InquiryReturnsTheLinkFailure) {
    bench.printer.FailCall(Op::InquireStatus, 1, result::kLinkError);
    // A link failure during the inquiry comes back as the inquiry's own result.
    EXPECT_EQ(StatusInquire(bench.context), result::kLinkError);
}

// ------------------------------------------------------------ status wait

TEST_F(StatusControlTest, BusyPrinterIsPolledEverySecondWithAReset) {
    // The printer never becomes ready: the wait only ends when the link fails.
    bench.printer.StayBusy(true);
    // The printer never becomes ready: the wait only ends when the link fails.
    bench.printer.FailCall(Op::InquireStatus, 6, result::kPortIoFailure);
    // The second argument shows the busy text in blue with the window disabled; the third leaves
    // paper out without a retry.
    EXPECT_EQ(StatusWait(bench.context, true, false), result::kPortIoFailure);
    EXPECT_EQ(ResetPacketsSent(), 5);
    EXPECT_EQ(bench.clock.SleptMs(), 5000);
    EXPECT_EQ(bench.screen.MemoText(), "Printer is busy.\nPlease wait..");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Blue);
    EXPECT_FALSE(bench.screen.WindowEnabled());
}

TEST_F(StatusControlTest, QuietWaitShowsNoProgress) {
    bench.printer.StayBusy(true);
    // The third inquiry fails, so two busy polls send two resets; without progress the memo is
    // never replaced, but each poll still repaints.
    bench.printer.FailCall(Op::InquireStatus, 3, result::kPortIoFailure);
    EXPECT_EQ(StatusWait(bench.context, false, false), result::kPortIoFailure);
    EXPECT_EQ(ResetPacketsSent(), 2);
    EXPECT_TRUE(bench.screen.CallsNamed("MemoReplace").empty());
    EXPECT_EQ(bench.screen.CallsNamed("Repaint").size(), 2u);
}

TEST_F(StatusControlTest, PaperOutWithRetryPromptsUntilPaperIsLoaded) {
    // A printer out of paper also refuses the reset sent between polls, so the
    // send's own paper prompt comes up too: every prompt is the same question.
    for (int loadAtPrompt : {1, 3}) {
        SCOPED_TRACE(loadAtPrompt);
        bench.printer.SetState(0, kErrorPaperOut);
        // The bench is reused in each round, so the printer log is cleared for the reset count to
        // cover only this round.
        bench.printer.ClearLog();
        int prompts = 0;
        bench.screen.onMessage = [&](const MessageRequest& request) {
            EXPECT_EQ(request.text, kPaperNotLoadedText);
            EXPECT_EQ(request.caption, "Error");
            EXPECT_EQ(request.icon, MessageIcon::Error);
            EXPECT_EQ(request.owner, MessageOwner::MainWindow);
            // Loading paper at the first or the third prompt ends the wait with success, and the
            // prompt count shows that it kept asking until then.
            if (++prompts == loadAtPrompt) bench.printer.SetState(printer_state::kReady);
        };
        EXPECT_EQ(StatusWait(bench.context, false, true), result::kSuccess);
        EXPECT_EQ(prompts, loadAtPrompt);
        EXPECT_EQ(ResetPacketsSent(), 1);
    }
}

TEST_F(StatusControlTest, ErrorStatesEndTheWaitWithPrinterError) {
    struct Case { std::uint8_t state, error; bool retry; };
    // Paper out without retry, error 4 even with retry, and state 8 with retry all end the wait
    // with kPrinterError and no message box, so retry only prompts on paper out.
    for (Case c : {Case{0, kErrorPaperOut, false}, Case{0, 4, true}, Case{8, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " error " << int(c.error));
        bench.printer.SetState(c.state, c.error);
        EXPECT_EQ(StatusWait(bench.context, true, c.retry), result::kPrinterError);
        EXPECT_TRUE(bench.screen.Messages().empty());
    }
}

// ------------------------------------------------------------ Get Status

struct GetStatusCase {
    // One Get Status row: the printer state and error, and the memo, colour and item mode expected
    // afterwards.
    std::uint8_t state;
    std::uint8_t error;
    std::string memo;
    MemoColor color;
    int itemMode;
};

class GetStatusTest : public StatusControlTest, public ::testing::WithParamInterface<GetStatusCase> {};

TEST_P(GetStatusTest, ReportsThePrinterState) {
    const GetStatusCase& c = GetParam();
    bench.printer.Unit("USB001").ink = {80, 61, 72, 63, 94, 45};
    bench.printer.SetState(c.state, c.error);
    bench.printer.Save("USB001");
    GetStatusBtnClick(bench.context);
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    EXPECT_EQ(bench.screen.Color(), c.color);
    // MainteRdoGrp item 0 is enabled only in the usable item mode (1); item 3 stays enabled in the
    // printer-error mode (2) too.
    EXPECT_EQ(bench.screen.RadioItemEnabled("MainteRdoGrp", 0), c.itemMode == static_cast<int>(ItemMode::kUsable));
    EXPECT_EQ(bench.screen.RadioItemEnabled("MainteRdoGrp", 3), true);
    EXPECT_EQ(bench.screen.Cursor(), CursorShape::Normal);
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, GetStatusTest,
    ::testing::Values(
        GetStatusCase{4, 0,
                      "Printer is ready.\nInk remaining amount;\n"
                      " Black:80%, Cyan:61%, Magenta:63%, Yellow:45%,\n"
                      " Light Cyan:72%, Light Magenta:94%",
                      MemoColor::Black, 1},
        GetStatusCase{2, 0, "Printer is busy.", MemoColor::Black, 1},
        GetStatusCase{3, 0, "Printer is printing.", MemoColor::Black, 1},
        GetStatusCase{7, 0, "Printer is cleaning.", MemoColor::Black, 1},
        GetStatusCase{8, 0, "Printer is before initial ink charge.", MemoColor::Red, 1},
        GetStatusCase{0, 6, "Paper out error.\nClear the error and click the [Get Status] button.",
                      MemoColor::Red, 2},
        GetStatusCase{0, 2, "Close the CD/DVD guide.", MemoColor::Red, 2}),
    [](const auto& info) {
        return "State" + std::to_string(info.param.state) + "Error" + std::to_string(info.param.error);
    });

TEST_F(StatusControlTest, GetStatusReconnectsFromScratch) {
    GetStatusBtnClick(bench.context);
    std::vector<Op> ops;
    for (const auto& call : bench.printer.Calls()) ops.push_back(call.op);
    // Get Status closes and reopens the port, checks the device and negotiates before it inquires,
    // even on a bench that is already connected.
    const std::vector<Op> expected = {Op::PortClose, Op::PortOpen, Op::CheckDeviceId, Op::Negotiation,
                                      Op::InquireStatus};
    EXPECT_EQ(ops, expected);
}

TEST_F(StatusControlTest, GetStatusShowsTheLastRealInkAmount) {
    bench.printer.Unit("USB001").ink = {80, 61, 72, 63, 94, 45};
    bench.printer.Save("USB001");
    GetStatusBtnClick(bench.context);
    // The second reading of black is not accepted, so the memo still shows the 80% from the first
    // click.
    bench.printer.Unit("USB001").ink = {0x4E41, 61, 72, 63, 94, 45};
    bench.printer.Save("USB001");
    GetStatusBtnClick(bench.context);
    EXPECT_NE(bench.screen.MemoText().find(" Black:80%,"), std::string::npos) << bench.screen.MemoText();
}

// One link-lost row: the operation that fails during Get Status, the expected memo, and whether
// the items are locked.
struct LinkLostCase {
    Op failingOp;
    std::string memo;
    bool itemsLocked;
};

class GetStatusLinkLostTest : public StatusControlTest,
                              public ::testing::WithParamInterface<LinkLostCase> {};

TEST_P(GetStatusLinkLostTest, ReportsTheBrokenStep) {
    const LinkLostCase& c = GetParam();
    // Only the first call of the chosen operation fails, with a port I/O failure.
    bench.printer.FailCall(c.failingOp, 1, result::kPortIoFailure);
    GetStatusBtnClick(bench.context);
    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    if (c.itemsLocked) {
        EXPECT_EQ(bench.screen.RadioItemEnabled("AdjustRdoGrp", 0), false);
    } else {
        // No item is changed at all when the port cannot be opened or checked.
        EXPECT_TRUE(bench.screen.CallsNamed("SetRadioItemEnabled").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, GetStatusLinkLostTest,
    ::testing::Values(
        LinkLostCase{Op::PortOpen,
                     "Communication error occurred.\nCheck the I/F cable connection and power of printer.",
                     false},
        LinkLostCase{Op::CheckDeviceId,
                     "Communication error occurred.\nCheck the I/F cable connection and power of printer.",
                     false},
        LinkLostCase{Op::Negotiation,
                     "Communication error occurred.\nRestart the printer and click the [Get Status] button.",
                     true},
        LinkLostCase{Op::InquireStatus,
                     "Communication error occurred.\nRestart the printer and click the [Get Status] button.",
                     true}),
    [](const auto& info) { return std::string(vprinter::OpName(info.param.failingOp)); });

TEST_F(StatusControlTest, GetStatusAcceptsOnlyAnExactDeviceCheck) {
    // Get Status takes kDeviceCheckFailure as a communication error, unlike ConnectSelected.
    bench.printer.FailCall(Op::CheckDeviceId, 1, result::kDeviceCheckFailure);
    GetStatusBtnClick(bench.context);
    EXPECT_EQ(bench.screen.MemoText(),
              "Communication error occurred.\nCheck the I/F cable connection and power of printer.");
}

// ------------------------------------------------------------ failure report

struct FailureCase {
    std::string name;
    ResultCode code;
    // The detail for 0x4000 and 0x1000 codes is placed where ReportFailure reads it.
    std::uint16_t detail;  // the status error code for 0x4000, the I/O error for 0x1000
    std::string memo;
    std::string focus;
    // 2 is the printer-error item mode and 3 the link-lost one.
    int itemMode;  // 0: item modes untouched
};

class ReportFailureTest : public StatusControlTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetDetail(ResultCode code, std::uint16_t detail) {
        switch (code) {
        // A printer error reads its code from byte 1 of the status record; a port I/O failure
        // reads the fake printer's I/O error.
        case result::kPrinterError: bench.context.statusRecord.bytes[1] = static_cast<std::uint8_t>(detail); break;
        case result::kPortIoFailure: bench.printer.SetIoError(static_cast<std::int16_t>(detail)); break;
        default: break;
        }
    }
};

TEST_P(ReportFailureTest, ShowsItsTexts) {
    const FailureCase& c = GetParam();
    // The state a failing function leaves: blue progress text, window disabled.
    ShowStatus(bench.context, MemoMode::kWorkingNoWait, "Working now...");
    SetDetail(c.code, c.detail);
    ReportFailure(bench.context, c.code);

    EXPECT_EQ(bench.screen.MemoText(), c.memo);
    // Codes that show no text leave the blue progress text, so the colour is checked only when the
    // text changed.
    if (c.memo != "Working now...") {
        EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    }
    EXPECT_EQ(bench.screen.FocusedControl(), c.focus);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_EQ(bench.screen.Cursor(), CursorShape::Normal);
    // These four controls are enabled again after every failure, whatever the code.
    for (const char* control : {"AdjustmentTab", "MainteRdoGrp", "AdjustQuitBtn", "GetStatusBtn"}) {
        EXPECT_EQ(bench.screen.ControlEnabled(control), true) << control;
    }
    if (c.itemMode == 0) {
        EXPECT_TRUE(bench.screen.CallsNamed("SetRadioItemEnabled").empty());
    } else {
        // In link-lost mode (3) MainteRdoGrp item 3 is disabled; in printer-error mode (2) it
        // stays enabled; item 0 is disabled in both.
        EXPECT_EQ(bench.screen.RadioItemEnabled("MainteRdoGrp", 3), c.itemMode != static_cast<int>(ItemMode::kLinkLost));
        EXPECT_EQ(bench.screen.RadioItemEnabled("MainteRdoGrp", 0), false);
    }
}

const std::string kLost = "\nRestart the printer and click the [Get Status] button.";
const std::string kClear = "\nClear the error and click the [Get Status] button.";

std::vector<FailureCase> FailureCases() {
    // I/O errors -105, -104, -103, -82 and -81 give "Communication error." while -80 gives
    // "Communication error occurred."; an unlisted printer error such as 3 is shown with its
    // number; 0x6000 and 0x0001 leave the memo as it was.
    std::vector<FailureCase> cases = {
        {"IoShort105", 0x1000, static_cast<std::uint16_t>(-105), "Communication error." + kLost, "", 3},
        {"IoShort104", 0x1000, static_cast<std::uint16_t>(-104), "Communication error." + kLost, "", 3},
        {"IoShort103", 0x1000, static_cast<std::uint16_t>(-103), "Communication error." + kLost, "", 3},
        {"IoShort82", 0x1000, static_cast<std::uint16_t>(-82), "Communication error." + kLost, "", 3},
        {"IoShort81", 0x1000, static_cast<std::uint16_t>(-81), "Communication error." + kLost, "", 3},
        {"IoOther", 0x1000, static_cast<std::uint16_t>(-80), "Communication error occurred." + kLost, "", 3},
        {"DeviceCheck", 0x1001, 0, "Communication error occurred." + kLost, "", 3},
        {"LinkDown", 0x1100, 0,
         "Communication error occurred.\nCheck the I/F cable connection and power of printer." + kLost, "", 3},
        {"LinkError", 0x2000, 0, "Communication error occurred." + kLost, "", 3},
        {"FileOpen", 0x2001, 0, "Cannot file open.", "", 0},
        {"Protocol", 0x3000, 0, "Communication error occurred." + kLost, "", 3},
        {"Fatal", 0x4000, 0, "Fatal error.", "", 2},
        {"PrinterComm", 0x4000, 1, "Communication error.", "", 2},
        {"CdGuide", 0x4000, 2, "Close the CD/DVD guide.", "", 2},
        {"PaperJam", 0x4000, 4, "Paper jam error." + kClear, "", 2},
        {"InkOut", 0x4000, 5, "Ink out error." + kClear, "", 2},
        {"PaperOut", 0x4000, 6, "Paper out error." + kClear, "", 2},
        {"Maintenance", 0x4000, 16, "Maintenance error.", "", 2},
        {"DoubleFeed", 0x4000, 18, "Double feed error." + kClear, "", 2},
        {"TrayLoad", 0x4000, 41, "The CD/DVD tray load error.\r\nReload tray and press Maintenance.", "", 2},
        {"Card", 0x4000, 42, "The inserted card cannot be used with this printer.", "", 2},
        {"UnknownPrinterError", 0x4000, 3, "Printer error (code 3).", "", 2},
        {"Dll", 0xB000, 0, "Cannot found the DLL files.", "", 0},
        {"Memory", 0xC000, 0,
         "There is not enough free memory to run this program.\nQuit one or more programs, and then try again.",
         "", 0},
        {"Unknown", 0x6000, 0, "Working now...", "", 0},
        {"Success", 0x0001, 0, "Working now...", "", 0},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, ReportFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------ refusals

// The refusal classes show what the refusing unit left, the same way a
// handler's own refusal shows: focus, red text, second line.
class RefusalReportTest : public StatusControlTest, public ::testing::WithParamInterface<ResultCode> {};

TEST_P(RefusalReportTest, ShowsTheRefusalLeftByTheUnitOnce) {
    ShowStatus(bench.context, MemoMode::kWorkingNoWait, "Working now...");
    // RefuseAs stores the refusal in the context and returns the class code unchanged; detail 7
    // does not appear in the shown text.
    const ResultCode returned = RefuseAs(bench.context, GetParam(),
                                         {.detail = 7, .text = "Seventh thing is wrong.", .nextLine = "Try again.",
                                          .focus = "SomeEdit"});
    EXPECT_EQ(returned, GetParam());
    ReportFailure(bench.context, returned);
    // The stored text and next line are joined with a newline, and the stored control gets the
    // focus.
    EXPECT_EQ(bench.screen.MemoText(), "Seventh thing is wrong.\nTry again.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), "SomeEdit");
    EXPECT_TRUE(bench.screen.WindowEnabled());
    // ReportFailure consumes the stored refusal, so it is shown once.
    EXPECT_FALSE(bench.context.refusal.has_value());
    // A second report of the class has nothing left to show.
    ShowStatus(bench.context, MemoMode::kWorkingNoWait, "Working now...");
    ReportFailure(bench.context, returned);
    // With the refusal gone, a second report of the class changes nothing on screen.
    EXPECT_EQ(bench.screen.MemoText(), "Working now...");
}

INSTANTIATE_TEST_SUITE_P(EveryClass, RefusalReportTest,
                         ::testing::Values(result::kHeadIdInvalid, result::kBidInvalid, result::kUsbIdInvalid,
                                           result::kHeadAngularInvalid, result::kCrMeasurement,
                                           result::kPwSensorRange, result::kEepromCopy));

TEST_F(StatusControlTest, AnotherFailureDropsARefusalLeftBehind) {
    // The refusal is left unreported on purpose, so a report of a different code follows.
    RefuseAs(bench.context, result::kBidInvalid, {.text = "VSD1 Black value is wrong."});
    ReportFailure(bench.context, result::kLinkError);
    // A report of another code still drops the stored refusal and shows its own text.
    EXPECT_FALSE(bench.context.refusal.has_value());
    EXPECT_EQ(bench.screen.MemoText(), "Communication error occurred.\nRestart the printer and click the [Get Status] button.");
}

TEST_F(StatusControlTest, AHandlersOwnRefusalLooksTheSame) {
    ShowStatus(bench.context, MemoMode::kWorkingNoWait, "Working now...");
    // Refuse shows the refusal at once and returns Outcome::Failed; with no next line the text
    // stands alone.
    EXPECT_EQ(Refuse(bench.context, Refusal{.text = "A range of input value is -128 to 127.", .focus = "SomeEdit"}),
              Outcome::Failed);
    EXPECT_EQ(bench.screen.MemoText(), "A range of input value is -128 to 127.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_EQ(bench.screen.FocusedControl(), "SomeEdit");
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_EQ(bench.screen.Cursor(), CursorShape::Normal);
}

}  // namespace
}  // namespace dazeze
