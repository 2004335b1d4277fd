// Runs one function of the adjustment program against one printer and exits:
// the same function the window's button runs, with the status memo written
// to the terminal.
//
//   dazeze-service [--port PORT] [--model M700|M710|M720] [--destination INDEX] [--yes] COMMAND [ARGS...]

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/ToolArguments.h"
#include "link/AdjustContext.h"
#include "link/DazezePortSelect.h"
#include "service/ConsoleScreen.h"
#include "service/ServiceCommands.h"
#include "service/ServiceOptions.h"
#include "virtual/VirtualPrinter.h"

#ifndef DAZEZE_VERSION
#error "DAZEZE_VERSION must be defined by the build"
#endif

namespace {

using namespace dazeze;
using service::ServiceOptions;
using tools::UsageError;

// Exit statuses of this tool; the usage status comes from tools::kUsageStatus instead (see
// UsageFailure).
constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr const char* kUsage =
    "usage: dazeze-service [--port PORT] [--model M700|M710|M720] [--destination INDEX] [--yes] COMMAND [ARGS...]";

// Writes the fixed option text, then one line per command in the order service::ServiceCommands()
// lists them, then the virtual printer's environment variables.
void PrintHelp(std::ostream& out) {
    out << kUsage << "\n"
        << "Runs one function of the adjustment program against one printer, as its button in the\n"
           "window does, and writes the status memo to standard output (red texts to standard error\n"
           "as well). Exit status: 0 done, 1 failed or refused, 2 usage error.\n"
           "  --port PORT          the port as the start-up window lists it, e.g. USB001 (default: Auto selection)\n"
           "  --model MODEL        M700, M710 or M720 (default: the model the printer reports)\n"
           "  --destination INDEX  the market's position in the start-up window's list (default 0)\n"
           "  --yes                answer every question with the answer that goes on\n"
           "  --help, --version\n"
           "Commands:\n";
    // A synopsis too long for the column gets a line of its own, so that the
    // descriptions still start under one another.
    constexpr std::size_t kColumn = 26;
    for (const service::ServiceCommand& command : service::ServiceCommands()) {
        // The name and synopsis are joined by a space only when the synopsis is non-empty, so a
        // bare command gets no trailing blank.
        std::string left = "  " + std::string(command.name) + (command.synopsis.empty() ? "" : " " + std::string(command.synopsis));
        // Padding to kColumn leaves at least two spaces before the description only while the left
        // part is at most 24 characters. A 20-character left part is padded with 6 spaces. A
        // 25-character one is printed alone, and the description follows on a line of 26 spaces.
        if (left.size() + 2 > kColumn) {
            out << left << "\n";
            left.clear();
        }
        left.resize(kColumn, ' ');
        out << left << command.description << "\n";
    }
    out << "The printer is the virtual one: DAZEZE_VPRINTER_PORTS and DAZEZE_VPRINTER_DIR choose its\n"
           "ports and state; DAZEZE_VPRINTER_CAPTURE=FILE writes every data packet it accepted to FILE,\n"
           "one line of hex bytes each.\n";
}

// The model the printer on `port` reports, as a position in the model list.
std::optional<int> ReportedModel(PrinterLink& link, std::uint16_t port) {
    // The port is opened only for this one query and is closed again before the name is judged, so
    // a failed name read still leaves the port closed. If the open fails, no model is returned and
    // close is not called.
    if (link.PortOpenByOsSw(port) != result::kSuccess) return std::nullopt;
    std::array<char, 50> name{};
    const bool named = link.GetModelNameByOsSw(name.data(), name.size()) == result::kSuccess;
    link.PortCloseByOsSw();
    if (!named) return std::nullopt;
    // Forces a terminator into the last byte, so a name that fills all 50 bytes is cut to 49
    // characters instead of being read past the buffer.
    name.back() = '\0';
    const std::string_view reported(name.data());
    // Only an exact match against an entry's itemText counts. Run uses the index returned exactly
    // where it would use options.modelPosition.
    for (std::size_t i = 0; i < ModelTable().size(); ++i) {
        if (ModelTable()[i].itemText == reported) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Does nothing unless DAZEZE_VPRINTER_CAPTURE names a file. Otherwise it replaces that file with
// one line per accepted data packet, bytes as two-digit upper-case hex separated by single spaces:
// a packet of 0x1B and 0x40 gives "1B 40".
void WriteCapture(const vprinter::VirtualPrinter& printer) {
    const char* path = std::getenv("DAZEZE_VPRINTER_CAPTURE");
    if (path == nullptr || *path == '\0') return;
    std::ofstream file(path, std::ios::trunc);
    for (const auto& packet : printer.DataPackets()) {
        char hex[4];
        for (std::size_t i = 0; i < packet.size(); ++i) {
            // Four bytes hold a space, two digits and the terminator; the first byte of a line is
            // written without the space.
            std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", packet[i]);
            file << hex;
        }
        file << '\n';
    }
    // One check after all writes covers a file that could not be opened, since writes to it do
    // nothing. An empty packet still yields an empty line.
    if (!file) std::cerr << "dazeze-service: cannot write " << path << "\n";
}

// Builds the virtual printer and console, connects with the chosen port, model and market, runs
// the prepared action, then reports. It returns kFailed for a bad port list, a failed connection,
// a stop, or any outcome but Succeeded. A --destination out of range throws UsageError for main to
// report.
int Run(const ServiceOptions& options, const service::CommandAction& action) {
    std::string portsError;
    const auto ports = vprinter::PortsFromEnvironment(&portsError);
    if (!portsError.empty()) {
        std::cerr << "dazeze-service: DAZEZE_VPRINTER_PORTS: " << portsError << "\n";
        return kFailed;
    }
    // The virtual printer works on the program's clock: its cycles take no
    // wall time, and the date stamps are today's.
    VirtualClock clock(SystemClock().LocalNow());
    vprinter::VirtualPrinter printer(clock, ports, vprinter::StateDirectoryFromEnvironment());
    vprinter::VirtualPortList portList(printer);
    // Questions are asked only when standard input is a terminal; assumeYes carries --yes.
    service::ConsoleScreen screen(std::cin, std::cout, std::cerr,
                                  {.interactive = ::isatty(STDIN_FILENO) == 1, .assumeYes = options.assumeYes});
    AdjustContext context(printer, screen, clock);

    // A --port text is converted to a port number; without one the choice is left to
    // PortChoice::Automatic over the virtual printer's own port list.
    const PortChoice port = options.port ? PortChoice(PortNumberFromText(*options.port))
                                         : PortChoice::Automatic(portList);
    std::optional<int> model = options.modelPosition;
    if (!model) {
        // Without --model the printer is asked which model it is, on the port the choice resolves
        // to. No answer, or a name missing from the model table, ends the run with the
        // connect-failed text.
        model = ReportedModel(printer, port.Resolve(printer));
        if (!model) {
            std::cerr << "dazeze-service: " << kConnectFailedText << "\n";
            return kFailed;
        }
    }
    // Market index 0 is used when --destination is absent. An index at or past the model's
    // destination count is a usage error: 3 fails for a model with three markets.
    const int destination = options.destinationIndex.value_or(0);
    if (destination >= static_cast<int>(ModelAt(*model)->destinations.size())) {
        throw UsageError{"--destination " + std::to_string(destination) + " is not a market of the " +
                         std::string(ModelAt(*model)->itemText)};
    }
    // Only Connected goes on. A failed negotiation gets its own text, and every other outcome gets
    // the general connect-failed text.
    switch (ConnectPrinter(context, *model, port, destination)) {
    case ConnectOutcome::Connected: break;
    case ConnectOutcome::NegotiationFailed:
        std::cerr << "dazeze-service: " << kNegotiationFailedText << "\n";
        return kFailed;
    default:
        std::cerr << "dazeze-service: " << kConnectFailedText << "\n";
        return kFailed;
    }

    service::CommandRun run(context, screen);
    // Failed is preset so that a ConsoleStop, which leaves no outcome, still counts as a failure.
    // The stop's text is kept and reported only after the memo.
    Outcome outcome = Outcome::Failed;
    std::optional<std::string> stopped;
    try {
        outcome = action(run);
    } catch (const service::ConsoleStop& stop) {
        stopped = stop.what();
    }
    // The link is closed before any output, in one of two ways: a run that keeps the link only
    // closes the port, and any other run goes through DisconnectPrinter.
    if (run.LinkKept()) {
        printer.PortCloseByOsSw();
    } else {
        DisconnectPrinter(printer);
    }

    // Reports in this order: the memo and the run's name=value lines on standard output, then
    // stream faults and warnings on standard error. The capture file is written even when the run
    // stopped or failed.
    screen.WriteMemo();
    for (const auto& [name, value] : run.Values()) std::cout << name << '=' << value << '\n';
    for (const auto& error : printer.StreamErrors()) {
        std::cerr << "dazeze-service: the virtual printer found a fault in packet " << error.packetIndex << ": "
                  << error.message << "\n";
    }
    for (const std::string& warning : printer.Warnings()) std::cerr << "dazeze-service: " << warning << "\n";
    WriteCapture(printer);
    // A stop decides the status, whatever outcome was preset or returned.
    if (stopped) {
        std::cerr << "dazeze-service: stopped: " << *stopped << "\n";
        return kFailed;
    }
    return outcome == Outcome::Succeeded ? kSucceeded : kFailed;
}

// Prints the message, the one-line usage and a pointer to --help on standard error, and returns
// the usage status.
int UsageFailure(const std::string& message) {
    std::cerr << "dazeze-service: " << message << "\n" << kUsage << "\n(dazeze-service --help lists the commands)\n";
    return tools::kUsageStatus;
}

}  // namespace

namespace {

// "market" alone is no command, but the start of two: name them.
std::string UnknownCommandMessage(const std::vector<std::string>& words) {
    // words.front() needs at least one word. Each command whose name is the first word followed by
    // a space adds the rest of its name. With commands named "market a" and "market b", the word
    // "market" gives "market" needs a or b. A word that starts no command name gives unknown
    // command.
    const std::string& first = words.front();
    std::string continuations;
    for (const service::ServiceCommand& command : service::ServiceCommands()) {
        const std::string_view name = command.name;
        // The space test keeps a word such as "mark" from counting as the start of a "market ..."
        // command.
        if (name.size() > first.size() && name.substr(0, first.size()) == first && name[first.size()] == ' ') {
            continuations += (continuations.empty() ? "" : " or ") + std::string(name.substr(first.size() + 1));
        }
    }
    if (continuations.empty()) return "unknown command \"" + first + "\"";
    return "\"" + first + "\" needs " + continuations;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const ServiceOptions options = service::ParseServiceOptions(arguments);
        // --help wins over --version, and both end the program before the command words are looked
        // up.
        if (options.help) {
            PrintHelp(std::cout);
            return kSucceeded;
        }
        if (options.version) {
            std::cout << "dazeze-service " << DAZEZE_VERSION << "\n";
            return kSucceeded;
        }
        const auto match = service::FindCommand(options.words);
        if (!match) throw UsageError{UnknownCommandMessage(options.words)};
        // prepare turns the command's remaining arguments into the action that Run later calls
        // with a CommandRun.
        const service::CommandAction action = match->command->prepare(match->arguments);
        return Run(options, action);
    } catch (const UsageError& error) {
        return UsageFailure(error.message);
    } catch (const std::exception& error) {
        std::cerr << "dazeze-service: " << error.what() << "\n";
        return kFailed;
    }
}
