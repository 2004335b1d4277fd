#pragma once
// Puts the decoded command stream on paper: every dot of every raster block at
// the place the units, positions and moves of the stream give it, in its ink
// and at the size its dot mode gives it, on a sheet of the size the job
// declares; a form feed puts the sheet out. The picture is meant to be read
// as the paper would be: a mark 3/2880 inch off is 3 pixels off at 2880 dpi.
//
// What it draws and what it leaves out:
//  - raster blocks (ESC i, two bits per dot: small, medium, large), at the
//    position set by ESC ( $, ESC $, ESC \, ESC ( v and CR/LF, in the units of
//    ESC ( U and the dot spacing of ESC ( D; after a block the position is at
//    its right end, as the head is;
//  - dot diameters by the dot mode of ESC ( e (VSD1 largest, VSD3 smallest);
//    a dot smaller than a pixel still marks its pixel with at least 60 % ink;
//  - captions as grey boxes, one per printed character on a 10-per-inch,
//    6-lines-per-inch grid (no glyphs: the boxes show where the text is);
//  - nothing for remote and factory commands: what the printer prints by
//    itself (nozzle check, firmware version, its stored head angular value)
//    is not drawn, though a remote print counts as something on the sheet;
//  - the print direction (ESC U) and the Bi-D values move nothing: the
//    virtual printer's carriage is perfectly aligned.
// The sheet: A4 unless ESC ( S gives a size (in page units); the printable
// area starts at the top margin of ESC ( c (default 42/360 inch) and 48/360
// inch from the left edge, moved by the stored first dot value (1/1440 inch
// a step) and top margin value (1/720 inch a step), as the mechanism is.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "virtual/PageImage.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

// Positions are kept in 1/28800 inch, which every unit the jobs use divides.
inline constexpr std::int64_t kTicksPerInch = 28800;

enum class Ink : std::uint8_t { Black, Cyan, LightCyan, Magenta, LightMagenta, Yellow };
inline constexpr int kInkCount = 6;
// The ink of a raster block's colour number (0x00 BK, 0x01 M, 0x02 C, 0x04 Y,
// 0x11 LM, 0x12 LC).
std::optional<Ink> InkOfColourNumber(std::uint8_t colour);
Rgb InkColour(Ink ink);

// Dot diameter in micrometres for a dot mode (ESC ( e) and a dot code (1
// small, 2 medium, 3 large).
int DotDiameterMicrons(std::uint8_t dotMode, int code);

// A window onto the sheet, in 1/28800 inch from its top left corner; an
// empty one means the whole sheet.
struct SheetArea {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

struct RenderOptions {
    int dpi = 180;
    std::int8_t firstDot = 0;   // stored first dot value
    std::int8_t topMargin = 0;  // stored top margin value
    bool drawText = true;
    SheetArea area;  // render only this part of the sheet
    // A page bigger than this many pixels is refused (ask for an area).
    std::int64_t maxPixels = 40'000'000;
};

inline constexpr std::int64_t kLeftOrigin = 48 * kTicksPerInch / 360;
inline constexpr std::int64_t kDefaultTopMargin = 42 * kTicksPerInch / 360;
inline constexpr std::int64_t kA4Width = 210 * kTicksPerInch * 10 / 254;
inline constexpr std::int64_t kA4Length = 297 * kTicksPerInch * 10 / 254;

struct PrintedPage {
    RgbImage image;
    std::int64_t sheetWidth = 0;   // in 1/28800 inch
    std::int64_t sheetLength = 0;
    std::size_t dots = 0;          // dots the stream put on this sheet
    std::size_t dotsOffSheet = 0;  // of them, how many are centred beyond its edges (or the area)
    std::size_t characters = 0;    // printed caption characters
};

class PageRenderer {
public:
    explicit PageRenderer(RenderOptions options = {});
    ~PageRenderer();
    PageRenderer(PageRenderer&&) noexcept;
    PageRenderer& operator=(PageRenderer&&) noexcept;

    // The stored mechanical values in force for the next sheet begun.
    void SetMechanics(std::int8_t firstDot, std::int8_t topMargin);
    // Applies one command; a form feed finishes the sheet. Throws
    // std::length_error when a sheet would exceed maxPixels.
    void Apply(const StreamCommand& command);
    // Sheets put out since the last call, in order.
    std::vector<PrintedPage> TakePages();
    // Whether the sheet in the printer has anything on it yet.
    bool SheetStarted() const;
    // Takes the sheet in the printer out as it is, if anything is on it.
    std::optional<PrintedPage> TakeSheet();
    // Throws the sheet in the printer away and starts a new one; units and
    // positions stay as the stream set them.
    void DropSheet();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Every sheet a stream puts out, and the one left in the printer at the end
// when something is on it.
std::vector<PrintedPage> RenderPages(std::span<const StreamCommand> commands, const RenderOptions& options);

}  // namespace dazeze::vprinter
