#pragma once
// The shape of every print button: "Printing now..." first (waiting until
// the printer is ready), then the job, then the completion text once the
// printer is ready again. Any failure, a printer error state included, is
// reported and ends the handler. Window and command line run the same one.

#include <functional>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// What a print button sends; the first result other than 1 ends it.
using PrinterJob = std::function<ResultCode(AdjustContext&)>;

inline constexpr std::string_view kPrintingNow = "Printing now...";

Outcome RunPrintHandler(AdjustContext& context, const PrinterJob& job, std::string_view completionText);

// A paper-feed button: no status step and no text of its own; only a failure
// is shown.
Outcome RunPaperFeedHandler(AdjustContext& context, const PrinterJob& job);

}  // namespace dazeze
