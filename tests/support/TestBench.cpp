/*
 * Sets up the test bench. TempDir makes a scratch folder no other bench in any running test
 * process can share. TestBench wires a printer and context to that folder, and Connect reaches the
 * connected state the way the start-up window does, starting from an empty record.
 */
#include "TestBench.h"

#include <atomic>
#include <stdexcept>
#include <unistd.h>

#include "link/DazezePortSelect.h"

namespace dazeze::test {

TempDir::TempDir() {
    // Shared by every TempDir of the process, so two benches never try the same name, while the
    // pid keeps parallel test processes apart.
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("dazeze-test-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++));
        // create_directory returns false when the folder already exists, so a name left from an
        // earlier run only moves the counter on.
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
    // ConnectPrinter takes the model as a list position, which is the enum value less one.
    const int modelPosition = static_cast<int>(printer.Unit(port).model) - 1;
    if (ConnectPrinter(context, modelPosition, vprinter::PortNumberOfName(port), destinationIndex) !=
        ConnectOutcome::Connected) {
        throw std::runtime_error("virtual printer did not connect on " + port);
    }
    // Only after a successful connect: the log and the screen then hold just the calls of the
    // test's own actions.
    printer.ClearLog();
    screen.ClearCalls();
}

std::vector<std::uint8_t> TestBench::SentBytes() const {
    std::vector<std::uint8_t> all;
    for (const auto& packet : printer.DataPackets()) all.insert(all.end(), packet.begin(), packet.end());
    return all;
}

}  // namespace dazeze::test
