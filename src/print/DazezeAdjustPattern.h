#pragma once
// The adjustment patterns of the head angular, first dot and top margin
// panels, the paper feed every adjustment panel offers, and the building
// blocks all adjustment patterns share: raster blocks that cannot come out
// longer or shorter than their header says and the 4-byte value fields of the
// printed scales. Colour numbers are those of raster_colour (DazezeRaster.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// ---- Building blocks --------------------------------------------------------

namespace pattern {

// One run-length piece of raster data: `count` bytes of `value`. A count of 1
// is a literal byte; a count of 0 codes nothing.
struct RasterRun {
    int count;
    std::uint8_t value;
};
constexpr RasterRun Lit(std::uint8_t value) { return {1, value}; }
constexpr RasterRun Zeros(int count) { return {count, 0x00}; }

// The data of one raster block while it is being sent. It counts every byte
// it codes and refuses (as an internal error, before anything goes out) a
// record that would run past the end of the block, so the printer never sees
// a block that disagrees with its header.
class RasterBlock {
public:
    RasterBlock(AdjustContext& context, std::uint16_t width, std::uint16_t lines);

    std::uint16_t Width() const { return width_; }
    // Bytes coded so far and bytes the header still expects.
    long Written() const { return written_; }
    long Remaining() const { return total_ - written_; }

    // A run of any length (records of at most 120), or nothing for count 0.
    ResultCode Run(int count, std::uint8_t value);
    ResultCode Runs(std::span<const RasterRun> runs);
    // Runs that must make up exactly one raster line.
    ResultCode Line(std::span<const RasterRun> runs);
    // Every byte as a literal record.
    ResultCode Literals(std::span<const std::uint8_t> bytes);
    // `count` whole blank lines as one run.
    ResultCode BlankLines(int count);

private:
    AdjustContext& context_;
    std::uint16_t width_;
    long total_;
    long written_ = 0;
};

// Block (c, w, n): the raster header for colour `colour`, run-length coding at
// two bits per dot, then `body`. A body that returns success without having
// filled the block exactly is an internal error.
ResultCode RasterBlockSend(AdjustContext& context, std::uint8_t colour, std::uint16_t width,
                           std::uint16_t lines, const std::function<ResultCode(RasterBlock&)>& body);
// A block whose first `marked` lines are each `line` and whose other lines
// are blank.
ResultCode TopLinesBlockSend(AdjustContext& context, std::uint8_t colour, std::uint16_t width,
                             std::uint16_t lines, std::span<const RasterRun> line, int marked);

// A number printed under a mark: its decimal text in a zero-filled 4-byte
// field (DecimalField4), all four bytes sent. A value too wide for the field
// shows as "****" and never spills over.
ResultCode ValueFieldSend(AdjustContext& context, int value);

}  // namespace pattern

// ---- Paper feed ---------------------------------------------------------------

// Line feeds per paper-feed button of the adjustment and check panels.
struct PaperFeedButton {
    std::string_view button;  // the button's object name
    int lineFeeds;
};
std::span<const PaperFeedButton> PaperFeedButtons();
std::optional<int> PaperFeedLineFeeds(std::string_view button);

// `lineFeeds` text line feeds, pushed out at once.
ResultCode AdjustPaperFeed(AdjustContext& context, int lineFeeds);

// ---- Patterns -----------------------------------------------------------------

// Where the printer keeps the head angular value.
inline constexpr std::uint8_t kHeadAngularAddress = 117;

// Prints the reference marks and five shifted test marks with the printer's
// head angular value set to 0 for the print, then puts the stored value back.
ResultCode HeadAngularPattern(AdjustContext& context);
// One vertical line of single large dots at the first dot position; ends with
// its own form feed.
ResultCode FirstDotPattern(AdjustContext& context);
// A short bar at the top of the printable area.
ResultCode TopMarginPattern(AdjustContext& context);

// What each panel's Print button sends to the printer (media table and form
// feed included, status display left to the caller).
ResultCode HeadAngularPrintSequence(AdjustContext& context);
ResultCode FirstDotPrintSequence(AdjustContext& context);
ResultCode TopMarginPrintSequence(AdjustContext& context);

}  // namespace dazeze
