/*
 * Maps command-line words to the service window's actions. A static table pairs each command name,
 * argument synopsis and help text with a prepare function, which checks the arguments before
 * anything is sent and throws UsageError on bad ones. The prepare function returns an action
 * closure that holds the parsed input. When run against a CommandRun, the closure calls the
 * panel's handler with the context, reports values through EmitValue and returns the handler's
 * Outcome. FindCommand picks the table entry whose space-separated name matches the most leading
 * words and passes the remaining words on as arguments. Arguments are filled into the same input
 * structures the panel's controls fill, so the handlers do the range checks.
 */
#include "service/ServiceCommands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <vector>

#include "common/PrintJobs.h"
#include "common/ToolArguments.h"
#include "adjust/DazezeBidAdjustment.h"
#include "adjust/DazezeContrast.h"
#include "adjust/DazezeFirstDot.h"
#include "adjust/DazezeHeatProtectOffset.h"
#include "adjust/DazezeMarketSetting.h"
#include "adjust/DazezePwSensor.h"
#include "adjust/DazezeTopMargin.h"
#include "adjust/Dazezeheadangular.h"
#include "adjust/Dazezeheadid.h"
#include "adjust/Dazezeusbid.h"
#include "link/DataConversion.h"
#include "link/DazezeStatusControl.h"
#include "maintenance/DazezeCheckPatternPrint.h"
#include "maintenance/DazezeCleaning.h"
#include "maintenance/DazezeEepromDump.h"
#include "maintenance/DazezeRefurbishment.h"
#include "maintenance/Dazezeeeepromcopy.h"
#include "maintenance/Dazezemaintenance.h"
#include "service/ConsoleScreen.h"

namespace dazeze::service {
namespace {

using tools::UsageError;

// command is only used in the message; any argument at all is a usage error.
void NoArguments(std::string_view command, std::span<const std::string> arguments) {
    if (!arguments.empty()) throw UsageError{std::string(command) + " takes no arguments"};
}

// Get Status reports in the memo only: red means it found the printer
// unusable or the link lost.
CommandAction PrepareStatus(std::span<const std::string> arguments) {
    NoArguments("status", arguments);
    // The outcome comes from the memo: any red text shown so far on this screen, not only by this
    // call, makes the command fail.
    return [](CommandRun& run) {
        GetStatusBtnClick(run.context);
        return run.screen.ShowedRedText() ? Outcome::Failed : Outcome::Succeeded;
    };
}

// A command that takes no arguments and runs one handler on the context.
template <Outcome (*Handler)(AdjustContext&)>
CommandAction PrepareHandler(std::string_view command, std::span<const std::string> arguments) {
    // The handler is a template parameter, so the closure captures nothing and each instantiation
    // calls its own handler.
    NoArguments(command, arguments);
    return [](CommandRun& run) { return Handler(run.context); };
}

CommandAction PreparePrint(std::span<const std::string> arguments) {
    // The first argument names the job; the job's own prepare function checks the rest, and only
    // the button it returns is kept for the run.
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
        // The value is emitted only when the handler returned adjusted text, whatever the outcome.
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

CommandAction PrepareHeadIdWrite(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError{"head-id write needs one ID"};
    // Capitals, as the panel's edit box makes them while the ID is typed.
    const HeadIdInput input{EditBoxCapitals(arguments.front())};
    return [input](CommandRun& run) {
        const Outcome written = HeadIDInputOKBtnClick(run.context, input);
        // The emitted value is the capitalised text that was sent, not a value read back from the
        // printer.
        if (written == Outcome::Succeeded) run.EmitValue("head-id", input.text);
        return written;
    };
}

CommandAction PrepareHeadIdRead(std::span<const std::string> arguments) {
    NoArguments("head-id read", arguments);
    return [](CommandRun& run) {
        const HeadIdReadResult read = HeadIDReadBtnClick(run.context);
        if (read.outcome == Outcome::Succeeded) run.EmitValue("head-id", read.headId);
        return read.outcome;
    };
}

// The name a PW sensor row goes by on the command line: that of its
// adjusted-items field ("right", "left", "top", "bottom").
std::string_view PwSensorName(const pw_sensor::Row& row) { return AdjustedFieldOf(row.field).name; }

// The rows given are the rows ticked; each value goes to the handler as the
// edit box would hold it, for the handler to check.
CommandAction PreparePwSensorWrite(std::span<const std::string> arguments) {
    const std::string usage = "pw-sensor write needs one or more of right=V, left=V, bottom=V, top=V";
    if (arguments.empty()) throw UsageError{usage};
    PwSensorInput input;
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        // Without '=', substr(0, npos) takes the whole argument as the name. The check below
        // therefore rejects both a bare "right" (no '=') and an unknown name such as "middle=3".
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const auto rows = pw_sensor::Rows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [name](const pw_sensor::Row& r) { return PwSensorName(r) == name; });
        if (equals == std::string::npos || row == rows.end()) {
            throw UsageError{"pw-sensor write: \"" + argument + "\" is none of right=V, left=V, bottom=V, top=V"};
        }
        // Entries are indexed by edge, so naming a row a second time is caught by its checked
        // flag.
        PwSensorEntry& entry = input[row->edge];
        if (entry.checked) throw UsageError{"pw-sensor write: " + std::string(name) + " is given twice"};
        // Everything after the first '=' is kept as typed, even when empty ("top=" gives ""), so
        // the handler refuses it as the panel would.
        entry = {true, argument.substr(equals + 1)};
    }
    return [input](CommandRun& run) { return PWSensorInputBtnClick(run.context, input); };
}

CommandAction PreparePwSensorRead(std::span<const std::string> arguments) {
    NoArguments("pw-sensor read", arguments);
    return [](CommandRun& run) {
        const PwSensorReadResult read = PWSensorCheckBtnClick(run.context);
        // The four offsets are emitted in the fixed order right, left, bottom, top whenever they
        // were read, even if the outcome is not success.
        if (read.offsets) {
            for (const pw_sensor::Edge edge :
                 {pw_sensor::Edge::Right, pw_sensor::Edge::Left, pw_sensor::Edge::Bottom, pw_sensor::Edge::Top}) {
                run.EmitValue(PwSensorName(pw_sensor::RowOf(edge)), std::to_string((*read.offsets)[edge]));
            }
        }
        return read.outcome;
    };
}

// The value goes to the handler as the panel's edit box would hold it: the
// handler refuses what the spinner would never have let through.
CommandAction PrepareContrastWrite(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError{"contrast write needs one VALUE"};
    const ContrastInput input{arguments.front()};
    // The text is passed unparsed; a value such as "abc" or "40" reaches the handler and is
    // refused there.
    return [input](CommandRun& run) { return ContrastBtnClick(run.context, input); };
}

CommandAction PrepareContrastRead(std::span<const std::string> arguments) {
    NoArguments("contrast read", arguments);
    return [](CommandRun& run) {
        const ContrastReadResult read = ContrastReadBtnClick(run.context, nullptr);
        // Only a successful read reports the contrast value.
        if (read.outcome == Outcome::Succeeded) run.EmitValue("contrast", std::to_string(read.value));
        return read.outcome;
    };
}

// The three adjustment values: the value goes to the Input handler as typed,
// so that it is refused as the panel's edit box would have it refused.
template <typename Input, auto Handler>
CommandAction PrepareValueWrite(std::string_view command, std::string_view field,
                                std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError{std::string(command) + " needs one VALUE"};
    const Input input{arguments.front()};
    // field is captured as a string_view; the table passes string literals, whose storage lasts
    // for the whole program.
    return [input, field](CommandRun& run) {
        const auto written = Handler(run.context, input);
        // The value emitted is the one the handler reports as written, whenever it reports one,
        // whatever the outcome.
        if (written.written) run.EmitValue(field, std::to_string(*written.written));
        return written.outcome;
    };
}

// The overload is chosen at compile time from the return type of the handler given to
// PrepareValueRead. Head angular yields its optional value directly, while first dot and top
// margin yield a value only when one is shown.
std::optional<int> ValueRead(const HeadAngularReadResult& read) { return read.value; }
std::optional<int> ValueRead(const FirstDotReadResult& read) {
    return read.shown ? std::optional<int>(read.shown->value) : std::nullopt;
}
std::optional<int> ValueRead(const TopMarginReadResult& read) {
    return read.shown ? std::optional<int>(read.shown->value) : std::nullopt;
}

template <auto Handler>
CommandAction PrepareValueRead(std::string_view command, std::string_view field,
                               std::span<const std::string> arguments) {
    NoArguments(command, arguments);
    return [field](CommandRun& run) {
        // The result type differs per handler, so auto lets one template serve all three reads.
        const auto read = Handler(run.context);
        // What the panel would show: a value read stays shown even when the
        // printer fails the wait that follows.
        if (const std::optional<int> value = ValueRead(read)) run.EmitValue(field, std::to_string(*value));
        return read.outcome;
        return read.outcome;
    };
}

// The words of the parts the technician ticks in the CR motor panel.
struct ReplacedPart {
    std::string_view word;
    bool CrMotorInput::*box;
};
// Each word maps to a pointer to the matching bool of CrMotorInput, so setting a part is one
// assignment through that pointer.
constexpr ReplacedPart kReplacedParts[] = {
    {"main-board", &CrMotorInput::mainBoard},
    {"cr-motor", &CrMotorInput::crMotor},
    {"ps-board", &CrMotorInput::psBoard},
    {"cr-guide-shaft", &CrMotorInput::crGuideShaft},
};

// The values are joined by single spaces, with no leading or trailing space.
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
        // Naming a part twice just sets it again, and with no arguments no part is ticked.
        input.*(part->box) = true;
    }
    return [input](CommandRun& run) {
        const CrMotorResult result = CRHeatProtectOffsetOKBtnClick(run.context, input);
        // The fixed offset is reported only when that path succeeded.
        if (result.path == CrMotorResult::Path::FixedOffset && result.outcome == Outcome::Succeeded) {
            run.EmitValue("heat-protect-offset", std::to_string(cr_motor::kFixedOffset));
        }
        // A measurement that stored its offset says what it measured, also
        // when its passes disagreed (the exit status says that).
        const cr_motor::Measurement& measured = result.measurement;
        // A complete measurement is reported whatever the outcome, so the figures can be compared
        // with a failed exit status.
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

// "--set typ" or "--set pg" where the Bi-D commands take it; Typ without it,
// as the panels open.
bid::BidSet BidSetOf(std::string_view command, const std::string& value) {
    if (value == "typ") return bid::BidSet::Typ;
    // "pg" selects the PG- set; every other word is a usage error.
    if (value == "pg") return bid::BidSet::PgMinus;
    throw UsageError{std::string(command) + ": --set is typ or pg, not \"" + value + "\""};
}

// index is written through even on failure, where it ends at kItemCount; callers use it only when
// a pointer comes back.
const bid::BidItem* FindBidItem(std::string_view name, std::size_t& index) {
    for (index = 0; index < bid::kItemCount; ++index) {
        if (bid::Items()[index].commandName == name) return &bid::Items()[index];
    }
    return nullptr;
}

std::string BidItemList() {
    std::string names;
    // Builds the comma-separated item names used in the help text and in the unknown-item error.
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
        // --set may come anywhere and consumes the next word; when it is given twice the later
        // value wins.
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
        // Items are indexed like bid::Items(), so the checked flag catches an item named twice.
        if (input.checked[index]) throw UsageError{"bid write: " + argument.substr(0, equals) + " given twice"};
        input.checked[index] = true;
        input.texts[index] = argument.substr(equals + 1);
        any = true;
    }
    // Only --set, or nothing at all, is refused here.
    if (!any) throw UsageError{"bid write needs at least one ITEM=VALUE"};
    // The set check runs after the loop, so a --set placed after the items still applies to each
    // ticked item.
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
                // The values emitted are the texts as typed, in table order, not values read back.
                if (input.checked[i]) run.EmitValue(bid::Items()[i].commandName, input.texts[i]);
            }
        }
        return outcome;
    };
}

CommandAction PrepareBidRead(std::span<const std::string> arguments) {
    bid::BidSet set = bid::BidSet::Typ;
    if (!arguments.empty()) {
        // The arguments are either nothing or exactly "--set" followed by one word.
        if (arguments.size() != 2 || arguments[0] != "--set") throw UsageError{"bid read takes only --set typ|pg"};
        set = BidSetOf("bid read", arguments[1]);
    }
    return [set](CommandRun& run) {
        const BidReadResult read = BidInputCheckBtnClick(run.context, set);
        for (std::size_t i = 0; i < bid::kItemCount; ++i) {
            // Each item that came with a text is emitted, whatever the outcome.
            if (read.texts[i]) run.EmitValue(bid::Items()[i].commandName, *read.texts[i]);
        }
        return read.outcome;
    };
}

// FILE is what the technician would choose in the save dialog; an existing
// FILE is asked about as the dialog's function asks (--yes or the terminal
// answers; nobody there stops the command and leaves the file alone).
CommandAction PrepareEepromDump(std::span<const std::string> arguments) {
    // An empty FILE is refused, since the save dialog treats an empty name as Cancel.
    if (arguments.size() != 1 || arguments.front().empty()) throw UsageError{"eeprom-dump needs one FILE"};
    const std::string file = arguments.front();
    return [file](CommandRun& run) {
        // The name is set just before the handler runs, so the handler's first save dialog gets
        // FILE. A dialog that comes back afterwards falls to the terminal or to --yes.
        run.screen.SetSaveFileName(file);
        const EepromDumpResult saved = EepromReadoutBtnClick(run.context, {eeprom_dump::FreshSeed()});
        if (saved.outcome == Outcome::Succeeded) run.EmitValue("file", saved.savedFile);
        return saved.outcome;
    };
}

CommandAction PrepareWasteRead(std::span<const std::string> arguments) {
    NoArguments("waste read", arguments);
    return [](CommandRun& run) {
        const WasteInkReadResult read = ProCounterCheckBtnClick(run.context);
        if (read.outcome == Outcome::Succeeded) {
            // The maximum and counter are dereferenced only on success; the rate is emitted only
            // when present.
            run.EmitValue("waste-max", std::to_string(*read.maximum));
            run.EmitValue("waste-counter", std::to_string(*read.counter));
            if (read.rate) run.EmitValue("waste-rate", std::to_string(*read.rate));
        }
        return read.outcome;
    };
}

CommandAction PrepareWasteReset(std::span<const std::string> arguments) {
    NoArguments("waste reset", arguments);
    return [](CommandRun& run) {
        const Outcome reset = ProCounterClearBtnClick(run.context);
        // What the adjusted items column shows after the reset.
        if (reset == Outcome::Succeeded) run.EmitValue("waste-counter", "0");
        return reset;
    };
}

// The backup file is where the window keeps it: in the data folder of
// $XDG_DATA_HOME (else ~/.local/share).
CommandAction PrepareEepromBackup(std::span<const std::string> arguments) {
    NoArguments("eeprom-copy backup", arguments);
    return [](CommandRun& run) {
        // The backup path is worked out when the command runs, not when it is parsed.
        const EepromCopyInput input{eeprom_copy::BackupFilePath()};
        const Outcome backedUp = EepDataCopyBackUpStartPnlClick(run.context, input);
        if (backedUp == Outcome::Succeeded) run.EmitValue("backup-file", input.backupFile.string());
        return backedUp;
    };
}

CommandAction PrepareEepromRestore(std::span<const std::string> arguments) {
    NoArguments("eeprom-copy restore", arguments);
    return [](CommandRun& run) { return EepDataCopyLoadStartPnlClick(run.context, {eeprom_copy::BackupFilePath()}); };
}

// The sequence stops three times for the technician's hands and once for
// the power switch: without anyone to answer, nothing is sent at all rather
// than leaving the printer half-way through its exchange.
CommandAction PrepareRefurbish(std::span<const std::string> arguments) {
    NoArguments("refurbish", arguments);
    return [](CommandRun& run) {
        // The check comes before the handler, so nothing reaches the printer when no answer is
        // possible.
        if (!run.screen.CanWaitForTechnician()) {
            throw ConsoleStop("refurbish waits for the technician at the printer; run at a terminal or with --yes");
        }
        const RefurbishmentResult result = ExchangeSequence1PnlClick(run.context);
        // The sequence's request to close while keeping the link is handed on to the run.
        if (result.closeMainWindowKeepingLink) run.KeepLink();
        return result.outcome;
    };
}

std::string PrintJobNames() {
    std::string names;
    for (const tools::PrintJob& job : tools::PrintJobs()) names += (names.empty() ? "" : ", ") + std::string(job.name);
    return names;
}

// Built once, on the first call; the help texts include the bid item and print job lists as they
// stand at that moment.
const std::vector<ServiceCommand>& Table() {
    static const std::vector<ServiceCommand> commands = {
        // In the order of the window: the four tabs, item by item, then the
        // print buttons of every panel.
        {"status", "", "Get Status: the printer's state and ink amounts", PrepareStatus},
        {"market write", "", "Market setting OK: write the factory, model and market bytes of the selection",
         [](std::span<const std::string> a) { return PrepareHandler<DefaultSetOKBtnClick>("market write", a); }},
        {"market check", "", "Market setting Check: name the printer's market and model",
         [](std::span<const std::string> a) { return PrepareHandler<DestCheckBtnClick>("market check", a); }},
        {"usb-id write", "SERIAL", "USB ID Input: write the ten-character SERIAL with the date and time stamp",
         PrepareUsbIdWrite},
        {"usb-id read", "", "USB ID Read: show the printer's USB ID", PrepareUsbIdRead},
        {"head-id write", "ID", "Head ID Input: check the 15-character ID and write it", PrepareHeadIdWrite},
        {"head-id read", "", "Head ID Read: show the printer's head ID", PrepareHeadIdRead},
        {"head-angular write", "VALUE", "Head angular Input: write VALUE (-3 to 3)",
         [](std::span<const std::string> a) {
             return PrepareValueWrite<HeadAngularInput, HeadAngularInputBtnClick>("head-angular write",
                                                                                  "head-angular", a);
         }},
        {"head-angular read", "", "Head angular Read: show the stored head angular value",
         [](std::span<const std::string> a) {
             return PrepareValueRead<HeadAngularReadBtnClick>("head-angular read", "head-angular", a);
         }},
        {"bid write", "[--set typ|pg] ITEM=VALUE...",
         "Bi-D Input: write the values (-35 to 35) of the ITEMs named (" + BidItemList() + ") in the set",
         PrepareBidWrite},
        {"bid read", "[--set typ|pg]", "Bi-D Read: show the stored values of the set", PrepareBidRead},
        {"pw-sensor write", "[right=V] [left=V] [bottom=V] [top=V]",
         "PW sensor Input: write the given offsets (right, left: -8 to 19; bottom, top: -10 to 10)",
         PreparePwSensorWrite},
        {"pw-sensor read", "", "PW sensor Read: show the four stored offsets", PreparePwSensorRead},
        {"first-dot write", "VALUE", "First dot Input: write VALUE (-128 to 127, 1/1440 inch a unit)",
         [](std::span<const std::string> a) {
             return PrepareValueWrite<FirstDotInput, LandMarginInputBtnClick>("first-dot write", "first-dot", a);
         }},
        {"first-dot read", "", "First dot Read: show the stored first dot value",
         [](std::span<const std::string> a) {
             return PrepareValueRead<LandMarginCheckBtnClick>("first-dot read", "first-dot", a);
         }},
        {"top-margin write", "VALUE", "Top margin Input: write VALUE (-128 to 127, 1/720 inch a unit)",
         [](std::span<const std::string> a) {
             return PrepareValueWrite<TopMarginInput, TopMarginInputValueBtnClick>("top-margin write", "top-margin",
                                                                                   a);
         }},
        {"top-margin read", "", "Top margin Read: show the stored top margin value",
         [](std::span<const std::string> a) {
             return PrepareValueRead<TopMarginCheckValueBtnClick>("top-margin read", "top-margin", a);
         }},
        {"cr-motor", "[main-board] [cr-motor] [ps-board] [cr-guide-shaft]",
         "CR baratsuki OK with the replaced parts ticked: the fixed heat-protect offset, or with a new CR guide "
         "shaft the CR motor drive dispersion measurement",
         PrepareCrMotor},
        {"clean", "", "Head cleaning OK: run the printer's head cleaning cycle and wait for its end",
         [](std::span<const std::string> a) { return PrepareHandler<CleaningOKBtnClick>("clean", a); }},
        {"ink-charge", "", "Ink charge OK: run the printer's ink charge cycle and wait for its end",
         [](std::span<const std::string> a) { return PrepareHandler<InkChargeOKBtnClick>("ink-charge", a); }},
        {"refurbish", "",
         "Refurbishment for DOA: liquid exchange, delivery setting, parking, then up to 3 minutes for the "
         "printer to be switched off (dazeze-vprinter power PORT off); needs a terminal or --yes",
         PrepareRefurbish},
        {"waste read", "", "Waste ink pad counter Read: show the counter, its usage rate and the pad's maximum",
         PrepareWasteRead},
        {"waste reset", "", "Waste ink pad counter Reset: set the counter and its maximum's inputs to 0",
         PrepareWasteReset},
        {"eeprom-copy backup", "",
         "EEPROM data backup: read the printer's own 63 bytes into the backup file "
         "($XDG_DATA_HOME/dazeze/DEVOVA_ZARIR_O700Z710E720/bkupdata.eep)",
         PrepareEepromBackup},
        {"eeprom-copy restore", "",
         "EEPROM data restore: write the backup file to the printer with the market setting of the selection, "
         "then delete the file (a backup of another model is asked about: --yes)",
         PrepareEepromRestore},
        {"eeprom-dump", "FILE",
         "Save all EEPROM data OK: read all 256 EEPROM cells and save them to FILE (1024 bytes, scrambled)",
         PrepareEepromDump},
        {"apg-check", "",
         "APG check OK: move the print head gap to PG++, PG+, PG Typical and PG-, each after its confirmation",
         [](std::span<const std::string> a) { return PrepareHandler<APGCheckBtnClick>("apg-check", a); }},
        {"contrast write", "VALUE", "Liquid crystal contrast Input: write the standard contrast VALUE (-16 to 16)",
         PrepareContrastWrite},
        {"contrast read", "", "Liquid crystal contrast Read: show the stored standard contrast", PrepareContrastRead},
        {"print", "JOB [ARG...]", "the print button of JOB (" + PrintJobNames() + ")", PreparePrint},
    };
    return commands;
}

// Counts whitespace-separated words, so "usb-id write" gives 2.
std::size_t WordCount(std::string_view name) {
    std::istringstream words{std::string(name)};
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

// True when every word of the name equals the word at the same position; extra words are allowed.
// E.g. ["bid", "write", "x=1"] matches "bid write", while ["bid"] matches neither bid command.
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

// The longest matching name wins. Since only a strictly larger count replaces the best, the first
// table entry wins among names of equal length.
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
    // No entry matched, for example a bare "bid" or an empty word list.
    if (best == nullptr) return std::nullopt;
    // The remaining words are a view into the caller's words, valid only while those live. E.g.
    // "bid read --set pg" leaves ["--set", "pg"].
    return CommandMatch{best, words.subspan(bestWords)};
}

}  // namespace dazeze::service
