// How fast a job's bytes get through the command buffer into the virtual
// printer's decoder: raster data as run-length records, and plain appends.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "link/AdjustContext.h"
#include "link/OperatorScreen.h"
#include "print/DazezeRaster.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

std::filesystem::path FreshStateDirectory() {
    auto dir = std::filesystem::temp_directory_path() / ("dazeze-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rig {
    Rig()
        : dir(FreshStateDirectory()),
          printer(clock, {{"USB001", vprinter::Model::M700}}, dir),
          context(printer, screen, clock) {
        std::uint8_t flag = 0;
        printer.PortOpenByOsSw(0x401);
        printer.D4Negotiation(&flag);
    }
    ~Rig() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    VirtualClock clock;
    vprinter::VirtualPrinter printer;
    UnattendedScreen screen;
    AdjustContext context;
};

// One 720 x 90 raster block with a dotted line, as the adjustment patterns send.
void BM_RasterBlock(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        RasterHeaderSend(rig.context, 0x00, 1, 2, 720, 90);
        for (int line = 0; line < 90; ++line) {
            RepeatSend(rig.context, 1, 0xC0);
            RepeatSendLong(rig.context, 719, 0);
        }
        BufferFlush(rig.context);
        rig.printer.ClearLog();
    }
    state.SetBytesProcessed(state.iterations() * 720 * 90);
}
BENCHMARK(BM_RasterBlock);

// Captions and commands appended byte stream style, 1000-byte packets.
void BM_TextAppends(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) TextSend(rig.context, "Head angular adjustment\r\n");
        BufferFlush(rig.context);
        rig.printer.ClearLog();
    }
    state.SetBytesProcessed(state.iterations() * 100 * 26);
}
BENCHMARK(BM_TextAppends);

}  // namespace
