#include "link/PrintHandler.h"

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace {

Outcome Reported(AdjustContext& context, ResultCode result) {
    ReportFailure(context, result);
    return Outcome::Failed;
}

}  // namespace

Outcome RunPrintHandler(AdjustContext& context, const PrinterJob& job, std::string_view completionText) {
    // No going on in a printer error state: a print needs a printer that prints.
    if (const ResultCode begun = ShowStatus(context, memo_mode::kWorking, kPrintingNow); begun != result::kSuccess) {
        return Reported(context, begun);
    }
    if (const ResultCode sent = job(context); sent != result::kSuccess) return Reported(context, sent);
    // Mode 2 reports a failed wait itself.
    return ShowStatus(context, memo_mode::kDoneAfterWait, completionText) == result::kSuccess ? Outcome::Succeeded
                                                                                             : Outcome::Failed;
}

Outcome RunPaperFeedHandler(AdjustContext& context, const PrinterJob& job) {
    if (const ResultCode sent = job(context); sent != result::kSuccess) return Reported(context, sent);
    return Outcome::Succeeded;
}

}  // namespace dazeze
