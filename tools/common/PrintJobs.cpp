/*
 * Builds the table of print jobs that the tools offer. Each row pairs a name, a synopsis and a
 * description with a prepare function, which reads that job's arguments and returns both the job
 * that sends bytes and the button handler for the same job. The table is a function-local static
 * built on first use, and PrintJobs and FindPrintJob both read it. Bad arguments surface as a
 * UsageError from prepare, before a printer is touched.
 */
#include "common/PrintJobs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <vector>

#include "adjust/DazezePwSensor.h"
#include "adjust/Dazezeheadid.h"
#include "common/ToolArguments.h"
#include "adjust/DazezeBidAdjustment.h"
#include "adjust/DazezeFirstDot.h"
#include "adjust/DazezeTopMargin.h"
#include "adjust/Dazezeheadangular.h"
#include "link/AdjustContext.h"
#include "maintenance/DazezeCheckPatternPrint.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"
#include "print/Dazezebid.h"
#include "print/Dazezepwadjust.h"

namespace dazeze::tools {
namespace {

// The Bi-D items by their command-line names, in panel order.
const std::array<std::string_view, bid::kItemCount>& BidItemTable() {
    // Built once, on the first call, from bid::Items(), so index i here is the same index as in a
    // BidRequests array and in BidPrintInput::requested.
    static const std::array<std::string_view, bid::kItemCount> names = [] {
        std::array<std::string_view, bid::kItemCount> table{};
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = bid::Items()[i].commandName;
        return table;
    }();
    return names;
}

// A job that takes no arguments, behind the print button of its function's
// own unit, which holds the completion text.
std::function<PreparedJob(std::span<const std::string>)> Button(std::string_view name,
                                                                ResultCode (*send)(AdjustContext&),
                                                                Outcome (*button)(AdjustContext&)) {
    // The closure keeps name as a string_view; each call in Table passes a string literal, which
    // lives for the whole program.
    return [name, send, button](std::span<const std::string> arguments) {
        if (!arguments.empty()) throw UsageError{std::string(name) + " takes no arguments"};
        return PreparedJob{send, button};
    };
}

PreparedJob PrepareFeed(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError{"feed takes one argument: the number of line feeds"};
    // The range is 0 to 1000 inclusive, so "feed 0" is accepted, and "feed 1001" or "feed x"
    // throws a UsageError.
    const int lineFeeds = ParseNumber(arguments[0], 0, 1000, "feed");
    PrinterJob job = [lineFeeds](AdjustContext& context) { return AdjustPaperFeed(context, lineFeeds); };
    // The same bound job serves both halves: send runs it directly, and the button hands it to
    // RunPaperFeedHandler.
    return {job, [job](AdjustContext& context) { return RunPaperFeedHandler(context, job); }};
}

// The set selector passed raw to BidPrintButtonJob: --set typ gives 1 and --set pg gives 2.
constexpr std::uint8_t kTypSet = 1;
constexpr std::uint8_t kPgMinusSet = 2;

PreparedJob PrepareBid(std::span<const std::string> arguments) {
    std::uint8_t set = kTypSet;
    std::optional<BidRequests> requests;
    // Every option takes a value, so arguments are read in pairs; an option with no value after it
    // is refused before its name is checked, so a trailing "--bogus" reports "needs a value", not
    // "unknown option".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) throw UsageError{"bid: " + option + " needs a value"};
        const std::string& value = arguments[++i];
        if (option == "--set") {
            if (value != "typ" && value != "pg") throw UsageError{"bid: --set is typ or pg, not \"" + value + "\""};
            // A later --set overrides an earlier one.
            set = value == "typ" ? kTypSet : kPgMinusSet;
        } else if (option == "--items") {
            // Each --items starts from an empty selection, so only the last one counts, and naming
            // an item twice just sets its flag again; an empty segment such as in "a,,b" is looked
            // up as "" and refused.
            requests = BidRequests{};
            std::stringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                const auto& names = BidItemTable();
                auto found = std::find(names.begin(), names.end(), item);
                if (found == names.end()) throw UsageError{"bid: unknown item \"" + item + "\""};
                (*requests)[static_cast<std::size_t>(found - names.begin())] = 1;
            }
        } else {
            throw UsageError{"bid: unknown option \"" + option + "\""};
        }
    }
    // This checks only that --items was given; an empty --items value leaves every flag at 0 and
    // still passes.
    if (!requests) throw UsageError{"bid needs --items, e.g. --items vsd1-black,eco-color"};
    const BidRequests chosen = *requests;
    // The same choice is bound in two forms: the raw set byte and 0/1 flags for the send job, and
    // the BidSet enum and bools for the button; --set pg --items eco-color gives set 2 and one
    // true entry.
    BidPrintInput input{.set = set == kTypSet ? bid::BidSet::Typ : bid::BidSet::PgMinus};
    for (std::size_t i = 0; i < chosen.size(); ++i) input.requested[i] = chosen[i] != 0;
    return {[set, chosen](AdjustContext& context) { return BidPrintButtonJob(context, set, chosen); },
            [input](AdjustContext& context) { return BidPrintOKBtnClick(context, input); }};
}

// Row order is the order in which --help lists the jobs; Button rows refuse any argument, while
// bid and feed parse their own.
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
         Button("a4", check_pattern::kA4Print.job, A4PrintBtnClick)},
        {"a4-photo", "", "A4 photo paper/glossy photo paper check sheet",
         Button("a4-photo", check_pattern::kA4PhotoPrint.job, A4PhotoPrintBtnClick)},
        {"inspection", "", "A4 normal paper inspection sheet",
         Button("inspection", check_pattern::kG0SCheckPrint.job, G0SCheckPrintBtnClick)},
        {"cdr", "", "CD-R check print (CD-R2.prn)", Button("cdr", check_pattern::kCDRPrint.job, CDRPrintBtnClick)},
        {"pw-sensor", "", "PW sensor adjustment pattern",
         Button("pw-sensor", PwSensorPatternJob, PWSensorPrintBtnClick)},
        {"nozzle-check", "", "nozzle check pattern",
         Button("nozzle-check", check_pattern::kNozzleCheckPatternPrint.job, NozzleCheckPatternPrintBtnClick)},
        {"firmware-version", "", "firmware version print",
         Button("firmware-version", FirmwareVersionPrintButtonJob, FirmCheckBtnClick)},
        {"feed", "N", "N line feeds, as a paper-feed button sends them", PrepareFeed},
    };
    return jobs;
}

}  // namespace

// The span views the static vector, which lives until program exit.
std::span<const PrintJob> PrintJobs() { return Table(); }

// Exact, case-sensitive match by linear scan; the pointer points into the static table, and
// nullptr means there is no such job.
const PrintJob* FindPrintJob(std::string_view name) {
    for (const PrintJob& job : Table()) {
        if (job.name == name) return &job;
    }
    return nullptr;
}

// Same order as bid::Items(), so the help text lists the items in the order that --items indexes
// them.
std::span<const std::string_view> BidItemNames() { return BidItemTable(); }

}  // namespace dazeze::tools
