#pragma once
// A virtual printer on a virtual clock in a temporary state directory, with a
// recording screen and the program's context wired to them: open, act, close.

#include <filesystem>
#include <string>
#include <vector>

#include "FakeOperatorScreen.h"
#include "link/AdjustContext.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::test {

// A fresh directory removed again at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestBench {
public:
    explicit TestBench(std::vector<vprinter::PortConfig> ports = {{"USB001", vprinter::Model::M700}});

    // Connects to the printer on `port` with its own model as the start-up
    // window does, then forgets the calls made so far.
    void Connect(const std::string& port = "USB001", int destinationIndex = 0);

    // The bytes of every accepted data packet, concatenated.
    std::vector<std::uint8_t> SentBytes() const;

    TempDir stateDir;
    VirtualClock clock;
    vprinter::VirtualPrinter printer;
    FakeOperatorScreen screen;
    AdjustContext context;
};

}  // namespace dazeze::test
