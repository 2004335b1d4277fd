#pragma once
// The print jobs of the command-line tools, one row each: dazeze-job sends a
// job's bytes, dazeze-service runs the print button that sends them. The job
// functions are named here and nowhere else in the tools.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "link/HandlerSteps.h"

namespace dazeze::tools {

using PrintButton = std::function<Outcome(AdjustContext&)>;

// A job with its arguments read: what it sends, and its button.
struct PreparedJob {
    PrinterJob send;
    PrintButton button;
};

struct PrintJob {
    std::string_view name;
    std::string_view arguments;  // synopsis, empty for none
    std::string_view description;
    // Reads the job's arguments (UsageError when they do not fit) and binds
    // them, before anything reaches the printer.
    std::function<PreparedJob(std::span<const std::string> arguments)> prepare;
};

std::span<const PrintJob> PrintJobs();
const PrintJob* FindPrintJob(std::string_view name);

// Bi-D items in panel order, as the bid job's --items names them.
std::span<const std::string_view> BidItemNames();

}  // namespace dazeze::tools
