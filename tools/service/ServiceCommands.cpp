#include "service/ServiceCommands.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

#include "common/PrintJobs.h"
#include "common/ToolArguments.h"
#include "adjust/DazezeHeatProtectOffset.h"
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

// The words of the parts the technician ticks in the CR motor panel.
struct ReplacedPart {
    std::string_view word;
    bool CrMotorInput::*box;
};
constexpr ReplacedPart kReplacedParts[] = {
    {"main-board", &CrMotorInput::mainBoard},
    {"cr-motor", &CrMotorInput::crMotor},
    {"ps-board", &CrMotorInput::psBoard},
    {"cr-guide-shaft", &CrMotorInput::crGuideShaft},
};

std::string Joined(const std::array<int, cr_motor::kPasses>& values) {
    std::string text;
    for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

CommandAction PrepareCrMotor(std::span<const std::string> arguments) {
    CrMotorInput input;
    for (const std::string& word : arguments) {
        const auto part = std::find_if(std::begin(kReplacedParts), std::end(kReplacedParts),
                                       [&word](const ReplacedPart& p) { return p.word == word; });
        if (part == std::end(kReplacedParts)) {
            throw UsageError{"cr-motor: unknown part \"" + word + "\" (main-board, cr-motor, ps-board, cr-guide-shaft)"};
        }
        input.*(part->box) = true;
    }
    return [input](CommandRun& run) {
        const CrMotorResult result = CRHeatProtectOffsetOKBtnClick(run.context, input);
        if (result.path == CrMotorResult::Path::FixedOffset && result.outcome == Outcome::Succeeded) {
            run.EmitValue("heat-protect-offset", std::to_string(cr_motor::kFixedOffset));
        }
        // A measurement that stored its offset says what it measured, also
        // when its passes disagreed (the exit status says that).
        const cr_motor::Measurement& measured = result.measurement;
        if (result.path == CrMotorResult::Path::Measurement && measured.complete) {
            run.EmitValue("first-condition", Joined(measured.first));
            run.EmitValue("second-condition", Joined(measured.second));
            run.EmitValue("dispersion", std::to_string(measured.offset.dispersion));
            run.EmitValue("offset", std::to_string(measured.offset.offset));
            run.EmitValue("heat-protect-offset", std::to_string(measured.offset.value));
        }
        return result.outcome;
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
        {"cr-motor", "[main-board] [cr-motor] [ps-board] [cr-guide-shaft]",
         "CR baratsuki OK with the replaced parts ticked: the fixed heat-protect offset, or with a new CR guide "
         "shaft the CR motor drive dispersion measurement",
         PrepareCrMotor},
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
