#pragma once
// What the program knows about the printer's condition and how every failure
// reaches the technician: the status memo modes, the item modes, the status
// inquiry and wait, the Get Status sequence and the common failure report.

#include <cstdint>
#include <string_view>

#include "link/AdjustItems.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// Status memo modes; the numbers are the ones the technician's manual and the
// failure reports of older programs use.
enum class MemoMode {
    kDone = 1,            // black, replaces
    kDoneAfterWait = 2,   // quiet status wait, black, re-enable timer
    kWorking = 3,         // status wait with progress, blue, disabled
    kRefused = 4,         // red, enabled
    kAppend = 5,          // same line
    kAddLine = 6,         // new line
    kDoneNoWait = 18,     // black, re-enable timer
    kWorkingNoWait = 19,  // blue, disabled, no status wait
};

// Returns 1 when the text was shown; kDoneAfterWait and kWorking return the
// status wait's failure instead (kDoneAfterWait reports it first).
ResultCode ShowStatus(AdjustContext& context, MemoMode mode, std::string_view text);

// Enables the radio items and their covering memos usable in `mode`; a lost
// link also tells the technician how to get it back.
void SetItemMode(AdjustContext& context, ItemMode mode);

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
