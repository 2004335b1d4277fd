/*
 * Drives the operator memo and the printer status around the adjustment screens. ShowStatus looks
 * each memo mode up in a table that says whether to wait for the printer first and which colour,
 * cursor, window state and text action to apply, and StatusWait polls the status record once a
 * second until the printer is ready. ReportFailure turns a result code into red memo text and an
 * item mode, then clears the pending refusal. The status record, kept ink amounts and refusal live
 * in the shared AdjustContext, so the latest inquiry is what the error and ink reports read.
 */
#include "link/DazezeStatusControl.h"

#include <algorithm>
#include <optional>
#include <string>

#include "link/AdjustContext.h"
#include "link/AdjustItems.h"
#include "link/CommandBuffer.h"
#include "link/ControlNames.h"
#include "link/Refusal.h"

namespace dazeze {
namespace {

// ---------------------------------------------------------------- memo modes

enum class StatusCheck { None, Quiet, WithProgress };
enum class TextAction { Replace, Append, AddLine };

// One row per memo mode; an empty optional leaves that screen setting as it is, so the append and
// add-line modes change only the text.
struct MemoModeRow {
    MemoMode mode;
    StatusCheck check;
    std::optional<MemoColor> color;
    std::optional<CursorShape> cursor;
    std::optional<bool> windowEnabled;
    TextAction action;
    bool startsReenableTimer;
};

// The progress StatusWait shows uses kWorkingNoWait, whose row has no check, so ShowStatus and
// StatusWait never call each other round in a loop. Working modes disable the window and the
// refused mode enables it again.
constexpr MemoModeRow kMemoModes[] = {
    {MemoMode::kDone, StatusCheck::None, MemoColor::Black, {}, {}, TextAction::Replace, false},
    {MemoMode::kDoneAfterWait, StatusCheck::Quiet, MemoColor::Black, CursorShape::Normal, {},
     TextAction::Replace, true},
    {MemoMode::kWorking, StatusCheck::WithProgress, MemoColor::Blue, CursorShape::Hourglass, false,
     TextAction::Replace, false},
    {MemoMode::kRefused, StatusCheck::None, MemoColor::Red, CursorShape::Normal, true,
     TextAction::Replace, false},
    {MemoMode::kAppend, StatusCheck::None, {}, {}, {}, TextAction::Append, false},
    {MemoMode::kAddLine, StatusCheck::None, {}, {}, {}, TextAction::AddLine, false},
    {MemoMode::kDoneNoWait, StatusCheck::None, MemoColor::Black, CursorShape::Normal, {},
     TextAction::Replace, true},
    {MemoMode::kWorkingNoWait, StatusCheck::None, MemoColor::Blue, CursorShape::Hourglass, false,
     TextAction::Replace, false},
};

// A mode with no row yields null; ShowStatus then only repaints.
const MemoModeRow* FindMemoMode(MemoMode mode) {
    auto found = std::find_if(std::begin(kMemoModes), std::end(kMemoModes),
                              [mode](const MemoModeRow& row) { return row.mode == mode; });
    return found == std::end(kMemoModes) ? nullptr : found;
}

void ApplyText(OperatorScreen& screen, TextAction action, std::string_view text) {
    switch (action) {
    case TextAction::Replace: screen.MemoReplace(text); break;
    case TextAction::Append: screen.MemoAppend(text); break;
    case TextAction::AddLine: screen.MemoAddLine(text); break;
    }
}

// ---------------------------------------------------------------- status

// Raw ink fields that carry no amount; the kept value stays as it was.
constexpr std::int16_t kNoInkAmount[] = {0x4349, 0x4E41, 0x5245, 0x5745};

// Where a colour's raw amount sits in the status record and which kept amount it updates, through
// a pointer to member.
struct InkField {
    std::size_t offset;
    std::int16_t InkAmounts::*kept;
};

constexpr InkField kInkFields[] = {
    {ink_offset::kBlack, &InkAmounts::black},
    {ink_offset::kCyan, &InkAmounts::cyan},
    {ink_offset::kLightCyan, &InkAmounts::lightCyan},
    {ink_offset::kMagenta, &InkAmounts::magenta},
    {ink_offset::kLightMagenta, &InkAmounts::lightMagenta},
    {ink_offset::kYellow, &InkAmounts::yellow},
};

}  // namespace

// A raw value equal to one of the listed no-amount values is rejected; any other value, zero or
// negative included, counts as an amount.
bool CarriesInkAmount(std::int16_t raw) {
    return std::find(std::begin(kNoInkAmount), std::end(kNoInkAmount), raw) == std::end(kNoInkAmount);
}

namespace {

struct ProgressText {
    std::uint8_t state;
    std::string_view text;
};

// Only these three states get progress text while waiting; any other state that is neither ready
// nor handled before waits without text.
constexpr ProgressText kWaitProgress[] = {
    {printer_state::kBusy, "Printer is busy."},
    {printer_state::kPrinting, "Printer is printing."},
    {printer_state::kCleaning, "Printer is cleaning."},
};

// Fills context.statusRecord in place; the flag the link returns is not used.
ResultCode InquireRaw(AdjustContext& context) {
    std::uint8_t flag = 0;
    return context.link.InquireStatus(&context.statusRecord, &flag);
}

// ---------------------------------------------------------------- failure texts

constexpr std::string_view kCommunicationErrorOccurred = "Communication error occurred.";
constexpr std::string_view kCheckCable = "Check the I/F cable connection and power of printer.";

struct PrinterErrorText {
    std::uint8_t errorCode;
    std::string_view text;
    bool askToClear;
};

// Rows with askToClear also add a line asking for the Get Status button once the error is cleared;
// codes not listed get a generic text with the number.
constexpr PrinterErrorText kPrinterErrors[] = {
    {0, "Fatal error.", false},
    {1, "Communication error.", false},
    {2, "Close the CD/DVD guide.", false},
    {4, "Paper jam error.", true},
    {5, "Ink out error.", true},
    {6, "Paper out error.", true},
    {16, "Maintenance error.", false},
    {18, "Double feed error.", true},
    {41, "The CD/DVD tray load error.\r\nReload tray and press Maintenance.", false},
    {42, "The inserted card cannot be used with this printer.", false},
};

// IO error codes from the link that get the shorter text; every other code gets the longer one.
constexpr std::int16_t kShortCommunicationErrors[] = {-105, -104, -103, -82, -81};

void ShowRed(AdjustContext& context, std::string_view text) {
    ShowStatus(context, MemoMode::kRefused, text);
}

// SetItemMode for the lost link adds the restart line itself, so the memo reads the red text
// followed by that line.
void ReportLinkLost(AdjustContext& context, std::string_view text) {
    ShowRed(context, text);
    SetItemMode(context, ItemMode::kLinkLost);
}

void ReportPortIoFailure(AdjustContext& context) {
    std::int16_t ioError = 0;
    context.link.GetIoErrorCodeByOsSw(&ioError);
    const bool shortText = std::find(std::begin(kShortCommunicationErrors),
                                     std::end(kShortCommunicationErrors),
                                     ioError) != std::end(kShortCommunicationErrors);
    ReportLinkLost(context, shortText ? "Communication error." : kCommunicationErrorOccurred);
}

void ReportPrinterError(AdjustContext& context) {
    // The code comes from the status record of the latest inquiry, so a status must have been read
    // before this is called.
    const std::uint8_t errorCode = context.statusRecord.ErrorCode();
    auto found = std::find_if(std::begin(kPrinterErrors), std::end(kPrinterErrors),
                              [errorCode](const PrinterErrorText& row) {
                                  return row.errorCode == errorCode;
                              });
    if (found != std::end(kPrinterErrors)) {
        ShowRed(context, found->text);
        if (found->askToClear) {
            ShowStatus(context, MemoMode::kAddLine,
                       "Clear the error and click the [Get Status] button.");
        }
    } else {
        // An error the program has no words for still must not pass silently.
        ShowRed(context, "Printer error (code " + std::to_string(errorCode) + ").");
    }
    SetItemMode(context, ItemMode::kPrinterError);
}

constexpr std::string_view kReEnabledControls[] = {
    names::kAdjustmentTab, names::kMainteRdoGrp, names::kAdjustQuitBtn, names::kGetStatusBtn,
};

// A refusal class shows what the refusing unit left; with nothing left
// (the CR measurement, which has said all there is) it shows nothing.
void ReportRefusal(AdjustContext& context) {
    if (context.refusal) ShowRefusal(context, *context.refusal);
}

// Reads the kept amounts, so a colour whose latest raw field carried no amount shows its earlier
// value. With 80, 60, 55, 40, 30 and 20 the memo reads "Printer is ready.", "Ink remaining
// amount;", " Black:80%, Cyan:60%, Magenta:55%, Yellow:40%," and " Light Cyan:30%, Light
// Magenta:20%".
void ShowReadyWithInk(AdjustContext& context) {
    const InkAmounts& ink = context.inkAmounts;
    auto append = [&context](std::string_view text) {
        ShowStatus(context, MemoMode::kAppend, text);
    };
    auto appendAmount = [&](std::string_view name, std::int16_t amount) {
        append(name);
        append(std::to_string(amount));
        append("%");
    };
    ShowStatus(context, MemoMode::kDone, "Printer is ready.");
    ShowStatus(context, MemoMode::kAddLine, "Ink remaining amount;");
    ShowStatus(context, MemoMode::kAddLine, " Black:");
    append(std::to_string(ink.black));
    append("%");
    appendAmount(", Cyan:", ink.cyan);
    appendAmount(", Magenta:", ink.magenta);
    appendAmount(", Yellow:", ink.yellow);
    append(",");
    ShowStatus(context, MemoMode::kAddLine, " Light Cyan:");
    append(std::to_string(ink.lightCyan));
    append("%");
    appendAmount(", Light Magenta:", ink.lightMagenta);
}

struct StateReport {
    std::uint8_t state;
    MemoMode memoMode;
    std::string_view text;
};

// States missing here show nothing; the state before initial ink charge is shown red through the
// refused mode.
constexpr StateReport kStateReports[] = {
    {printer_state::kBusy, MemoMode::kDone, "Printer is busy."},
    {printer_state::kPrinting, MemoMode::kDone, "Printer is printing."},
    {printer_state::kCleaning, MemoMode::kDone, "Printer is cleaning."},
    {printer_state::kBeforeInkCharge, MemoMode::kRefused, "Printer is before initial ink charge."},
};

}  // namespace

// ---------------------------------------------------------------- public

ResultCode ShowStatus(AdjustContext& context, MemoMode mode, std::string_view text) {
    OperatorScreen& screen = context.screen;
    // The wait comes before any screen change, and a failed wait returns before the text is shown:
    // the quiet wait reports the failure itself, while the progress wait leaves reporting to the
    // caller.
    if (const MemoModeRow* row = FindMemoMode(mode)) {
        if (row->check == StatusCheck::Quiet) {
            const ResultCode waited = StatusWait(context, false, false);
            if (waited != result::kSuccess) {
                ReportFailure(context, waited);
                return waited;
            }
        } else if (row->check == StatusCheck::WithProgress) {
            const ResultCode waited = StatusWait(context, true, false);
            if (waited != result::kSuccess) return waited;
        }
        if (row->color) screen.SetMemoColor(*row->color);
        if (row->cursor) screen.SetCursor(*row->cursor);
        if (row->windowEnabled) screen.SetWindowEnabled(*row->windowEnabled);
        ApplyText(screen, row->action, text);
        if (row->startsReenableTimer) screen.StartReenableTimer();
    }
    // Repaints even for a mode with no row, and returns success whenever no wait failed.
    screen.Repaint();
    return result::kSuccess;
}

void SetItemMode(AdjustContext& context, ItemMode mode) {
    // Each item's radio button and, if it has one, its memo control get the same enabled state.
    for (const items::Item& item : items::Items()) {
        const bool usable = item.UsableIn(mode);
        context.screen.SetRadioItemEnabled(item.tab->group, item.index, usable);
        if (!item.memo.name.empty()) context.screen.SetControlEnabled(item.memo.name, usable);
    }
    // Only the lost-link mode adds text, so every caller switching to it gets the restart line
    // appended.
    if (mode == ItemMode::kLinkLost) {
        ShowStatus(context, MemoMode::kAddLine,
                   "Restart the printer and click the [Get Status] button.");
    }
}

ResultCode StatusInquire(AdjustContext& context) {
    const ResultCode inquired = InquireRaw(context);
    if (inquired != result::kSuccess) return inquired;
    // Each colour is updated only when its raw field carries an amount; otherwise the value from
    // an earlier inquiry is kept.
    for (const InkField& field : kInkFields) {
        const std::int16_t raw = context.statusRecord.RawInk(field.offset);
        if (CarriesInkAmount(raw)) context.inkAmounts.*field.kept = raw;
    }
    return result::kSuccess;
}

void ShowPaperNotLoaded(AdjustContext& context) {
    context.screen.ShowMessage({MessageOwner::MainWindow, std::string(kPaperNotLoadedText), "Error",
                                MessageIcon::Error, MessageButtons::Ok});
}

ResultCode StatusWait(AdjustContext& context, bool showProgress, bool retryPaperOut) {
    // Loops until the printer is ready or a result ends it: a failed inquiry, an error state not
    // retried, the state before ink charge, or a failed send.
    for (;;) {
        const ResultCode inquired = InquireRaw(context);
        if (inquired != result::kSuccess) return inquired;

        const std::uint8_t state = context.statusRecord.State();
        if (state == printer_state::kReady) return result::kSuccess;
        if (state == printer_state::kError) {
            // With retryPaperOut a paper-out error shows the message box and keeps waiting; any
            // other error, or paper out without the retry, returns a printer error.
            if (!retryPaperOut || context.statusRecord.ErrorCode() != kErrorPaperOut) {
                return result::kPrinterError;
            }
            ShowPaperNotLoaded(context);
        } else if (state == printer_state::kBeforeInkCharge) {
            return result::kPrinterError;
        } else if (showProgress) {
            for (const ProgressText& progress : kWaitProgress) {
                if (progress.state != state) continue;
                // Each round replaces the memo with the state text and adds the wait line, so the
                // memo shows one state at a time.
                const ResultCode shown = ShowStatus(context, MemoMode::kWorkingNoWait, progress.text);
                if (shown != result::kSuccess) return shown;
                ShowStatus(context, MemoMode::kAddLine, "Please wait..");
            }
        }
        context.screen.Repaint();

        // The reset keeps the printer's data channel alive while we wait.
        ResultCode sent = ResetSend(context);
        // The flush runs only after a successful reset; either failing ends the wait with its
        // result before the one-second sleep.
        if (sent == result::kSuccess) sent = BufferFlush(context);
        if (sent != result::kSuccess) return sent;
        context.clock.SleepMs(1000);
    }
}

void GetStatusBtnClick(AdjustContext& context) {
    PrinterLink& link = context.link;
    // Each click closes and reopens the selected port and negotiates again, so a status is read
    // over a fresh connection.
    link.PortCloseByOsSw();
    // Unlike ConnectPrinter, a device check failure counts as failure here; this path shows the
    // cable text but leaves the item mode as it was.
    if (link.PortOpenByOsSw(context.selection.portNumber) != result::kSuccess ||
        link.CheckDeviceIDByOsSw() != result::kSuccess) {
        ShowRed(context, kCommunicationErrorOccurred);
        ShowStatus(context, MemoMode::kAddLine, kCheckCable);
        return;
    }
    std::uint8_t flag = 0;
    if (link.D4Negotiation(&flag) != result::kSuccess ||
        StatusInquire(context) != result::kSuccess) {
        ReportLinkLost(context, kCommunicationErrorOccurred);
        return;
    }

    const std::uint8_t state = context.statusRecord.State();
    // An error state goes through ReportFailure, which re-enables the main controls and reads the
    // error code from the record just inquired.
    if (state == printer_state::kError) {
        ReportFailure(context, result::kPrinterError);
        return;
    }
    if (state == printer_state::kReady) {
        ShowReadyWithInk(context);
    } else {
        for (const StateReport& report : kStateReports) {
            if (report.state == state) ShowStatus(context, report.memoMode, report.text);
        }
    }
    // Items become usable after any non-error state, including busy, printing and the state before
    // ink charge.
    SetItemMode(context, ItemMode::kUsable);
}

void ReportFailure(AdjustContext& context, ResultCode code) {
    OperatorScreen& screen = context.screen;
    // A working mode disables the window and shows the hourglass; this undoes both and re-enables
    // the main controls before any text, whatever the code.
    screen.SetWindowEnabled(true);
    for (std::string_view control : kReEnabledControls) screen.SetControlEnabled(control, true);
    screen.SetCursor(CursorShape::Normal);

    switch (code) {
    case result::kPortIoFailure: ReportPortIoFailure(context); break;
    case result::kDeviceCheckFailure: ReportLinkLost(context, kCommunicationErrorOccurred); break;
    // The memo ends with three lines: the red text, the cable line and, from SetItemMode, the
    // restart line.
    case result::kLinkDown:
        ShowRed(context, kCommunicationErrorOccurred);
        ShowStatus(context, MemoMode::kAddLine, kCheckCable);
        SetItemMode(context, ItemMode::kLinkLost);
        break;
    case result::kLinkError:
        context.link.GetD4ErrorCode();  // read to clear it; its value is not shown
        ReportLinkLost(context, kCommunicationErrorOccurred);
        break;
    case result::kFileOpen: ShowRed(context, "Cannot file open."); break;
    case result::kLinkProtocol: ReportLinkLost(context, kCommunicationErrorOccurred); break;
    case result::kPrinterError: ReportPrinterError(context); break;
    case result::kLibraryMissing: ShowRed(context, "Cannot found the DLL files."); break;
    case result::kOutOfMemory:
        ShowRed(context, "There is not enough free memory to run this program.");
        ShowStatus(context, MemoMode::kAddLine, "Quit one or more programs, and then try again.");
        break;
    default:
        // A code of no listed case and no refusal class changes only the window, cursor and
        // controls set above; no text is shown.
        if (IsRefusalClass(code)) ReportRefusal(context);
        break;
    }
    // A refusal is shown once, by the report of its own class.
    context.refusal.reset();
}

}  // namespace dazeze
