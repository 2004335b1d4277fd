// Runs one print job against a virtual printer and writes what reached the
// printer's data channel, in order, factory frames included: a technician can
// export a pattern as a raw print file, and anyone can inspect a job.
//
//   dazeze-job [--model M700|M710|M720] [--destination N] [--eeprom FILE] [--packets] JOB [ARG...]

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link/AdjustContext.h"
#include "link/DazezePortSelect.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"
#include "print/Dazezebid.h"
#include "print/Dazezepwadjust.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

constexpr int kUsageError = 2;
constexpr int kJobFailed = 1;
constexpr const char* kPort = "USB001";

struct Options {
    vprinter::Model model = vprinter::Model::M700;
    int destination = 0;
    std::optional<std::filesystem::path> eeprom;
    bool packets = false;
    std::string job;
    std::vector<std::string> arguments;
};

// A refused command line: the message goes to standard error with the usage.
struct UsageError {
    std::string message;
};

using JobRunner = std::function<ResultCode(AdjustContext&, const std::vector<std::string>&)>;

struct Job {
    const char* name;
    const char* arguments;
    const char* description;
    JobRunner run;
};

ResultCode NoArguments(const std::vector<std::string>& arguments, const char* job) {
    if (!arguments.empty()) throw UsageError{std::string(job) + " takes no arguments"};
    return result::kSuccess;
}

// Wraps a job that takes nothing but the context.
JobRunner Plain(const char* name, ResultCode (*job)(AdjustContext&)) {
    return [name, job](AdjustContext& context, const std::vector<std::string>& arguments) {
        NoArguments(arguments, name);
        return job(context);
    };
}

int ParseNumber(const std::string& text, int low, int high, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
        throw UsageError{what + " \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                         std::to_string(high)};
    }
    return static_cast<int>(value);
}

ResultCode RunFeed(AdjustContext& context, const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) throw UsageError{"feed takes one argument: the number of line feeds"};
    return AdjustPaperFeed(context, ParseNumber(arguments[0], 0, 1000, "feed"));
}

// Bi-D item names in panel order.
constexpr const char* kBidItems[] = {"vsd1-black", "vsd1-color", "vsd2-black", "vsd2-color",
                                     "vsd3-black", "vsd3-color", "eco-black",  "eco-color"};

ResultCode RunBid(AdjustContext& context, const std::vector<std::string>& arguments) {
    std::uint8_t set = 1;
    std::optional<BidRequests> requests;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) throw UsageError{"bid: " + option + " needs a value"};
        const std::string& value = arguments[++i];
        if (option == "--set") {
            if (value != "typ" && value != "pg") throw UsageError{"bid: --set is typ or pg, not \"" + value + "\""};
            set = value == "typ" ? 1 : 2;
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
    return BidPrintButtonJob(context, set, *requests);
}

const std::vector<Job>& Jobs() {
    static const std::vector<Job> jobs = {
        {"head-angular", "", "head angular adjustment pattern", Plain("head-angular", HeadAngularPrintButtonJob)},
        {"first-dot", "", "first dot adjustment pattern", Plain("first-dot", FirstDotPattern)},
        {"top-margin", "", "top margin adjustment pattern", Plain("top-margin", TopMarginPrintButtonJob)},
        {"bid", "[--set typ|pg] --items ITEM,...", "Bi-D adjustment pattern", RunBid},
        {"head-check", "", "head check pattern", Plain("head-check", HeadCheckJob)},
        {"a4", "", "A4 photo quality ink jet paper check sheet", Plain("a4", A4PrintButtonJob)},
        {"a4-photo", "", "A4 photo paper/glossy photo paper check sheet", Plain("a4-photo", A4PhotoPrintButtonJob)},
        {"inspection", "", "A4 normal paper inspection sheet", Plain("inspection", G0SCheckJob)},
        {"cdr", "", "CD-R check print (CD-R2.prn)", Plain("cdr", CdrPrintJob)},
        {"pw-sensor", "", "PW sensor adjustment pattern", Plain("pw-sensor", PwSensorPatternJob)},
        {"nozzle-check", "", "nozzle check pattern", Plain("nozzle-check", NozzleCheckPrintButtonJob)},
        {"firmware-version", "", "firmware version print",
         Plain("firmware-version", FirmwareVersionPrintButtonJob)},
        {"feed", "N", "N line feeds, as a paper-feed button sends them", RunFeed},
    };
    return jobs;
}

void PrintUsage(std::ostream& out) {
    out << "usage: dazeze-job [--model M700|M710|M720] [--destination N] [--eeprom FILE] [--packets] JOB [ARG...]\n"
           "Runs JOB against a virtual printer and writes the bytes that reached it, factory frames\n"
           "included: raw to standard output, or with --packets one line of hex bytes per packet.\n"
           "  --model        the printer model (default M700)\n"
           "  --destination  the market's position in the start-up list (default 0)\n"
           "  --eeprom FILE  a 256-byte EEPROM image loaded into the printer first\n"
           "Jobs:\n";
    for (const Job& job : Jobs()) {
        std::string left = std::string(job.name) + (*job.arguments ? std::string(" ") + job.arguments : "");
        left.resize(std::max<std::size_t>(left.size() + 2, 44), ' ');
        out << "  " << left << job.description << "\n";
    }
    out << "Bi-D items: vsd1-black, vsd1-color, vsd2-black, vsd2-color, vsd3-black, vsd3-color,\n"
           "            eco-black, eco-color\n";
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= argc) throw UsageError{option + " needs a value"};
        return argv[++i];
    };
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--model") {
            const std::string model = value(option);
            auto parsed = vprinter::ModelFromShortName(model);
            if (!parsed) throw UsageError{"unknown model \"" + model + "\" (M700, M710 or M720)"};
            options.model = *parsed;
        } else if (option == "--destination") {
            options.destination = ParseNumber(value(option), 0, 3, "--destination");
        } else if (option == "--eeprom") {
            options.eeprom = value(option);
        } else if (option == "--packets") {
            options.packets = true;
        } else if (option == "--help") {
            PrintUsage(std::cout);
            std::exit(0);
        } else {
            throw UsageError{"unknown option \"" + option + "\""};
        }
    }
    if (i >= argc) throw UsageError{"no job given"};
    options.job = argv[i++];
    options.arguments.assign(argv + i, argv + argc);

    const ModelEntry* model = ModelAt(static_cast<int>(options.model) - 1);
    if (options.destination >= static_cast<int>(model->destinations.size())) {
        throw UsageError{"--destination " + std::to_string(options.destination) + " is not a market of the " +
                         std::string(vprinter::ModelShortName(options.model)) + " (0 to " +
                         std::to_string(model->destinations.size() - 1) + ")"};
    }
    return options;
}

// A 256-byte image, or a message saying why the file is not one.
std::array<std::uint8_t, 256> LoadEepromImage(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open the EEPROM image " + path.string());
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() != 256) {
        throw std::runtime_error("the EEPROM image " + path.string() + " holds " + std::to_string(bytes.size()) +
                                 " bytes, not 256");
    }
    std::array<std::uint8_t, 256> image{};
    std::transform(bytes.begin(), bytes.end(), image.begin(), [](char c) { return static_cast<std::uint8_t>(c); });
    return image;
}

// A state directory of our own, so no technician's virtual printer is touched.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dazeze-job-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void Connect(vprinter::VirtualPrinter& printer, AdjustContext& context, const Options& options) {
    const ModelEntry* model = ModelAt(static_cast<int>(options.model) - 1);
    printer.SetZ4EdevandRCode(model->modelCommandCode, kRCode);
    context.factoryFrame.SetModelCommandCode(model->modelCommandCode, kRCode);
    context.selection = {model->modelCode, vprinter::PortNumberOfName(kPort), options.destination};
    std::uint8_t flag = 0;
    if (printer.PortOpenByOsSw(context.selection.portNumber) != result::kSuccess ||
        printer.CheckDeviceIDByOsSw() != result::kSuccess || printer.D4Negotiation(&flag) != result::kSuccess) {
        throw std::runtime_error("the virtual printer did not connect");
    }
    printer.ClearLog();
}

void WritePackets(const std::vector<std::vector<std::uint8_t>>& packets, bool asHex) {
    if (!asHex) {
        // A flush of an empty buffer is a call of its own but carries nothing.
        for (const auto& packet : packets) {
            if (!packet.empty()) std::fwrite(packet.data(), 1, packet.size(), stdout);
        }
        return;
    }
    for (const auto& packet : packets) {
        std::string line;
        line.reserve(packet.size() * 3);
        char hex[4];
        for (std::size_t i = 0; i < packet.size(); ++i) {
            std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", packet[i]);
            line += hex;
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}

int Run(const Options& options) {
    auto job = std::find_if(Jobs().begin(), Jobs().end(),
                            [&](const Job& candidate) { return options.job == candidate.name; });
    if (job == Jobs().end()) throw UsageError{"unknown job \"" + options.job + "\""};

    ScratchDirectory state;
    VirtualClock clock;
    vprinter::VirtualPrinter printer(clock, {{kPort, options.model}}, state.Path());
    printer.KeepRasterData(false);
    if (options.eeprom) {
        printer.Unit(kPort).eeprom = LoadEepromImage(*options.eeprom);
        printer.Save(kPort);
    }
    UnattendedScreen screen;
    AdjustContext context(printer, screen, clock);
    Connect(printer, context, options);

    const ResultCode outcome = job->run(context, options.arguments);
    printer.FinishStream();
    for (const auto& error : printer.StreamErrors()) {
        std::cerr << "dazeze-job: the printer found a fault in packet " << error.packetIndex << ": " << error.message
                  << "\n";
    }
    if (outcome != result::kSuccess) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%04X", outcome);
        std::cerr << "dazeze-job: " << options.job << " failed with result " << code << "\n";
        return kJobFailed;
    }
    WritePackets(printer.DataPackets(), options.packets);
    return printer.StreamErrors().empty() ? 0 : kJobFailed;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const UsageError& error) {
        std::cerr << "dazeze-job: " << error.message << "\n"
                  << "usage: dazeze-job [--model M700|M710|M720] [--destination N] [--eeprom FILE] [--packets] "
                     "JOB [ARG...]\n(dazeze-job --help lists the jobs)\n";
        return kUsageError;
    } catch (const std::exception& error) {
        std::cerr << "dazeze-job: " << error.what() << "\n";
        return kJobFailed;
    }
}
