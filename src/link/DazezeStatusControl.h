#pragma once
// What the program knows about the printer's condition and how every failure
// reaches the technician: the status memo modes, the item modes, the status
// inquiry and wait, the Get Status sequence and the common failure report.

#include <cstdint>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// Status memo modes.
namespace memo_mode {
inline constexpr int kDone = 1;             // black, replaces
inline constexpr int kDoneAfterWait = 2;    // quiet status wait, black, re-enable timer
inline constexpr int kWorking = 3;          // status wait with progress, blue, disabled
inline constexpr int kRefused = 4;          // red, enabled
inline constexpr int kAppend = 5;           // same line
inline constexpr int kAddLine = 6;          // new line
inline constexpr int kDoneNoWait = 18;      // black, re-enable timer
inline constexpr int kWorkingNoWait = 19;   // blue, disabled, no status wait
}  // namespace memo_mode

// Item modes.
namespace item_mode {
inline constexpr int kUsable = 1;
inline constexpr int kPrinterError = 2;
inline constexpr int kLinkLost = 3;
}  // namespace item_mode

// Returns 1 when the text was shown; modes 2 and 3 return the status wait's
// failure instead (mode 2 reports it first).
ResultCode ShowStatus(AdjustContext& context, int mode, std::string_view text);

// Enables the radio items and their covering memos usable in `mode`; mode 3
// also tells the technician how to get the link back.
void SetItemMode(AdjustContext& context, int mode);

// Whether a raw ink field of the status record carries an amount; four
// marker values stand for "no amount" and leave the kept value alone.
bool CarriesInkAmount(std::int16_t raw);

ResultCode StatusInquire(AdjustContext& context);
ResultCode StatusWait(AdjustContext& context, bool showProgress, bool retryPaperOut);
// The Get Status button: reconnect from scratch and report the printer's state.
void GetStatusBtnClick(AdjustContext& context);
void ReportFailure(AdjustContext& context, ResultCode result);

// The paper prompt shown by the status wait and the data-sending retries.
inline constexpr std::string_view kPaperNotLoadedText =
    "Paper not loaded correctly.\nReload the paper and press the Paper button on the printer.\n"
    "Then click the [OK] button on the screen.";
void ShowPaperNotLoaded(AdjustContext& context);

}  // namespace dazeze
