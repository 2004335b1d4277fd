// Runs one print job against a virtual printer and writes what reached the
// printer's data channel, in order, factory frames included: a technician can
// export a pattern as a raw print file, and anyone can inspect a job. With
// --png it writes the pages the virtual printer put out instead.
//
//   dazeze-job [--model M700|M710|M720] [--destination N] [--eeprom FILE] [--packets]
//              [--png FILE [--dpi N] [--area L,T,W,H]] JOB [ARG...]

#include <algorithm>
#include <cerrno>
#include <cmath>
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

#include "common/PageFiles.h"
#include "common/PrintJobs.h"
#include "common/ToolArguments.h"
#include "link/AdjustContext.h"
#include "link/DazezePortSelect.h"
#include "virtual/EepromLayout.h"
#include "virtual/PageRenderer.h"
#include "virtual/ScratchDirectory.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;
using tools::ParseNumber;
using tools::UsageError;

// Exit statuses: 2 for a refused command line, matching tools::kUsageStatus, and 1 for a job that
// failed or any other exception.
constexpr int kUsageError = 2;
constexpr int kJobFailed = 1;
// The single virtual port every job runs on; the printer constructor, Connect and WritePages all
// find the unit by this name.
constexpr const char* kPort = "USB001";

// The parsed command line; its defaults double as markers for ParseOptions, so dpi 180 and an
// empty area count as "not given", and "--dpi 180" without --png is accepted.
struct Options {
    vprinter::Model model = vprinter::Model::M700;
    int destination = 0;
    std::optional<std::filesystem::path> eeprom;
    bool packets = false;
    std::optional<std::filesystem::path> png;
    int dpi = 180;
    vprinter::SheetArea area;
    std::string job;
    std::vector<std::string> arguments;
};

void PrintUsage(std::ostream& out) {
    out << "usage: dazeze-job [--model M700|M710|M720] [--destination N] [--eeprom FILE] [--packets]\n"
           "                  [--png FILE [--dpi N] [--area L,T,W,H]] JOB [ARG...]\n"
           "Runs JOB against a virtual printer and writes the bytes that reached it, factory frames\n"
           "included: raw to standard output, or with --packets one line of hex bytes per packet.\n"
           "  --model        the printer model (default M700)\n"
           "  --destination  the market's position in the start-up list (default 0)\n"
           "  --eeprom FILE  a 256-byte EEPROM image loaded into the printer first\n"
           "  --png FILE     write the pages the printer put out as PNG pictures instead, and their\n"
           "                 paths to standard output: one page goes to FILE; several go to FILE with\n"
           "                 -1, -2, ... before its extension (page.png: page-1.png, page-2.png)\n"
           "  --dpi N        the pictures' resolution, 30 to 2880 dots per inch (default 180)\n"
           "  --area L,T,W,H only this part of each page: left, top, width and height in mm\n"
           "                 from the paper's top left corner (for a close look at high --dpi)\n"
           "  --version      the program's version\n"
           "Jobs:\n";
    for (const tools::PrintJob& job : tools::PrintJobs()) {
        std::string left = std::string(job.name) + (job.arguments.empty() ? "" : " " + std::string(job.arguments));
        // Pads the name column to 44 characters, or to two spaces past a longer entry, so the
        // descriptions line up; "bid [--set typ|pg] --items ITEM,..." is 35 characters and gets 9
        // spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 44), ' ');
        out << "  " << left << job.description << "\n";
    }
    out << "Bi-D items:";
    for (std::string_view item : tools::BidItemNames()) out << " " << item;
    out << "\n";
}

// "L,T,W,H" in millimetres, decimals allowed.
vprinter::SheetArea ParseArea(const std::string& text) {
    std::vector<double> numbers;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        char* end = nullptr;
        errno = 0;
        const double number = std::strtod(item.c_str(), &end);
        // Each field must be a number from 0 to 1000 mm; an empty field, as in ",1,2,3", is
        // refused.
        if (item.empty() || *end != '\0' || errno != 0 || number < 0 || number > 1000) {
            throw UsageError{"--area takes four millimetre values L,T,W,H, not \"" + text + "\""};
        }
        numbers.push_back(number);
    }
    // Exactly four fields, with width and height above zero while left and top may be 0; a
    // trailing comma adds no field, so "1,2,3,4," still counts four.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        throw UsageError{"--area takes four millimetre values L,T,W,H with a width and height, not \"" + text + "\""};
    }
    // Converts millimetres to printer ticks at 25.4 mm per inch, rounded to the nearest tick; 25.4
    // mm becomes exactly kTicksPerInch ticks and 12.7 mm half that.
    auto ticks = [](double mm) { return static_cast<std::int64_t>(std::llround(mm * vprinter::kTicksPerInch / 25.4)); };
    return {ticks(numbers[0]), ticks(numbers[1]), ticks(numbers[2]), ticks(numbers[3])};
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    // Shares the cursor i with the loop: value() moves i onto the option's argument, so the loop's
    // ++i lands on the next option.
    auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= argc) throw UsageError{option + " needs a value"};
        return argv[++i];
    };
    // Options end at the first argument not starting with "--"; that argument is the job name, and
    // everything after it goes to the job unread, even bid's own --set and --items.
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
        } else if (option == "--png") {
            options.png = value(option);
        } else if (option == "--dpi") {
            options.dpi = ParseNumber(value(option), 30, 2880, "--dpi");
        } else if (option == "--area") {
            options.area = ParseArea(value(option));
        } else if (option == "--help") {
            PrintUsage(std::cout);
            // --help and --version exit at once, so options after them are not read, though
            // earlier bad ones have already thrown.
            std::exit(0);
        } else if (option == "--version") {
            std::cout << "dazeze-job " << DAZEZE_VERSION << "\n";
            std::exit(0);
        } else {
            throw UsageError{"unknown option \"" + option + "\""};
        }
    }
    if (options.png && options.packets) throw UsageError{"--png and --packets do not go together"};
    // --dpi and --area only shape the PNG output, so without --png any value other than the
    // defaults is refused.
    if (!options.png && (options.dpi != 180 || !options.area.Empty())) throw UsageError{"--dpi and --area need --png"};
    if (i >= argc) throw UsageError{"no job given"};
    options.job = argv[i++];
    options.arguments.assign(argv + i, argv + argc);

    // ModelAt and ConnectPrinter both take the enum value minus one.
    const ModelEntry* model = ModelAt(static_cast<int>(options.model) - 1);
    // The 0..3 bound checked earlier is only the widest; each model's own destination list sets
    // the real limit, so a model with two markets accepts 0 or 1.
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
    // The image must be exactly 256 bytes; shorter or longer files are refused, not padded or cut,
    // and the runtime_error ends the run with status 1 rather than 2.
    if (bytes.size() != 256) {
        throw std::runtime_error("the EEPROM image " + path.string() + " holds " + std::to_string(bytes.size()) +
                                 " bytes, not 256");
    }
    std::array<std::uint8_t, 256> image{};
    std::transform(bytes.begin(), bytes.end(), image.begin(), [](char c) { return static_cast<std::uint8_t>(c); });
    return image;
}

// Connects through ConnectPrinter and then clears the printer's log, so what is logged from here
// on starts after the connection.
void Connect(vprinter::VirtualPrinter& printer, AdjustContext& context, const Options& options) {
    if (ConnectPrinter(context, static_cast<int>(options.model) - 1, vprinter::PortNumberOfName(kPort),
                       options.destination) != ConnectOutcome::Connected) {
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
    // Hex mode writes every packet, an empty one as an empty line, with uppercase two-digit bytes
    // separated by spaces: bytes 0x1B and 0x40 give the line "1B 40".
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

// Renders the commands the printer kept, which it holds because KeepRasterData was set for --png.
// The first-dot and top-margin EEPROM bytes are read as signed, so a stored 0xFE gives an offset
// of -2.
int WritePages(vprinter::VirtualPrinter& printer, const Options& options) {
    const auto& eeprom = printer.Unit(kPort).eeprom;
    vprinter::RenderOptions render;
    render.dpi = options.dpi;
    render.area = options.area;
    render.firstDot = static_cast<std::int8_t>(eeprom[vprinter::eeprom_address::kFirstDot]);
    render.topMargin = static_cast<std::int8_t>(eeprom[vprinter::eeprom_address::kTopMargin]);
    const auto pages = vprinter::RenderPages(printer.Commands(), render);
    // A job that put out no page ends with status 1, not with a usage error.
    if (pages.empty()) {
        std::cerr << "dazeze-job: " << options.job << " put no page out\n";
        return kJobFailed;
    }
    std::vector<vprinter::RgbImage> images;
    for (const auto& page : pages) images.push_back(page.image);
    // Every file is written before any path is printed, so a failed write throws and leaves
    // standard output empty.
    const auto paths = tools::WritePageFiles(*options.png, images);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Dots outside the sheet, or outside the --area window, only draw a warning on standard
        // error; the page is still written and listed.
        if (pages[i].dotsOffSheet > 0) {
            std::cerr << "dazeze-job: page " << i + 1 << ": " << pages[i].dotsOffSheet << " of " << pages[i].dots
                      << " dots fell " << (options.area.Empty() ? "off the paper" : "outside the area") << "\n";
        }
        std::cout << paths[i].string() << "\n";
    }
    return 0;
}

int Run(const Options& options) {
    const tools::PrintJob* job = tools::FindPrintJob(options.job);
    if (job == nullptr) throw UsageError{"unknown job \"" + options.job + "\""};
    // The job is found and its arguments bound before any printer exists, so a bad job name or
    // argument costs no printer set-up.
    const tools::PreparedJob prepared = job->prepare(options.arguments);

    vprinter::ScratchDirectory state("job");
    VirtualClock clock;
    vprinter::VirtualPrinter printer(clock, {{kPort, options.model}}, state.Path());
    printer.KeepRasterData(options.png.has_value());
    printer.KeepTray(false);
    // The loaded image is saved into the scratch state before Connect, so the printer already
    // holds it when the connection is made.
    if (options.eeprom) {
        printer.Unit(kPort).eeprom = LoadEepromImage(*options.eeprom);
        printer.Save(kPort);
    }
    UnattendedScreen screen;
    AdjustContext context(printer, screen, clock);
    Connect(printer, context, options);

    const ResultCode outcome = prepared.send(context);
    // FinishStream runs even when the job failed, so the stream faults are reported before the
    // result is checked.
    printer.FinishStream();
    for (const auto& error : printer.StreamErrors()) {
        std::cerr << "dazeze-job: the printer found a fault in packet " << error.packetIndex << ": " << error.message
                  << "\n";
    }
    if (outcome != result::kSuccess) {
        char code[8];
        // Prints the result as at least four uppercase hex digits; 18 prints as 0x0012, and the
        // 8-byte buffer holds "0x", four digits and the terminator.
        std::snprintf(code, sizeof code, "0x%04X", outcome);
        std::cerr << "dazeze-job: " << options.job << " failed with result " << code << "\n";
        return kJobFailed;
    }
    if (options.png) {
        const int written = WritePages(printer, options);
        // Stream faults turn an otherwise successful run into status 1, although the pages or
        // packets were still written.
        return printer.StreamErrors().empty() ? written : kJobFailed;
    }
    WritePackets(printer.DataPackets(), options.packets);
    return printer.StreamErrors().empty() ? 0 : kJobFailed;
}

}  // namespace

// A UsageError gives status 2 with a short usage line; any other std::exception, such as a failed
// connect, an unreadable EEPROM image or a PNG that cannot be written, gives status 1.
int main(int argc, char** argv) {
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const UsageError& error) {
        std::cerr << "dazeze-job: " << error.message << "\n"
                  << "usage: dazeze-job [--model M700|M710|M720] [--destination N] [--eeprom FILE] [--packets] "
                     "[--png FILE [--dpi N] [--area L,T,W,H]] JOB [ARG...]\n(dazeze-job --help lists the jobs)\n";
        return kUsageError;
    } catch (const std::exception& error) {
        std::cerr << "dazeze-job: " << error.what() << "\n";
        return kJobFailed;
    }
}
