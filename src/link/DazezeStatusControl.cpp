#include "link/DazezeStatusControl.h"

#include <algorithm>
#include <optional>
#include <string>

#include "link/AdjustContext.h"
#include "link/AdjustItems.h"
#include "link/CommandBuffer.h"

namespace dazeze {
namespace {

// ---------------------------------------------------------------- memo modes

enum class StatusCheck { None, Quiet, WithProgress };
enum class TextAction { Replace, Append, AddLine };

struct MemoModeRow {
    int mode;
    StatusCheck check;
    std::optional<MemoColor> color;
    std::optional<CursorShape> cursor;
    std::optional<bool> windowEnabled;
    TextAction action;
    bool startsReenableTimer;
};

constexpr MemoModeRow kMemoModes[] = {
    {memo_mode::kDone, StatusCheck::None, MemoColor::Black, {}, {}, TextAction::Replace, false},
    {memo_mode::kDoneAfterWait, StatusCheck::Quiet, MemoColor::Black, CursorShape::Normal, {},
     TextAction::Replace, true},
    {memo_mode::kWorking, StatusCheck::WithProgress, MemoColor::Blue, CursorShape::Hourglass, false,
     TextAction::Replace, false},
    {memo_mode::kRefused, StatusCheck::None, MemoColor::Red, CursorShape::Normal, true,
     TextAction::Replace, false},
    {memo_mode::kAppend, StatusCheck::None, {}, {}, {}, TextAction::Append, false},
    {memo_mode::kAddLine, StatusCheck::None, {}, {}, {}, TextAction::AddLine, false},
    {memo_mode::kDoneNoWait, StatusCheck::None, MemoColor::Black, CursorShape::Normal, {},
     TextAction::Replace, true},
    {memo_mode::kWorkingNoWait, StatusCheck::None, MemoColor::Blue, CursorShape::Hourglass, false,
     TextAction::Replace, false},
};

const MemoModeRow* FindMemoMode(int mode) {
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

bool CarriesInkAmount(std::int16_t raw) {
    return std::find(std::begin(kNoInkAmount), std::end(kNoInkAmount), raw) == std::end(kNoInkAmount);
}

namespace {

struct ProgressText {
    std::uint8_t state;
    std::string_view text;
};

constexpr ProgressText kWaitProgress[] = {
    {printer_state::kBusy, "Printer is busy."},
    {printer_state::kPrinting, "Printer is printing."},
    {printer_state::kCleaning, "Printer is cleaning."},
};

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

constexpr std::int16_t kShortCommunicationErrors[] = {-105, -104, -103, -82, -81};

struct DetailText {
    std::uint16_t detail;
    std::string_view text;
};

constexpr DetailText kHeadIdDetails[] = {
    {16, "The number of digit is wrong."},
    {17, "First and second digit are wrong."},
    {19, "Third and fourth digit are wrong."},
    {21, "Fifth and sixth digit are wrong."},
    {23, "Seventh digit is wrong."},
    {24, "Eighth digit is wrong."},
    {25, "Ninth digit is wrong."},
    {26, "Tenth digit is wrong."},
    {27, "11th digit is wrong."},
    {28, "12th digit is wrong."},
    {29, "13th digit is wrong."},
    {30, "14th digit is wrong."},
    {31, "15th digit is wrong."},
    {32, "16th digit is wrong."},
    {33, "17th digit is wrong."},
    {34, "18th digit is wrong."},
    {35, "19th digit is wrong."},
    {36, "20th digit is wrong."},
    {37, "21th digit is wrong."},
    {38, "22th digit is wrong."},
    {39, "23th digit is wrong."},
    {40, "24th digit is wrong."},
    {41, "Check ID is wrong."},
};

constexpr DetailText kUsbIdDetails[] = {
    {1, "The number of digit is wrong."},
    {2, "Parameter is only number & alphabet."},
    {16, "The USB ID is wrong."},
};

constexpr DetailText kEepromCopyDetails[] = {
    {2, "Cannot create file."},
    {3, "Cannot read data from file."},
};

struct FocusedDetail {
    std::uint16_t detail;
    std::string_view control;
    std::string_view text;
};

constexpr FocusedDetail kBidDetails[] = {
    {1, "BidVSD1BkInputEdit", "VSD1 Black value is wrong."},
    {2, "BidVSD2BkInputEdit", "VSD2 Black value is wrong."},
    {3, "BidVSD3BkInputEdit", "VSD3 Black value is wrong."},
    {5, "BidECOBkInputEdit", "ECO Black value is wrong."},
    {6, "BidVSD1CLInputEdit", "VSD1 Color value is wrong."},
    {7, "BidVSD2CLInputEdit", "VSD2 Color value is wrong."},
    {8, "BidVSD3CLInputEdit", "VSD3 Color value is wrong."},
    {10, "BidECOCLInputEdit", "ECO Color value is wrong."},
};

constexpr FocusedDetail kHeadAngularDetails[] = {
    {1, "HeadAngularInputEdit", "Head angular value is wrong."},
};

constexpr std::string_view kPwSensorRangeText = "A range of input value is -8 to 8.";
constexpr FocusedDetail kPwSensorDetails[] = {
    {1, "PWSensorHMXUEdit", kPwSensorRangeText},
    {2, "PWSensorHMXDEdit", kPwSensorRangeText},
    {3, "PWSensorHMYUEdit", kPwSensorRangeText},
    {4, "PWSensorHMYDEdit", kPwSensorRangeText},
};

template <typename Row, std::size_t N>
const Row* FindDetail(const Row (&table)[N], std::uint16_t detail) {
    auto found = std::find_if(std::begin(table), std::end(table),
                              [detail](const Row& row) { return row.detail == detail; });
    return found == std::end(table) ? nullptr : found;
}

void Refuse(AdjustContext& context, std::string_view text) {
    ShowStatus(context, memo_mode::kRefused, text);
}

template <std::size_t N>
void ReportDetail(AdjustContext& context, const DetailText (&table)[N], std::uint16_t detail) {
    if (const DetailText* row = FindDetail(table, detail)) Refuse(context, row->text);
}

template <std::size_t N>
void ReportFocusedDetail(AdjustContext& context, const FocusedDetail (&table)[N],
                         std::uint16_t detail) {
    if (const FocusedDetail* row = FindDetail(table, detail)) {
        context.screen.FocusControl(row->control);
        Refuse(context, row->text);
    }
}

void ReportLinkLost(AdjustContext& context, std::string_view text) {
    Refuse(context, text);
    SetItemMode(context, item_mode::kLinkLost);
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
    const std::uint8_t errorCode = context.statusRecord.ErrorCode();
    auto found = std::find_if(std::begin(kPrinterErrors), std::end(kPrinterErrors),
                              [errorCode](const PrinterErrorText& row) {
                                  return row.errorCode == errorCode;
                              });
    if (found != std::end(kPrinterErrors)) {
        Refuse(context, found->text);
        if (found->askToClear) {
            ShowStatus(context, memo_mode::kAddLine,
                       "Clear the error and click the [Get Status] button.");
        }
    } else {
        // An error the program has no words for still must not pass silently.
        Refuse(context, "Printer error (code " + std::to_string(errorCode) + ").");
    }
    SetItemMode(context, item_mode::kPrinterError);
}

void ReportHeadIdFailure(AdjustContext& context) {
    if (context.details.headId == 1) {
        Refuse(context, "The read head ID is invalid.");
        ShowStatus(context, memo_mode::kAddLine, "Restart the printer and try again.");
        return;
    }
    ReportDetail(context, kHeadIdDetails, context.details.headId);
}

void ReportUsbIdFailure(AdjustContext& context) {
    if (FindDetail(kUsbIdDetails, context.details.usbId)) {
        ReportDetail(context, kUsbIdDetails, context.details.usbId);
    } else {
        Refuse(context, "");
    }
}

void ReportPwSensorFailure(AdjustContext& context) {
    if (const FocusedDetail* row = FindDetail(kPwSensorDetails, context.details.pwSensor)) {
        context.screen.FocusControl(row->control);
    }
    Refuse(context, kPwSensorRangeText);
}

constexpr std::string_view kReEnabledControls[] = {
    "AdjustmentTab", "MainteRdoGrp", "AdjustQuitBtn", "GetStatusBtn",
};

void ShowReadyWithInk(AdjustContext& context) {
    const InkAmounts& ink = context.inkAmounts;
    auto append = [&context](std::string_view text) {
        ShowStatus(context, memo_mode::kAppend, text);
    };
    auto appendAmount = [&](std::string_view name, std::int16_t amount) {
        append(name);
        append(std::to_string(amount));
        append("%");
    };
    ShowStatus(context, memo_mode::kDone, "Printer is ready.");
    ShowStatus(context, memo_mode::kAddLine, "Ink remaining amount;");
    ShowStatus(context, memo_mode::kAddLine, " Black:");
    append(std::to_string(ink.black));
    append("%");
    appendAmount(", Cyan:", ink.cyan);
    appendAmount(", Magenta:", ink.magenta);
    appendAmount(", Yellow:", ink.yellow);
    append(",");
    ShowStatus(context, memo_mode::kAddLine, " Light Cyan:");
    append(std::to_string(ink.lightCyan));
    append("%");
    appendAmount(", Light Magenta:", ink.lightMagenta);
}

struct StateReport {
    std::uint8_t state;
    int memoMode;
    std::string_view text;
};

constexpr StateReport kStateReports[] = {
    {printer_state::kBusy, memo_mode::kDone, "Printer is busy."},
    {printer_state::kPrinting, memo_mode::kDone, "Printer is printing."},
    {printer_state::kCleaning, memo_mode::kDone, "Printer is cleaning."},
    {printer_state::kBeforeInkCharge, memo_mode::kRefused, "Printer is before initial ink charge."},
};

}  // namespace

// ---------------------------------------------------------------- public

ResultCode ShowStatus(AdjustContext& context, int mode, std::string_view text) {
    OperatorScreen& screen = context.screen;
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
    screen.Repaint();
    return result::kSuccess;
}

void SetItemMode(AdjustContext& context, int mode) {
    if (mode < item_mode::kUsable || mode > item_mode::kLinkLost) return;
    for (const items::Item& item : items::Items()) {
        const bool usable = item.UsableIn(mode);
        context.screen.SetRadioItemEnabled(item.tab->group, item.index, usable);
        if (!item.memo.name.empty()) context.screen.SetControlEnabled(item.memo.name, usable);
    }
    if (mode == item_mode::kLinkLost) {
        ShowStatus(context, memo_mode::kAddLine,
                   "Restart the printer and click the [Get Status] button.");
    }
}

ResultCode StatusInquire(AdjustContext& context) {
    const ResultCode inquired = InquireRaw(context);
    if (inquired != result::kSuccess) return inquired;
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
    for (;;) {
        const ResultCode inquired = InquireRaw(context);
        if (inquired != result::kSuccess) return inquired;

        const std::uint8_t state = context.statusRecord.State();
        if (state == printer_state::kReady) return result::kSuccess;
        if (state == printer_state::kError) {
            if (!retryPaperOut || context.statusRecord.ErrorCode() != kErrorPaperOut) {
                return result::kPrinterError;
            }
            ShowPaperNotLoaded(context);
        } else if (state == printer_state::kBeforeInkCharge) {
            return result::kPrinterError;
        } else if (showProgress) {
            for (const ProgressText& progress : kWaitProgress) {
                if (progress.state != state) continue;
                const ResultCode shown = ShowStatus(context, memo_mode::kWorkingNoWait, progress.text);
                if (shown != result::kSuccess) return shown;
                ShowStatus(context, memo_mode::kAddLine, "Please wait..");
            }
        }
        context.screen.Repaint();

        // The reset keeps the printer's data channel alive while we wait.
        ResultCode sent = ResetSend(context);
        if (sent == result::kSuccess) sent = BufferFlush(context);
        if (sent != result::kSuccess) return sent;
        context.clock.SleepMs(1000);
    }
}

void GetStatusBtnClick(AdjustContext& context) {
    PrinterLink& link = context.link;
    link.PortCloseByOsSw();
    if (link.PortOpenByOsSw(context.selection.portNumber) != result::kSuccess ||
        link.CheckDeviceIDByOsSw() != result::kSuccess) {
        Refuse(context, kCommunicationErrorOccurred);
        ShowStatus(context, memo_mode::kAddLine, kCheckCable);
        return;
    }
    std::uint8_t flag = 0;
    if (link.D4Negotiation(&flag) != result::kSuccess ||
        StatusInquire(context) != result::kSuccess) {
        ReportLinkLost(context, kCommunicationErrorOccurred);
        return;
    }

    const std::uint8_t state = context.statusRecord.State();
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
    SetItemMode(context, item_mode::kUsable);
}

void ReportFailure(AdjustContext& context, ResultCode code) {
    OperatorScreen& screen = context.screen;
    screen.SetWindowEnabled(true);
    for (std::string_view control : kReEnabledControls) screen.SetControlEnabled(control, true);
    screen.SetCursor(CursorShape::Normal);

    switch (code) {
    case result::kPortIoFailure: ReportPortIoFailure(context); break;
    case result::kDeviceCheckFailure: ReportLinkLost(context, kCommunicationErrorOccurred); break;
    case result::kLinkDown:
        Refuse(context, kCommunicationErrorOccurred);
        ShowStatus(context, memo_mode::kAddLine, kCheckCable);
        SetItemMode(context, item_mode::kLinkLost);
        break;
    case result::kLinkError:
        context.link.GetD4ErrorCode();  // read to clear it; its value is not shown
        ReportLinkLost(context, kCommunicationErrorOccurred);
        break;
    case result::kFileOpen: Refuse(context, "Cannot file open."); break;
    case result::kLinkProtocol: ReportLinkLost(context, kCommunicationErrorOccurred); break;
    case result::kPrinterError: ReportPrinterError(context); break;
    case result::kHeadIdInvalid: ReportHeadIdFailure(context); break;
    case result::kBidInvalid: ReportFocusedDetail(context, kBidDetails, context.details.bid); break;
    case result::kUsbIdInvalid: ReportUsbIdFailure(context); break;
    case result::kLibraryMissing: Refuse(context, "Cannot found the DLL files."); break;
    case result::kOutOfMemory:
        Refuse(context, "There is not enough free memory to run this program.");
        ShowStatus(context, memo_mode::kAddLine, "Quit one or more programs, and then try again.");
        break;
    case result::kHeadAngularInvalid:
        ReportFocusedDetail(context, kHeadAngularDetails, context.details.headAngular);
        break;
    case result::kCrMeasurement: break;  // the measurement has said all there is
    case result::kPwSensorRange: ReportPwSensorFailure(context); break;
    case result::kEepromCopy: ReportDetail(context, kEepromCopyDetails, context.details.eepromCopy); break;
    default: break;
    }
}

}  // namespace dazeze
