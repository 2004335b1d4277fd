#include "print/DazezeAdjustPattern.h"

#include <array>
#include <vector>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeRaster.h"

namespace dazeze {

// ---- Building blocks --------------------------------------------------------

namespace pattern {

RasterBlock::RasterBlock(AdjustContext& context, std::uint16_t width, std::uint16_t lines)
    : context_(context), width_(width), total_(static_cast<long>(width) * lines) {}

ResultCode RasterBlock::Run(int count, std::uint8_t value) {
    if (count < 0 || count > Remaining()) InternalError(context_, "RasterBlock() error");
    written_ += count;
    return RepeatSendLong(context_, count, value);
}

ResultCode RasterBlock::Runs(std::span<const RasterRun> runs) {
    for (const RasterRun& run : runs) {
        const ResultCode sent = Run(run.count, run.value);
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

ResultCode RasterBlock::Line(std::span<const RasterRun> runs) {
    long length = 0;
    for (const RasterRun& run : runs) length += run.count;
    if (length != width_) InternalError(context_, "RasterBlock() error");
    return Runs(runs);
}

ResultCode RasterBlock::Literals(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        const ResultCode sent = Run(1, byte);
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

ResultCode RasterBlock::BlankLines(int count) { return Run(count * width_, 0x00); }

ResultCode RasterBlockSend(AdjustContext& context, std::uint8_t colour, std::uint16_t width,
                           std::uint16_t lines, const std::function<ResultCode(RasterBlock&)>& body) {
    constexpr std::uint8_t kRunLength = 1;
    constexpr std::uint8_t kTwoBitsPerDot = 2;
    const ResultCode header =
        RasterHeaderSend(context, colour, kRunLength, kTwoBitsPerDot, width, lines);
    if (header != result::kSuccess) return header;
    RasterBlock block(context, width, lines);
    const ResultCode sent = body(block);
    if (sent != result::kSuccess) return sent;
    // The header promised width x lines bytes; anything else would shift
    // every command after the block in the printer's reading.
    if (block.Remaining() != 0) InternalError(context, "RasterBlock() error");
    return result::kSuccess;
}

ResultCode TopLinesBlockSend(AdjustContext& context, std::uint8_t colour, std::uint16_t width,
                             std::uint16_t lines, std::span<const RasterRun> line, int marked) {
    return RasterBlockSend(context, colour, width, lines, [&](RasterBlock& block) {
        for (int i = 0; i < marked; ++i) {
            const ResultCode sent = block.Line(line);
            if (sent != result::kSuccess) return sent;
        }
        return block.BlankLines(lines - marked);
    });
}

ResultCode ValueFieldSend(AdjustContext& context, int value) {
    const std::array<char, 4> field = DecimalField4(value);
    return DataSend(context, reinterpret_cast<const std::uint8_t*>(field.data()), static_cast<int>(field.size()));
}

}  // namespace pattern

using namespace pattern;

// ---- Paper feed ---------------------------------------------------------------

namespace {

constexpr PaperFeedButton kPaperFeedButtons[] = {
    {"HeadAngularPaperFeedBtn", 20},
    {"HeadCheckPaperFeedBtn", 20},  // shares the head angular handler
    {"LandMarginFeedBtn", 5},
    {"BidPrintPaperFeedBtn", 12},
    {"NozzleCheckPaperFeedBtn", 15},
};

}  // namespace

std::span<const PaperFeedButton> PaperFeedButtons() { return kPaperFeedButtons; }

std::optional<int> PaperFeedLineFeeds(std::string_view button) {
    for (const PaperFeedButton& row : kPaperFeedButtons) {
        if (row.button == button) return row.lineFeeds;
    }
    return std::nullopt;
}

ResultCode AdjustPaperFeed(AdjustContext& context, int lineFeeds) {
    return RunInOrder({
        [&] { return LineFeedSend(context, lineFeeds); },
        [&] { return BufferFlush(context); },
    });
}

// ---- Head angular -------------------------------------------------------------

namespace {

constexpr std::uint16_t kPageWidth = 720;  // bytes of one full raster line (2880 dots)
constexpr std::uint16_t kHeadAngularLines = 90;

// One head angular mark: four large dots, a two-dot step across the next byte
// boundary, then blank up to the next mark.
constexpr RasterRun kHeadAngularMark[] = {Lit(0xFF), Lit(0x0F), Lit(0xF0), Zeros(33)};
constexpr int kHeadAngularMarkWidth = 36;
constexpr int kHeadAngularMarks = 5;
constexpr int kHeadAngularLead = 270;  // blank before the first reference mark
constexpr int kHeadAngularBands = 3;
constexpr int kHeadAngularTestRows = 3;

// The block's first line carries a small dot at each corner so that the
// printed block shows its full width.
void AddLead(std::vector<RasterRun>& line, int blank, bool corner) {
    if (corner) {
        line.push_back(Lit(0x40));
        line.push_back(Zeros(blank - 1));
    } else {
        line.push_back(Zeros(blank));
    }
}

void AddTail(std::vector<RasterRun>& line, int blank, bool corner) {
    if (corner) {
        line.push_back(Zeros(blank - 1));
        line.push_back(Lit(0x01));
    } else {
        line.push_back(Zeros(blank));
    }
}

// A line with `marks` marks side by side after `lead` blank bytes; the tail
// fills the rest of the line.
std::vector<RasterRun> HeadAngularLine(int lead, int marks, bool corner) {
    std::vector<RasterRun> line;
    AddLead(line, lead, corner);
    for (int k = 0; k < marks; ++k) line.insert(line.end(), std::begin(kHeadAngularMark), std::end(kHeadAngularMark));
    AddTail(line, kPageWidth - lead - marks * kHeadAngularMarkWidth, corner);
    return line;
}

ResultCode HeadAngularBlock(AdjustContext& context, int lead, int marks) {
    const std::vector<RasterRun> first = HeadAngularLine(lead, marks, true);
    const std::vector<RasterRun> other = HeadAngularLine(lead, marks, false);
    return RasterBlockSend(context, raster_colour::kBlack, kPageWidth, kHeadAngularLines,
                           [&](RasterBlock& block) {
                               for (int line = 0; line < kHeadAngularLines; ++line) {
                                   const ResultCode sent = block.Line(line == 0 ? first : other);
                                   if (sent != result::kSuccess) return sent;
                               }
                               return result::kSuccess;
                           });
}

// Sets the head angular value in the printer and stores it.
ResultCode HeadAngularStore(AdjustContext& context, std::uint8_t value) {
    return RunInOrder({
        [&] { return FactoryHeadAngularSet(context, value); },
        [&] { return FactoryEepromWrite(context, kHeadAngularAddress, value); },
        [&] { return FactoryStoreSettings(context); },
    });
}

ResultCode HeadAngularReferenceBands(AdjustContext& context) {
    for (int band = 0; band < kHeadAngularBands; ++band) {
        const ResultCode sent = RunInOrder({
            [&] { return Unit2880Send(context); },
            [&] { return HorizontalSend(context, 6); },
            [&] { return StandardResolutionSend(context); },
            [&] { return HeadAngularBlock(context, kHeadAngularLead, kHeadAngularMarks); },
            [&] { return UnitSend(context, 10); },
            [&] { return VerticalCRSend(context, 1); },
        });
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

// Test mark m sits under reference mark m, started 3m units of 1/2880 inch
// further left than the reference's start of 6: offsets -6, -3, 0, 3, 6.
ResultCode HeadAngularTestRows(AdjustContext& context) {
    for (int row = 0; row < kHeadAngularTestRows; ++row) {
        for (int m = 0; m < kHeadAngularMarks; ++m) {
            const ResultCode sent = RunInOrder({
                [&] { return Unit2880Send(context); },
                [&] { return HorizontalSend(context, static_cast<std::uint8_t>(3 * m)); },
                [&] { return StandardResolutionSend(context); },
                [&] { return HeadAngularBlock(context, kHeadAngularLead + kHeadAngularMarkWidth * m, 1); },
                [&] { return UnitSend(context, 10); },
                [&] { return VerticalCRSend(context, 0); },
            });
            if (sent != result::kSuccess) return sent;
        }
        const ResultCode sent = RunInOrder({
            [&] { return UnitSend(context, 10); },
            [&] { return VerticalCRSend(context, 1); },
        });
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

}  // namespace

ResultCode HeadAngularPattern(AdjustContext& context) {
    std::uint8_t stored = 0;
    const ResultCode read = EepromByteRead(context, kHeadAngularAddress, stored);
    if (read != result::kSuccess) return read;

    // The marks are printed with the head angular correction off; a failure
    // before the end leaves it off until the technician writes a value.
    return RunInOrder({
        [&] { return HeadAngularStore(context, 0); },
        [&] { return TextSend(context, "Head angular adjustment\r\n"); },
        [&] { return BufferFlush(context); },
        [&] { return RasterModeSend(context, 20, 1, 16, 1); },
        [&] { return VerticalCRSend(context, 90); },
        [&] { return HeadAngularReferenceBands(context); },
        [&] { return UnitSend(context, 30); },
        [&] { return VerticalCRSend(context, 89); },
        [&] { return HeadAngularTestRows(context); },
        [&] { return UnitSend(context, 30); },
        [&] { return VerticalCRSend(context, 100); },
        [&] { return ResetSend(context); },
        // The scale under the five test marks.
        [&] { return TextSend(context, "                             NG  -3   0   3  NG"); },
        [&] { return BufferFlush(context); },
        [&] { return HeadAngularStore(context, stored); },
    });
}

// ---- First dot ----------------------------------------------------------------

namespace {

constexpr std::uint16_t kFirstDotLines = 90;
constexpr int kFirstDotMarkedLines = 29;

}  // namespace

ResultCode FirstDotPattern(AdjustContext& context) {
    // Width 2976, length 4208 in 1/360 inch.
    constexpr std::array<std::uint8_t, 8> kPaper = {0xA0, 0x0B, 0x00, 0x00, 0x70, 0x10, 0x00, 0x00};
    constexpr RasterRun kMarkedLine[] = {Lit(0xC0), Zeros(kPageWidth - 1)};
    return RunInOrder({
        [&] { return RasterModeSend(context, 10, 1, 16, 1); },
        [&] { return PaperSizeSend(context, kPaper); },
        [&] { return PageFormatSend(context, 42, 4167); },
        [&] { return StandardResolutionSend(context); },
        [&] {
            return TopLinesBlockSend(context, raster_colour::kBlack, kPageWidth, kFirstDotLines, kMarkedLine,
                                     kFirstDotMarkedLines);
        },
        [&] { return ResetFlush(context); },
        [&] { return TextSend(context, "    First dot adjustment"); },
        [&] { return LineFeedSend(context, 1); },
        [&] { return BufferFlush(context); },
        [&] { return FormFeedSend(context); },
    });
}

// ---- Top margin ---------------------------------------------------------------

ResultCode TopMarginPattern(AdjustContext& context) {
    // Width 2976, length 4209 in 1/360 inch: one more than the first dot page.
    constexpr std::array<std::uint8_t, 8> kPaper = {0xA0, 0x0B, 0x00, 0x00, 0x71, 0x10, 0x00, 0x00};
    constexpr std::uint16_t kBarWidth = 106;
    constexpr std::uint16_t kBarLines = 90;
    return RunInOrder({
        [&] { return ResetSend(context); },
        [&] { return GraphicsModeSend(context); },
        [&] { return PaperSizeSend(context, kPaper); },
        [&] { return PageFormatSend(context, 42, 4167); },
        [&] { return UnitSend(context, 10); },
        [&] { return UniDirectionSend(context, 1); },
        [&] { return DotSizeSend(context, 16); },
        [&] { return ColorModeSend(context, 1); },
        [&] { return StandardResolutionSend(context); },
        [&] {
            const RasterRun bar[] = {{kBarWidth, 0xFF}};
            return TopLinesBlockSend(context, raster_colour::kBlack, kBarWidth, kBarLines, bar, 1);
        },
        [&] { return ResetFlush(context); },
        [&] { return TextSend(context, "                                            Top Margin Adjustment"); },
        [&] { return LineFeedSend(context, 2); },
        [&] { return BufferFlush(context); },
    });
}

// ---- Print sequences ----------------------------------------------------------

namespace {

constexpr int kMediaTableHeadAngular = 2;
constexpr int kMediaTableTopMargin = 4;

}  // namespace

ResultCode HeadAngularPrintSequence(AdjustContext& context) {
    return RunInOrder({
        [&] { return RemoteTableSend(context, kMediaTableHeadAngular); },
        [&] { return HeadAngularPattern(context); },
        [&] { return FormFeedSend(context); },
    });
}

ResultCode FirstDotPrintSequence(AdjustContext& context) { return FirstDotPattern(context); }

ResultCode TopMarginPrintSequence(AdjustContext& context) {
    return RunInOrder({
        [&] { return RemoteTableSend(context, kMediaTableTopMargin); },
        [&] { return TopMarginPattern(context); },
        [&] { return FormFeedSend(context); },
    });
}

}  // namespace dazeze
