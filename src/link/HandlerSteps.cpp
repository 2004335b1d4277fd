/*
 * Implements the shared handler steps on top of ShowStatus and ReportFailure: BeginWork opens a
 * job with a waited progress text, the EEPROM helpers move bytes one call at a time, and the
 * Finish, Refuse and Fail helpers close it with a text and an Outcome. RunPrintHandler chains them
 * in the required order of approval, progress, job and completion, while RunPaperFeedHandler runs
 * the job alone.
 */
#include "link/HandlerSteps.h"

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {

bool BeginWork(AdjustContext& context, std::string_view progress, PrinterErrors printerErrors) {
    // kWorking waits for the printer before showing the text and returns the wait's result without
    // reporting it, so reporting falls to this function.
    const ResultCode waited = ShowStatus(context, MemoMode::kWorking, progress);
    if (waited == result::kSuccess) return true;
    if (waited == result::kPrinterError && printerErrors == PrinterErrors::GoOn) {
        // Shown again without a wait so that the progress text still appears after the failed
        // wait; the printer error itself is not reported.
        ShowStatus(context, MemoMode::kWorkingNoWait, progress);
        return true;
    }
    ReportFailure(context, waited);
    return false;
}

ResultCode EepromWriteInOrder(AdjustContext& context, std::span<const EepromByte> bytes) {
    for (const EepromByte& byte : bytes) {
        std::uint8_t flag = 0;
        // The flag each call fills in is not looked at; only the result decides whether to go on.
        const ResultCode written = context.link.D4WriteEeprom(byte.address, byte.value, &flag);
        if (written != result::kSuccess) return written;
    }
    return result::kSuccess;
}

ResultCode EepromReadInOrder(AdjustContext& context, const std::uint8_t* addresses, std::uint8_t* values,
                             std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t flag = 0;
        const ResultCode read = context.link.D4ReadEeprom(addresses[i], &values[i], &flag);
        if (read != result::kSuccess) return read;
    }
    return result::kSuccess;
}

bool ContinueOrReport(AdjustContext& context, ResultCode result) {
    if (result == result::kSuccess) return true;
    ReportFailure(context, result);
    return false;
}

Outcome FinishEepromWork(AdjustContext& context, std::string_view text) {
    // The memo's result is ignored: EEPROM work that got this far counts as done.
    ShowStatus(context, MemoMode::kDoneNoWait, text);
    return Outcome::Succeeded;
}

Outcome FinishPrinterWork(AdjustContext& context, std::string_view text) {
    // The quiet wait reports its own failure before it returns it.
    return ShowStatus(context, MemoMode::kDoneAfterWait, text) == result::kSuccess ? Outcome::Succeeded
                                                                                     : Outcome::Failed;
}

Outcome Refuse(AdjustContext& context, const Refusal& refusal) {
    ShowRefusal(context, refusal);
    return Outcome::Failed;
}

Outcome Refuse(AdjustContext& context, std::string_view text) {
    return Refuse(context, Refusal{.text = std::string(text)});
}

Outcome Fail(AdjustContext& context, ResultCode result) {
    ReportFailure(context, result);
    return Outcome::Failed;
}

std::string PrintTitle(std::string_view completionText) {
    constexpr std::string_view kArticle = "The ";
    constexpr std::string_view kEndings[] = {" has been completed.", " has completed."};
    for (std::string_view ending : kEndings) {
        // The strict comparison leaves at least one character between article and ending, so
        // title[0] below exists.
        if (completionText.size() <= kArticle.size() + ending.size()) continue;
        if (!completionText.starts_with(kArticle) || !completionText.ends_with(ending)) continue;
        // Example: "The head check pattern print has completed." fails the first ending, matches
        // the second and keeps "head check pattern print", whose first letter becomes H.
        std::string title(completionText.substr(kArticle.size(),
                                                completionText.size() - kArticle.size() - ending.size()));
        if (title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
        return title;
    }
    return std::string(completionText);
}

Outcome RunPrintHandler(AdjustContext& context, const PrinterJob& job, std::string_view completionText) {
    // Asked before the status wait disables the window: the technician looks
    // at the pages with the window as it was.
    if (!context.screen.ApprovePrint(job, PrintTitle(completionText))) {
        ShowStatus(context, MemoMode::kDone, kPrintCancelled);
        return Outcome::Failed;
    }
    if (!BeginWork(context, kPrintingNow, PrinterErrors::Stop)) return Outcome::Failed;
    if (!ContinueOrReport(context, job(context))) return Outcome::Failed;
    return FinishPrinterWork(context, completionText);
}

Outcome RunPaperFeedHandler(AdjustContext& context, const PrinterJob& job) {
    return ContinueOrReport(context, job(context)) ? Outcome::Succeeded : Outcome::Failed;
}

}  // namespace dazeze
