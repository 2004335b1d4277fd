// dazeze-vprinter: shows and changes the virtual printers' state files while
// the adjustment program runs; the program reads a printer's file again each
// time it opens the port, and its power switch at every call.

#include <charconv>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "virtual/OutputTray.h"
#include "virtual/StateStore.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;
using namespace dazeze::vprinter;

// A Failure carries one of these statuses; 0 is returned on success.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Printed alone on standard error when no argument is given, on standard output for -h or --help,
// and after the message of every usage Failure.
constexpr std::string_view kUsage =
    "usage: dazeze-vprinter COMMAND [ARGUMENTS] | --help | --version\n"
    "  list                          one line per port: port, model, state\n"
    "  eeprom PORT                   the EEPROM as 16 lines of 16 hex bytes\n"
    "  status PORT [STATE [ERROR]]   show the status, or set the state and error bytes\n"
    "  ink PORT K C M Y LC LM        set the six ink amounts (0 to 100)\n"
    "  poke PORT ADDR VALUE          set one EEPROM byte (ADDR and VALUE 0 to 255)\n"
    "  blank PORT                    a new main board: every EEPROM byte 0\n"
    "  reset PORT                    back to the factory image (EEPROM, ready, ink, power on)\n"
    "  power PORT [on|off]           switch the printer on or off (PORT alone shows which); a program\n"
    "                                that has the port open finds it so at its next call\n"
    "  tray PORT                     the pages the printer put out (PNG), one path per line,\n"
    "                                newest last; the newest 20 are kept\n"
    "  cr-measure PORT [M... | clear]\n"
    "                                the drive values (0 to 65535) the next CR motor measurements\n"
    "                                leave at EEPROM 83/82, in the order measured (the first\n"
    "                                condition's passes, then the second's); replaces what was\n"
    "                                queued. \"clear\" empties the queue; PORT alone shows it.\n"
    "                                Once used up the printer measures plausible values of its own\n"
    "Numbers are decimal or 0x hex. Ports and models come from DAZEZE_VPRINTER_PORTS\n"
    "(for example USB001=M700,LPT1=M720; default USB001..USB003 = M700, M710, M720);\n"
    "the state lives in DAZEZE_VPRINTER_DIR, else $XDG_STATE_HOME/dazeze/vprinter.\n";

// A message for the user and the exit status that goes with it.
struct Failure {
    // kExitFailure for a state file that is bad or cannot be written; kExitUsage for bad
    // command-line input, which main follows with the usage text.
    int status;
    std::string message;
};

Failure Usage(std::string message) { return {kExitUsage, std::move(message)}; }

// Accepts a whole decimal number, or hex after a 0x or 0X prefix. Leftover characters, empty text
// or a value beyond long fail. "0x1F" gives 31 and "12a" fails. "0x" alone is read as decimal and
// fails at the x. A leading minus passes here and is left to the range check.
std::optional<long> ParseNumber(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Sets out only on success. On failure it returns a usage failure naming the field: ADDR with
// "300" gives ADDR "300" is not a number from 0 to 255.
std::optional<Failure> ParseInRange(std::string_view what, std::string_view text, long low, long high, long& out) {
    auto value = ParseNumber(text);
    if (!value || *value < low || *value > high) {
        return Usage(std::string(what) + " \"" + std::string(text) + "\" is not a number from " +
                     std::to_string(low) + " to " + std::to_string(high));
    }
    out = *value;
    return std::nullopt;
}

// Power off hides every other state. In the error state the error code is shown, with its name
// when kErrors has one: code 5 gives "error 5 (ink out)". Other states are named from kStates or
// shown as "state N".
std::string StateText(const PrinterUnit& unit) {
    struct Named {
        int code;
        const char* text;
    };
    constexpr Named kStates[] = {{2, "busy"}, {3, "printing"}, {4, "ready"}, {7, "cleaning"},
                                 {8, "before initial ink charge"}};
    constexpr Named kErrors[] = {{0, "fatal"},       {1, "communication"}, {2, "CD/DVD guide open"},
                                 {4, "paper jam"},   {5, "ink out"},       {6, "paper out"},
                                 {16, "maintenance"}, {18, "double feed"}, {41, "tray load"},
                                 {42, "card"}};
    if (!unit.powerOn) return "switched off";
    if (unit.state == printer_state::kError) {
        for (const auto& e : kErrors) {
            if (e.code == unit.errorCode) return "error " + std::to_string(unit.errorCode) + " (" + e.text + ")";
        }
        return "error " + std::to_string(unit.errorCode);
    }
    for (const auto& s : kStates) {
        if (s.code == unit.state) return s.text;
    }
    return "state " + std::to_string(unit.state);
}

// Ink as the technician reads it: display order, record positions K C LC M LM Y.
constexpr std::pair<const char*, int> kInkDisplay[] = {{"K", 0}, {"C", 1}, {"M", 3}, {"Y", 5}, {"LC", 2}, {"LM", 4}};

// Runs one command against the state files in directory_ of the ports in ports_. Each changing
// command loads the port's whole unit, changes some fields and writes the whole unit back; nothing
// is cached between calls.
class Tool {
public:
    Tool(std::vector<PortConfig> ports, std::filesystem::path directory)
        : ports_(std::move(ports)), directory_(std::move(directory)) {}

    // As maxArgs, means no upper limit.
    static constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

    // Finds the command by exact name and checks the argument count, port included, before
    // dispatch. Each handler may therefore index args up to its minimum without checking: ink
    // needs exactly seven, the port and six amounts. No match is a usage failure.
    std::optional<Failure> Run(std::string_view command, std::span<const std::string_view> args) {
        struct Command {
            std::string_view name;
            std::size_t minArgs, maxArgs;
            std::optional<Failure> (Tool::*run)(std::span<const std::string_view>);
        };
        static constexpr Command kCommands[] = {
            {"list", 0, 0, &Tool::List},     {"eeprom", 1, 1, &Tool::Eeprom}, {"status", 1, 3, &Tool::Status},
            {"ink", 7, 7, &Tool::Ink},       {"poke", 3, 3, &Tool::Poke},     {"blank", 1, 1, &Tool::Blank},
            {"reset", 1, 1, &Tool::Reset},   {"tray", 1, 1, &Tool::Tray},
            {"cr-measure", 1, kAnyNumber, &Tool::CrMeasure}, {"power", 1, 2, &Tool::Power},
        };
        for (const auto& c : kCommands) {
            if (c.name != command) continue;
            if (args.size() < c.minArgs || args.size() > c.maxArgs) {
                return Usage("wrong number of arguments for \"" + std::string(command) + "\"");
            }
            return (this->*c.run)(args);
        }
        return Usage("unknown command \"" + std::string(command) + "\"");
    }

private:
    // Goes on past corrupt files so every port gets a line, and a missing file shows the factory
    // state. Each corrupt file replaces the failure, so only the last one's message is returned,
    // with status 1.
    std::optional<Failure> List(std::span<const std::string_view>) {
        std::optional<Failure> failure;
        for (const auto& port : ports_) {
            std::string state;
            const StateFile file = ReadStateFile(StateFilePath(directory_, port.name));
            if (file.status == StateFile::Status::Corrupt) {
                state = "corrupt state file (" + file.error + ")";
                failure = Failure{kExitFailure, CorruptMessage(port.name, file)};
            } else {
                state = StateText(file.status == StateFile::Status::Loaded ? file.unit : FactoryUnit(port.model));
            }
            std::cout << std::left << std::setw(8) << port.name << ' ' << ModelShortName(port.model) << "  " << state
                      << '\n';
        }
        return failure;
    }

    // A port without a state file shows the factory image, and no file is created.
    std::optional<Failure> Eeprom(std::span<const std::string_view> args) {
        PrinterUnit unit;
        if (auto failure = Load(args[0], unit)) return failure;
        std::cout << FormatEepromHex(unit.eeprom);
        return std::nullopt;
    }

    std::optional<Failure> Status(std::span<const std::string_view> args) {
        PrinterUnit unit;
        const PortConfig* port = nullptr;
        if (auto failure = Load(args[0], unit, &port)) return failure;
        // A STATE without ERROR stores error 0, since error starts at 0. Numbers are checked after
        // the load but before the store, so a bad one leaves the file as it was.
        if (args.size() > 1) {
            long state = 0, error = 0;
            if (auto bad = ParseInRange("STATE", args[1], 0, 255, state)) return bad;
            if (args.size() > 2) {
                if (auto bad = ParseInRange("ERROR", args[2], 0, 255, error)) return bad;
            }
            unit.state = static_cast<std::uint8_t>(state);
            unit.errorCode = static_cast<std::uint8_t>(error);
            if (auto failure = Store(*port, unit)) return failure;
        }
        // Printed whether or not anything was stored, from the unit as stored.
        std::cout << port->name << ' ' << ModelShortName(unit.model) << ": " << StateText(unit) << "\nstate "
                  << int{unit.state} << ", error " << int{unit.errorCode} << "\nink";
        for (const auto& [name, index] : kInkDisplay) std::cout << ' ' << name << '=' << unit.ink[index];
        std::cout << '\n';
        // Lists the EEPROM addresses the unit records as written but not yet stored; printed only
        // when there are any.
        if (!unit.unsavedCells.empty()) {
            std::cout << "unsaved (written by factory command, no store command since):";
            for (std::uint8_t address : unit.unsavedCells) std::cout << ' ' << int{address};
            std::cout << '\n';
        }
        if (!unit.crMeasurements.empty()) std::cout << "CR drive measurements queued:" << Values(unit) << '\n';
        return std::nullopt;
    }

    // Puts a leading space before each value so the list can follow a colon.
    static std::string Values(const PrinterUnit& unit) {
        std::string text;
        for (std::uint16_t value : unit.crMeasurements) text += ' ' + std::to_string(value);
        return text;
    }

    // Values are parsed before the port is looked up, so a bad value is reported even for an
    // unknown port. "clear" counts only as the sole word after PORT; among other values it fails
    // as M. "cr-measure USB001 0x100 500" replaces the queue with 256, 500, and "clear" stores an
    // empty queue.
    std::optional<Failure> CrMeasure(std::span<const std::string_view> args) {
        std::vector<std::uint16_t> values;
        const bool clear = args.size() == 2 && args[1] == "clear";
        if (!clear) {
            for (std::string_view text : args.subspan(1)) {
                long value = 0;
                if (auto bad = ParseInRange("M", text, 0, 0xFFFF, value)) return bad;
                values.push_back(static_cast<std::uint16_t>(value));
            }
        }
        PrinterUnit unit;
        const PortConfig* port = nullptr;
        if (auto failure = Load(args[0], unit, &port)) return failure;
        // PORT alone only shows the queue, and nothing is written.
        if (args.size() > 1) {
            unit.crMeasurements = std::move(values);
            if (auto failure = Store(*port, unit)) return failure;
        }
        if (unit.crMeasurements.empty()) {
            std::cout << port->name << ": no CR drive measurements queued; the printer measures its own\n";
        } else {
            std::cout << port->name << ": next CR drive measurements:" << Values(unit) << '\n';
        }
        return std::nullopt;
    }

    // The word is checked before the load. With PORT alone the state is only shown and nothing is
    // written.
    std::optional<Failure> Power(std::span<const std::string_view> args) {
        if (args.size() > 1 && args[1] != "on" && args[1] != "off") {
            return Usage("power takes \"on\" or \"off\", not \"" + std::string(args[1]) + "\"");
        }
        PrinterUnit unit;
        const PortConfig* port = nullptr;
        if (auto failure = Load(args[0], unit, &port)) return failure;
        if (args.size() > 1) {
            unit.powerOn = args[1] == "on";
            if (auto failure = Store(*port, unit)) return failure;
        }
        std::cout << port->name << ": power " << (unit.powerOn ? "on" : "off") << '\n';
        return std::nullopt;
    }

    // Amounts are parsed after the load, and a bad one returns before Store, so the file is never
    // left with only some amounts changed.
    std::optional<Failure> Ink(std::span<const std::string_view> args) {
        PrinterUnit unit;
        const PortConfig* port = nullptr;
        if (auto failure = Load(args[0], unit, &port)) return failure;
        for (std::size_t i = 0; i < std::size(kInkDisplay); ++i) {
            long amount = 0;
            if (auto bad = ParseInRange(kInkDisplay[i].first, args[i + 1], 0, 100, amount)) return bad;
            unit.ink[kInkDisplay[i].second] = static_cast<std::int16_t>(amount);
        }
        return Store(*port, unit);
    }

    // Both numbers are checked before the port is looked up. Only the one EEPROM byte changes; the
    // rest of the unit is written back as loaded.
    std::optional<Failure> Poke(std::span<const std::string_view> args) {
        long address = 0, value = 0;
        if (auto bad = ParseInRange("ADDR", args[1], 0, 255, address)) return bad;
        if (auto bad = ParseInRange("VALUE", args[2], 0, 255, value)) return bad;
        PrinterUnit unit;
        const PortConfig* port = nullptr;
        if (auto failure = Load(args[0], unit, &port)) return failure;
        unit.eeprom[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
        return Store(*port, unit);
    }

    // Fills the EEPROM with kBlankEepromByte and keeps state, error, ink and power as loaded.
    std::optional<Failure> Blank(std::span<const std::string_view> args) {
        PrinterUnit unit;
        const PortConfig* port = nullptr;
        if (auto failure = Load(args[0], unit, &port)) return failure;
        unit.eeprom.fill(kBlankEepromByte);
        return Store(*port, unit);
    }

    // Skips Load, so it also replaces a corrupt file or one holding another model; only an unknown
    // port fails.
    std::optional<Failure> Reset(std::span<const std::string_view> args) {
        const PortConfig* port = Find(args[0]);
        if (!port) return UnknownPort(args[0]);
        return Store(*port, FactoryUnit(port->model));  // whatever the old file held
    }

    // Lists TrayPages of the port's tray directory, one path per line; the state file is not read.
    std::optional<Failure> Tray(std::span<const std::string_view> args) {
        const PortConfig* port = Find(args[0]);
        if (!port) return UnknownPort(args[0]);
        for (const auto& page : TrayPages(TrayDirectory(directory_, port->name))) std::cout << page.string() << '\n';
        return std::nullopt;
    }

    // Ports match by number, not by text, so any two names PortNumberOfName maps to the same
    // number find the same port. A name that maps to kNoPort finds none. Returns a pointer into
    // ports_, which never changes after construction.
    const PortConfig* Find(std::string_view name) const {
        const std::uint16_t number = PortNumberOfName(name);
        for (const auto& port : ports_) {
            if (number != kNoPort && PortNumberOfName(port.name) == number) return &port;
        }
        return nullptr;
    }

    // Lists the configured ports in order, as in no virtual printer on port "USB9" (ports: USB001,
    // USB002), or "none" when the list is empty.
    Failure UnknownPort(std::string_view name) const {
        std::string known;
        for (const auto& port : ports_) known += (known.empty() ? "" : ", ") + port.name;
        return Usage("no virtual printer on port \"" + std::string(name) + "\" (ports: " +
                     (known.empty() ? "none" : known) + ")");
    }

    // Names the reset command, which is the one command here that replaces a corrupt file without
    // reading it.
    static std::string CorruptMessage(const std::string& port, const StateFile& file) {
        return port + ": the state file is corrupt: " + file.error + "\n\"dazeze-vprinter reset " + port +
               "\" replaces it with the factory image.";
    }

    // Resolves the port, hands it back through found when asked, and fills unit. A missing file
    // gives the factory unit without writing it. A corrupt file, or one whose model differs from
    // the port's, fails with status 1. On every failure unit is left untouched.
    std::optional<Failure> Load(std::string_view name, PrinterUnit& unit, const PortConfig** found = nullptr) {
        const PortConfig* port = Find(name);
        if (!port) return UnknownPort(name);
        if (found) *found = port;
        const auto path = StateFilePath(directory_, port->name);
        StateFile file = ReadStateFile(path);
        switch (file.status) {
            case StateFile::Status::Missing:
                unit = FactoryUnit(port->model);
                return std::nullopt;
            case StateFile::Status::Corrupt:
                return Failure{kExitFailure, path.string() + "\n" + CorruptMessage(port->name, file)};
            case StateFile::Status::Loaded:
                break;
        }
        // Refuses a file whose model differs from the port's, as happens when
        // DAZEZE_VPRINTER_PORTS now assigns the port another model than the one the file was
        // written for.
        if (file.unit.model != port->model) {
            return Failure{kExitFailure, port->name + ": the state file holds an " +
                                             std::string(ModelShortName(file.unit.model)) + " but the port carries an " +
                                             std::string(ModelShortName(port->model)) + "; \"dazeze-vprinter reset " +
                                             port->name + "\" starts it afresh."};
        }
        unit = file.unit;
        return std::nullopt;
    }

    // Writes the whole formatted unit through WriteFileAtomically, creating missing folders. The
    // error text it reports becomes the failure message, with status 1.
    std::optional<Failure> Store(const PortConfig& port, const PrinterUnit& unit) {
        std::string error;
        if (!WriteFileAtomically(StateFilePath(directory_, port.name), FormatState(unit), &error, MissingFolders::Create,
                                 Durability::ProgramCrash)) {
            return Failure{kExitFailure, error};
        }
        return std::nullopt;
    }

    // Fixed at construction from DAZEZE_VPRINTER_PORTS; Find hands out pointers into it.
    std::vector<PortConfig> ports_;
    // StateFilePath and TrayDirectory derive each port's paths from this directory.
    std::filesystem::path directory_;
};

}  // namespace

// No argument prints the usage to standard error with status 2; -h or --help prints it to standard
// output with 0. These and --version are recognized only as the first argument, before the port
// list is read.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        (args.empty() ? std::cerr : std::cout) << kUsage;
        return args.empty() ? kExitUsage : 0;
    }
    if (args[0] == "--version") {
        std::cout << "dazeze-vprinter " << DAZEZE_VERSION << '\n';
        return 0;
    }
    std::string portsError;
    auto ports = PortsFromEnvironment(&portsError);
    // A bad DAZEZE_VPRINTER_PORTS stops every command, list included, with status 1.
    if (!portsError.empty()) {
        std::cerr << "dazeze-vprinter: DAZEZE_VPRINTER_PORTS: " << portsError << '\n';
        return kExitFailure;
    }
    Tool tool(std::move(ports), StateDirectoryFromEnvironment());
    // Usage failures repeat the usage text after the message; state-file failures print the
    // message only.
    if (auto failure = tool.Run(args[0], std::span(args).subspan(1))) {
        std::cerr << "dazeze-vprinter: " << failure->message << '\n';
        if (failure->status == kExitUsage) std::cerr << kUsage;
        return failure->status;
    }
    return 0;
}
