/*
 * Runs a job against a throwaway virtual printer and renders what it printed. A single port in a
 * scratch directory is loaded with the request's EEPROM and connected, then the job runs, and the
 * recorded command stream becomes page images at the request's resolution. Link failures and
 * stream faults are reported as problems in the preview rather than thrown.
 */
#include "virtual/ScratchPreviewer.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "link/AdjustContext.h"
#include "link/DazezePortSelect.h"
#include "link/OperatorScreen.h"
#include "virtual/EepromLayout.h"
#include "virtual/PageRenderer.h"
#include "virtual/ScratchDirectory.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

namespace {

constexpr const char* kPort = "USB001";

}  // namespace

JobPreview ScratchPreviewer::Preview(const PreviewRequest& request, const PrinterJob& job) {
    // Codes 1 to 3 map directly onto Model, and anything else previews as an M700. The connection
    // below passes the code back as a zero-based index.
    const auto model = request.modelCode >= 1 && request.modelCode <= 3 ? static_cast<Model>(request.modelCode)
                                                                          : Model::M700;
    ScratchDirectory state("preview");
    VirtualClock clock;
    VirtualPrinter printer(clock, {{kPort, model}}, state.Path());
    printer.KeepTray(false);  // the pages are rendered here, at the asked resolution
    printer.Unit(kPort).eeprom = request.eeprom;
    printer.Save(kPort);
    UnattendedScreen screen;
    AdjustContext context(printer, screen, clock);

    JobPreview preview;
    preview.dpi = request.dpi;
    if (ConnectPrinter(context, static_cast<int>(model) - 1, PortNumberOfName(kPort), request.destinationIndex) !=
        ConnectOutcome::Connected) {
        preview.result = result::kLinkError;
        preview.problems.push_back("The scratch printer did not connect.");
        return preview;
    }
    printer.ClearLog();
    preview.result = job(context);
    // This is called before StreamErrors and Commands are read below.
    printer.FinishStream();
    for (const StreamError& error : printer.StreamErrors()) {
        preview.problems.push_back("Fault in the stream, packet " + std::to_string(error.packetIndex) + ": " + error.message);
    }

    RenderOptions options;
    options.dpi = request.dpi;
    // The mechanics are read after the job has run, so values the job wrote to the EEPROM shape
    // the render. The int8_t cast makes the stored byte signed, so 0xFE becomes -2.
    const auto& eeprom = printer.Unit(kPort).eeprom;
    options.firstDot = static_cast<std::int8_t>(eeprom[eeprom_address::kFirstDot]);
    options.topMargin = static_cast<std::int8_t>(eeprom[eeprom_address::kTopMargin]);
    for (PrintedPage& page : RenderPages(printer.Commands(), options)) {
        preview.pages.push_back({page.image.width, page.image.height, std::move(page.image.pixels)});
    }
    return preview;
}

}  // namespace dazeze::vprinter
