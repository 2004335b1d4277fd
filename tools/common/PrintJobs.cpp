#include "common/PrintJobs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <vector>

#include "adjust/DazezePwSensor.h"
#include "adjust/Dazezeheadid.h"
#include "common/ToolArguments.h"
#include "adjust/DazezeFirstDot.h"
#include "adjust/DazezeTopMargin.h"
#include "adjust/Dazezeheadangular.h"
#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"
#include "print/Dazezebid.h"
#include "print/Dazezepwadjust.h"

namespace dazeze::tools {
namespace {

constexpr std::string_view kBidItems[] = {"vsd1-black", "vsd1-color", "vsd2-black", "vsd2-color",
                                          "vsd3-black", "vsd3-color", "eco-black",  "eco-color"};

// A job that takes no arguments, behind a print button with this completion text.
std::function<PreparedJob(std::span<const std::string>)> Plain(std::string_view name,
                                                               ResultCode (*send)(AdjustContext&),
                                                               std::string_view completionText) {
    return [name, send, completionText](std::span<const std::string> arguments) {
        if (!arguments.empty()) throw UsageError{std::string(name) + " takes no arguments"};
        PrinterJob job = send;
        return PreparedJob{job, [job, completionText](AdjustContext& context) {
                               return RunPrintHandler(context, job, completionText);
                           }};
    };
}

// A job that takes no arguments, behind the print button of its function's
// own unit, which holds the completion text.
std::function<PreparedJob(std::span<const std::string>)> Button(std::string_view name,
                                                                ResultCode (*send)(AdjustContext&),
                                                                Outcome (*button)(AdjustContext&)) {
    return [name, send, button](std::span<const std::string> arguments) {
        if (!arguments.empty()) throw UsageError{std::string(name) + " takes no arguments"};
        return PreparedJob{send, button};
    };
}

PreparedJob PrepareFeed(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError{"feed takes one argument: the number of line feeds"};
    const int lineFeeds = ParseNumber(arguments[0], 0, 1000, "feed");
    PrinterJob job = [lineFeeds](AdjustContext& context) { return AdjustPaperFeed(context, lineFeeds); };
    return {job, [job](AdjustContext& context) { return RunPaperFeedHandler(context, job); }};
}

constexpr std::uint8_t kTypSet = 1;
constexpr std::uint8_t kPgMinusSet = 2;
constexpr std::size_t kEcoBlack = 6;  // positions in BidRequests
constexpr std::size_t kEcoColour = 7;

// The Bi-D print button: the media table goes out before the status step,
// and a print without an item that counts for the set is refused.
Outcome BidPrintButton(AdjustContext& context, std::uint8_t set, const BidRequests& requests) {
    constexpr int kTypMediaTable = 2;
    constexpr int kPgMinusMediaTable = 3;
    ResultCode sent = RemoteTableSend(context, set == kTypSet ? kTypMediaTable : kPgMinusMediaTable);
    if (sent == result::kSuccess) sent = BufferFlush(context);
    if (sent != result::kSuccess) {
        ReportFailure(context, sent);
        return Outcome::Failed;
    }
    BidRequests counted = requests;
    if (set != kTypSet) counted[kEcoBlack] = counted[kEcoColour] = 0;  // the PG- set has no ECO values
    if (std::ranges::none_of(counted, [](std::uint8_t request) { return request != 0; })) {
        ShowStatus(context, MemoMode::kRefused, "Please select item.");
        return Outcome::Failed;
    }
    return RunPrintHandler(
        context, [set, counted](AdjustContext& c) { return BidPatternJob(c, set, counted); },
        "The Bi-D pattern print has been completed.");
}

PreparedJob PrepareBid(std::span<const std::string> arguments) {
    std::uint8_t set = kTypSet;
    std::optional<BidRequests> requests;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) throw UsageError{"bid: " + option + " needs a value"};
        const std::string& value = arguments[++i];
        if (option == "--set") {
            if (value != "typ" && value != "pg") throw UsageError{"bid: --set is typ or pg, not \"" + value + "\""};
            set = value == "typ" ? kTypSet : kPgMinusSet;
        } else if (option == "--items") {
            requests = BidRequests{};
            std::stringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                auto found = std::find(std::begin(kBidItems), std::end(kBidItems), item);
                if (found == std::end(kBidItems)) throw UsageError{"bid: unknown item \"" + item + "\""};
                (*requests)[static_cast<std::size_t>(found - std::begin(kBidItems))] = 1;
            }
        } else {
            throw UsageError{"bid: unknown option \"" + option + "\""};
        }
    }
    if (!requests) throw UsageError{"bid needs --items, e.g. --items vsd1-black,eco-color"};
    const BidRequests chosen = *requests;
    return {[set, chosen](AdjustContext& context) { return BidPrintButtonJob(context, set, chosen); },
            [set, chosen](AdjustContext& context) { return BidPrintButton(context, set, chosen); }};
}

const std::vector<PrintJob>& Table() {
    static const std::vector<PrintJob> jobs = {
        {"head-angular", "", "head angular adjustment pattern",
         Button("head-angular", HeadAngularPrintButtonJob, HeadAngularPrintBtnClick)},
        {"first-dot", "", "first dot adjustment pattern", Button("first-dot", FirstDotPattern, LandMarginPrintBtnClick)},
        {"top-margin", "", "top margin adjustment pattern",
         Button("top-margin", TopMarginPrintButtonJob, TopMarginPrintBtnClick)},
        {"bid", "[--set typ|pg] --items ITEM,...", "Bi-D adjustment pattern", PrepareBid},
        {"head-check", "", "head check pattern",
         Button("head-check", HeadCheckJob, HeadCheckPrintBtnClick)},
        {"a4", "", "A4 photo quality ink jet paper check sheet",
         Plain("a4", A4PrintButtonJob, "The A4 photo quality ink jet paper print has been completed.")},
        {"a4-photo", "", "A4 photo paper/glossy photo paper check sheet",
         Plain("a4-photo", A4PhotoPrintButtonJob, "The A4 photo paper/glossy photo paper print has been completed.")},
        {"inspection", "", "A4 normal paper inspection sheet",
         Plain("inspection", G0SCheckJob, "The A4 normal paper print has been completed.")},
        {"cdr", "", "CD-R check print (CD-R2.prn)",
         Plain("cdr", CdrPrintJob, "The CD-R print has been completed.")},
        {"pw-sensor", "", "PW sensor adjustment pattern",
         Button("pw-sensor", PwSensorPatternJob, PWSensorPrintBtnClick)},
        {"nozzle-check", "", "nozzle check pattern",
         Plain("nozzle-check", NozzleCheckPrintButtonJob, "The nozzle check pattern print has been completed.")},
        {"firmware-version", "", "firmware version print",
         Button("firmware-version", FirmwareVersionPrintButtonJob, FirmCheckBtnClick)},
        {"feed", "N", "N line feeds, as a paper-feed button sends them", PrepareFeed},
    };
    return jobs;
}

}  // namespace

std::span<const PrintJob> PrintJobs() { return Table(); }

const PrintJob* FindPrintJob(std::string_view name) {
    for (const PrintJob& job : Table()) {
        if (job.name == name) return &job;
    }
    return nullptr;
}

std::span<const std::string_view> BidItemNames() { return kBidItems; }

}  // namespace dazeze::tools
