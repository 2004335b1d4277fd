#pragma once
// The steps every function handler is made of, written once: begin with a
// blue progress text (optionally going on while the printer reports an
// error), read or write EEPROM bytes one at a time in order and stop at the
// first failure, and end with a black success text. A handler returns how it
// ended, so that the window can ignore it and the command line can turn it
// into an exit status.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/PrinterJob.h"
#include "link/Refusal.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// How a function handler ended: in its success text, or in a failure report,
// a refused input or a failed check (red text). A print the technician
// declined after its preview ends Failed too: the function did not do its
// work (nothing was printed), and that is all the command line's exit status
// and the callers ask; the memo tells the two apart.
enum class Outcome { Succeeded, Failed };

// Whether a function goes on while the printer reports an error state (paper
// out and the like): the functions that only touch the EEPROM do.
enum class PrinterErrors { Stop, GoOn };

// Shows `progress` as MemoMode::kWorking (waiting for the printer first).
// With PrinterErrors::GoOn a printer in an error state still gets the text,
// as MemoMode::kWorkingNoWait, and the work goes on. Any other failure is reported and false
// returned: the handler ends.
bool BeginWork(AdjustContext& context, std::string_view progress, PrinterErrors printerErrors);

// One EEPROM cell and the byte for it.
struct EepromByte {
    std::uint8_t address;
    std::uint8_t value;
};

// Writes the bytes in order, one per call, and stops at the first failure,
// which it returns; the bytes before it stay written.
ResultCode EepromWriteInOrder(AdjustContext& context, std::span<const EepromByte> bytes);
// Reads `count` cells in order into `values`, stopping at the first failure,
// which it returns.
ResultCode EepromReadInOrder(AdjustContext& context, const std::uint8_t* addresses, std::uint8_t* values,
                             std::size_t count);
template <std::size_t N>
ResultCode EepromReadInOrder(AdjustContext& context, const std::array<std::uint8_t, N>& addresses,
                             std::array<std::uint8_t, N>& values) {
    return EepromReadInOrder(context, addresses.data(), values.data(), N);
}

// Returns true for success, so that the handler goes on; any other result
// is reported (ReportFailure) and false returned: the handler ends.
bool ContinueOrReport(AdjustContext& context, ResultCode result);

// Ends pure EEPROM work: `text` as MemoMode::kDoneNoWait.
Outcome FinishEepromWork(AdjustContext& context, std::string_view text);
// Ends work that kept the printer busy: `text` as MemoMode::kDoneAfterWait,
// after waiting until the printer is ready again (a failure there is
// reported by the wait).
Outcome FinishPrinterWork(AdjustContext& context, std::string_view text);

// A refused input or a failed check, shown at once: the focus on the control
// to correct, the text in red (MemoMode::kRefused) and its second line. A
// unit that validates below its handler returns RefuseAs(...) instead, and
// the failure report shows the same refusal.
Outcome Refuse(AdjustContext& context, const Refusal& refusal);
// The same with a text alone.
Outcome Refuse(AdjustContext& context, std::string_view text);
// Reports `result` and ends the handler.
Outcome Fail(AdjustContext& context, ResultCode result);

inline constexpr std::string_view kPrintingNow = "Printing now...";
inline constexpr std::string_view kPrintCancelled = "The print was cancelled.";

// The shape of every print button: the screen is asked to approve the job
// first (the window's preview; a refusal sends nothing, shows
// kPrintCancelled in black and ends Failed), then "Printing now..." (waiting
// until the printer is ready; a printer in an error state stops it, since a
// print needs a printer that prints), then the job, then `completionText`
// once the printer is ready again. Any failure is reported and ends the
// handler.
Outcome RunPrintHandler(AdjustContext& context, const PrinterJob& job, std::string_view completionText);

// The name of a print for its preview's title, taken from its completion
// text: "The head check pattern print has completed." gives "Head check
// pattern print". A text of another shape is the name as it stands.
std::string PrintTitle(std::string_view completionText);

// A paper-feed button: no status step and no text of its own; only a failure
// is shown.
Outcome RunPaperFeedHandler(AdjustContext& context, const PrinterJob& job);

}  // namespace dazeze
