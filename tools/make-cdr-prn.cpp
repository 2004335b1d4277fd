// make-cdr-prn: writes our CD-R check print file (a caption and a circle just
// outside the disc hole) from the program's own encoders. The stream is
// composed against a virtual printer, which must decode it without a single
// structural fault before the file is written.
//
//   make-cdr-prn [OUTPUT]      default: CD-R2.prn in the working directory

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "link/AdjustContext.h"
#include "link/OperatorScreen.h"
#include "print/DazezeCheckPattern.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

// A state directory of its own, gone again when the tool ends.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::random_device seed;
        for (;;) {
            path_ = std::filesystem::temp_directory_path() / ("make-cdr-prn-" + std::to_string(seed()));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

int Fail(const std::string& message) {
    std::cerr << "make-cdr-prn: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) return Fail("usage: make-cdr-prn [OUTPUT]");
    const std::filesystem::path output = argc == 2 ? argv[1] : std::string(kCdrPrintFile);

    ScratchDirectory state;
    VirtualClock clock;
    vprinter::VirtualPrinter printer(clock, {{"USB001", vprinter::Model::M700}}, state.Path());
    UnattendedScreen screen;
    AdjustContext context(printer, screen, clock);
    std::uint8_t flag = 0;
    if (printer.PortOpenByOsSw(vprinter::PortNumberOfName("USB001")) != result::kSuccess ||
        printer.D4Negotiation(&flag) != result::kSuccess) {
        return Fail("the virtual printer did not open");
    }
    printer.ClearLog();

    const ResultCode composed = CdrCheckFileCompose(context);
    if (composed != result::kSuccess) return Fail("composing failed with result " + std::to_string(composed));
    const bool clean = printer.FinishStream();
    for (const auto& error : printer.StreamErrors()) std::cerr << "stream error: " << error.message << '\n';
    if (!clean || !printer.StreamErrors().empty()) return Fail("the printer did not accept the stream");

    std::vector<char> bytes;
    for (const auto& packet : printer.DataPackets()) bytes.insert(bytes.end(), packet.begin(), packet.end());
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return Fail("cannot write " + output.string());
    std::cout << output.string() << ": " << bytes.size() << " bytes\n";
    return 0;
}
