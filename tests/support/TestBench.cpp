#include "TestBench.h"

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace dazeze::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("dazeze-test-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestBench::TestBench(std::vector<vprinter::PortConfig> ports)
    : printer(clock, std::move(ports), stateDir.Path()), context(printer, screen, clock) {}

void TestBench::Connect(const std::string& port, int destinationIndex) {
    const std::uint16_t number = vprinter::PortNumberOfName(port);
    std::uint8_t flag = 0;
    if (printer.PortOpenByOsSw(number) != result::kSuccess ||
        printer.D4Negotiation(&flag) != result::kSuccess) {
        throw std::runtime_error("virtual printer did not open " + port);
    }
    context.selection.portNumber = number;
    context.selection.modelCode = static_cast<std::uint8_t>(printer.Unit(port).model);
    context.selection.destinationIndex = destinationIndex;
    const std::uint8_t commandCode = printer.Unit(port).model == vprinter::Model::M720 ? 14 : 12;
    context.factoryFrame.SetModelCommandCode(commandCode, 0x52);
    printer.ClearLog();
    screen.ClearCalls();
}

std::vector<std::uint8_t> TestBench::SentBytes() const {
    std::vector<std::uint8_t> all;
    for (const auto& packet : printer.DataPackets()) all.insert(all.end(), packet.begin(), packet.end());
    return all;
}

}  // namespace dazeze::test
