#include "service/ServiceCommands.h"

#include <sstream>
#include <vector>

#include "common/PrintJobs.h"
#include "common/ToolArguments.h"
#include "adjust/DazezeBidAdjustment.h"
#include "adjust/DazezeMarketSetting.h"
#include "adjust/Dazezeusbid.h"
#include "link/DataConversion.h"
#include "link/DazezeStatusControl.h"
#include "maintenance/DazezeCleaning.h"
#include "service/ConsoleScreen.h"

namespace dazeze::service {
namespace {

using tools::UsageError;

void NoArguments(std::string_view command, std::span<const std::string> arguments) {
    if (!arguments.empty()) throw UsageError{std::string(command) + " takes no arguments"};
}

// Get Status reports in the memo only: red means it found the printer
// unusable or the link lost.
CommandAction PrepareStatus(std::span<const std::string> arguments) {
    NoArguments("status", arguments);
    return [](CommandRun& run) {
        GetStatusBtnClick(run.context);
        return run.screen.ShowedRedText() ? Outcome::Failed : Outcome::Succeeded;
    };
}

// A command that takes no arguments and runs one handler on the context.
template <Outcome (*Handler)(AdjustContext&)>
CommandAction PrepareHandler(std::string_view command, std::span<const std::string> arguments) {
    NoArguments(command, arguments);
    return [](CommandRun& run) { return Handler(run.context); };
}

CommandAction PreparePrint(std::span<const std::string> arguments) {
    if (arguments.empty()) throw UsageError{"print needs a job (dazeze-service --help lists them)"};
    const tools::PrintJob* job = tools::FindPrintJob(arguments.front());
    if (job == nullptr) throw UsageError{"unknown print job \"" + arguments.front() + "\""};
    tools::PrintButton button = job->prepare(arguments.subspan(1)).button;
    return [button](CommandRun& run) { return button(run.context); };
}

CommandAction PrepareUsbIdWrite(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError{"usb-id write needs one SERIAL"};
    // The window's edit box makes capitals as the letters are typed; so does
    // the command line, so that "usb-id write ab12cd34ef" writes what typing
    // it into the panel would.
    const UsbIdInput input{EditBoxCapitals(arguments.front())};
    return [input](CommandRun& run) {
        const UsbIdWriteResult written = USBIDInputOKBtnClick(run.context, input);
        if (!written.adjustedItemsText.empty()) run.EmitValue("usb-id", written.adjustedItemsText);
        return written.outcome;
    };
}

CommandAction PrepareUsbIdRead(std::span<const std::string> arguments) {
    NoArguments("usb-id read", arguments);
    return [](CommandRun& run) {
        const UsbIdReadResult read = USBIDReadOutBtnClick(run.context);
        if (read.outcome == Outcome::Succeeded) run.EmitValue("usb-id", read.usbId);
        return read.outcome;
    };
}

// "--set typ" or "--set pg" where the Bi-D commands take it; Typ without it,
// as the panels open.
bid::BidSet BidSetOf(std::string_view command, const std::string& value) {
    if (value == "typ") return bid::BidSet::Typ;
    if (value == "pg") return bid::BidSet::PgMinus;
    throw UsageError{std::string(command) + ": --set is typ or pg, not \"" + value + "\""};
}

const bid::BidItem* FindBidItem(std::string_view name, std::size_t& index) {
    for (index = 0; index < bid::kItemCount; ++index) {
        if (bid::Items()[index].commandName == name) return &bid::Items()[index];
    }
    return nullptr;
}

std::string BidItemList() {
    std::string names;
    for (const bid::BidItem& item : bid::Items()) names += (names.empty() ? "" : ", ") + std::string(item.commandName);
    return names;
}

// The items named are the boxes ticked, each with the text typed into its
// edit box; the handler checks the texts as the panel's Input does. ECO with
// the PG- set is refused here: the panel cannot tick it, and a command that
// names a value must not end in success without writing it.
CommandAction PrepareBidWrite(std::span<const std::string> arguments) {
    BidValuesInput input;
    bool any = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--set") {
            if (i + 1 >= arguments.size()) throw UsageError{"bid write: --set needs a value"};
            input.set = BidSetOf("bid write", arguments[++i]);
            continue;
        }
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            throw UsageError{"bid write: \"" + argument + "\" is no ITEM=VALUE"};
        }
        std::size_t index = 0;
        if (FindBidItem(std::string_view(argument).substr(0, equals), index) == nullptr) {
            throw UsageError{"bid write: unknown item \"" + argument.substr(0, equals) + "\" (" + BidItemList() + ")"};
        }
        if (input.checked[index]) throw UsageError{"bid write: " + argument.substr(0, equals) + " given twice"};
        input.checked[index] = true;
        input.texts[index] = argument.substr(equals + 1);
        any = true;
    }
    if (!any) throw UsageError{"bid write needs at least one ITEM=VALUE"};
    for (std::size_t i = 0; i < bid::kItemCount; ++i) {
        if (input.checked[i] && !bid::InSet(bid::Items()[i], input.set)) {
            throw UsageError{"bid write: the PG- set has no " + std::string(bid::Items()[i].commandName) + " value"};
        }
    }
    return [input](CommandRun& run) {
        const Outcome outcome = BidInputOKBtnClick(run.context, input);
        // What the adjusted items column shows after a write that went through.
        if (outcome == Outcome::Succeeded) {
            for (std::size_t i = 0; i < bid::kItemCount; ++i) {
                if (input.checked[i]) run.EmitValue(bid::Items()[i].commandName, input.texts[i]);
            }
        }
        return outcome;
    };
}

CommandAction PrepareBidRead(std::span<const std::string> arguments) {
    bid::BidSet set = bid::BidSet::Typ;
    if (!arguments.empty()) {
        if (arguments.size() != 2 || arguments[0] != "--set") throw UsageError{"bid read takes only --set typ|pg"};
        set = BidSetOf("bid read", arguments[1]);
    }
    return [set](CommandRun& run) {
        const BidReadResult read = BidInputCheckBtnClick(run.context, set);
        for (std::size_t i = 0; i < bid::kItemCount; ++i) {
            if (read.texts[i]) run.EmitValue(bid::Items()[i].commandName, *read.texts[i]);
        }
        return read.outcome;
    };
}

std::string PrintJobNames() {
    std::string names;
    for (const tools::PrintJob& job : tools::PrintJobs()) names += (names.empty() ? "" : ", ") + std::string(job.name);
    return names;
}

const std::vector<ServiceCommand>& Table() {
    static const std::vector<ServiceCommand> commands = {
        {"status", "", "Get Status: the printer's state and ink amounts", PrepareStatus},
        {"market write", "", "Market setting OK: write the factory, model and market bytes of the selection",
         [](std::span<const std::string> a) { return PrepareHandler<DefaultSetOKBtnClick>("market write", a); }},
        {"market check", "", "Market setting Check: name the printer's market and model",
         [](std::span<const std::string> a) { return PrepareHandler<DestCheckBtnClick>("market check", a); }},
        {"clean", "", "Head cleaning OK: run the printer's head cleaning cycle and wait for its end",
         [](std::span<const std::string> a) { return PrepareHandler<CleaningOKBtnClick>("clean", a); }},
        {"ink-charge", "", "Ink charge OK: run the printer's ink charge cycle and wait for its end",
         [](std::span<const std::string> a) { return PrepareHandler<InkChargeOKBtnClick>("ink-charge", a); }},
        {"usb-id write", "SERIAL", "USB ID Input: write the ten-character SERIAL with the date and time stamp",
         PrepareUsbIdWrite},
        {"usb-id read", "", "USB ID Read: show the printer's USB ID", PrepareUsbIdRead},
        {"bid write", "[--set typ|pg] ITEM=VALUE...",
         "Bi-D Input: write the values (-35 to 35) of the ITEMs named (" + BidItemList() + ") in the set",
         PrepareBidWrite},
        {"bid read", "[--set typ|pg]", "Bi-D Read: show the stored values of the set", PrepareBidRead},
        {"print", "JOB [ARG...]", "the print button of JOB (" + PrintJobNames() + ")", PreparePrint},
    };
    return commands;
}

std::size_t WordCount(std::string_view name) {
    std::istringstream words{std::string(name)};
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

bool NameMatches(std::string_view name, std::span<const std::string> words) {
    std::istringstream nameWords{std::string(name)};
    std::size_t i = 0;
    for (std::string word; nameWords >> word; ++i) {
        if (i >= words.size() || words[i] != word) return false;
    }
    return true;
}

}  // namespace

std::span<const ServiceCommand> ServiceCommands() { return Table(); }

std::optional<CommandMatch> FindCommand(std::span<const std::string> words) {
    const ServiceCommand* best = nullptr;
    std::size_t bestWords = 0;
    for (const ServiceCommand& command : Table()) {
        const std::size_t count = WordCount(command.name);
        if (count > bestWords && NameMatches(command.name, words)) {
            best = &command;
            bestWords = count;
        }
    }
    if (best == nullptr) return std::nullopt;
    return CommandMatch{best, words.subspan(bestWords)};
}

}  // namespace dazeze::service
