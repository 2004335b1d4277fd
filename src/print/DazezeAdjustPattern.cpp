#include "print/DazezeAdjustPattern.h"

#include <array>
#include <vector>

#include "link/AdjustContext.h"
#include "link/CommandBuffer.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeRaster.h"
#include "print/JobBuilder.h"

namespace dazeze {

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
    return JobBuilder(context).LineFeed(lineFeeds).Flush().Result();
}

// ---- Head angular -------------------------------------------------------------

namespace {

constexpr std::uint16_t kPageWidth = 720;  // bytes of one full raster line (2880 dots)
constexpr std::uint16_t kHeadAngularLines = 90;

// One head angular mark: four large dots, a two-dot step across the next byte
// boundary, then blank up to the next mark.
constexpr RasterRun kHeadAngularMark[] = {Literal(0xFF), Literal(0x0F), Literal(0xF0), Zeros(33)};
constexpr int kHeadAngularMarkWidth = 36;
constexpr int kHeadAngularMarks = 5;
constexpr int kHeadAngularLead = 270;  // blank before the first reference mark
constexpr int kHeadAngularBands = 3;
constexpr int kHeadAngularTestRows = 3;

// The block's first line carries a small dot at each corner so that the
// printed block shows its full width.
void AddLead(std::vector<RasterRun>& line, int blank, bool corner) {
    if (corner) {
        line.push_back(Literal(0x40));
        line.push_back(Zeros(blank - 1));
    } else {
        line.push_back(Zeros(blank));
    }
}

void AddTail(std::vector<RasterRun>& line, int blank, bool corner) {
    if (corner) {
        line.push_back(Zeros(blank - 1));
        line.push_back(Literal(0x01));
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

JobBuilder& HeadAngularBlock(JobBuilder& job, int lead, int marks) {
    const std::vector<RasterRun> first = HeadAngularLine(lead, marks, true);
    const std::vector<RasterRun> other = HeadAngularLine(lead, marks, false);
    return job.Raster(raster_colour::kBlack, kPageWidth, kHeadAngularLines,
                      [&](RasterBlock& block) { block.Line(first).Lines(kHeadAngularLines - 1, other); });
}

// Sets the head angular value in the printer and stores it.
JobBuilder& HeadAngularStore(JobBuilder& job, std::uint8_t value) {
    return job.Call(FactoryHeadAngularSet, value)
        .Call(FactoryEepromWrite, eeprom::kHeadAngular, value)
        .Call(FactoryStoreSettings);
}

JobBuilder& HeadAngularReferenceBands(JobBuilder& job) {
    for (int band = 0; band < kHeadAngularBands && job.Ok(); ++band) {
        job.Unit2880().Horizontal(6);
        HeadAngularBlock(job, kHeadAngularLead, kHeadAngularMarks).Unit(10).VerticalCR(1);
    }
    return job;
}

// Test mark m sits under reference mark m, started 3m units of 1/2880 inch
// further left than the reference's start of 6: offsets -6, -3, 0, 3, 6.
JobBuilder& HeadAngularTestRows(JobBuilder& job) {
    for (int row = 0; row < kHeadAngularTestRows && job.Ok(); ++row) {
        for (int m = 0; m < kHeadAngularMarks; ++m) {
            job.Unit2880().Horizontal(static_cast<std::uint8_t>(3 * m));
            HeadAngularBlock(job, kHeadAngularLead + kHeadAngularMarkWidth * m, 1).Unit(10).VerticalCR(0);
        }
        job.Unit(10).VerticalCR(1);
    }
    return job;
}

}  // namespace

ResultCode HeadAngularPattern(AdjustContext& context) {
    JobBuilder job(context);
    std::uint8_t stored = 0;
    job.ReadByte(eeprom::kHeadAngular, stored);

    // The marks are printed with the head angular correction off; a failure
    // before the end leaves it off until the technician writes a value.
    HeadAngularStore(job, 0).Text("Head angular adjustment\r\n").Flush().RasterMode(20, 1, 16, 1).VerticalCR(90);
    HeadAngularReferenceBands(job).Unit(30).VerticalCR(89);
    HeadAngularTestRows(job).Unit(30).VerticalCR(100).Reset()
        // The scale under the five test marks.
        .Text("                             NG  -3   0   3  NG")
        .Flush();
    return HeadAngularStore(job, stored).Result();
}

// ---- First dot ----------------------------------------------------------------

namespace {

constexpr std::uint16_t kFirstDotLines = 90;
constexpr int kFirstDotMarkedLines = 29;

}  // namespace

ResultCode FirstDotPattern(AdjustContext& context) {
    // Width 2976, length 4208 in 1/360 inch.
    constexpr std::array<std::uint8_t, 8> kPaper = {0xA0, 0x0B, 0x00, 0x00, 0x70, 0x10, 0x00, 0x00};
    return JobBuilder(context)
        .RasterMode(10, 1, 16, 1).PaperSize(kPaper).PageFormat(42, 4167)
        .Raster(raster_colour::kBlack, kPageWidth, kFirstDotLines,
                [](RasterBlock& block) {
                    block.Lines(kFirstDotMarkedLines, {Literal(0xC0), Zeros(kPageWidth - 1)})
                        .BlankLines(kFirstDotLines - kFirstDotMarkedLines);
                })
        .ResetFlush().Text("    First dot adjustment").LineFeed(1).Flush().FormFeed()
        .Result();
}

// ---- Top margin ---------------------------------------------------------------

ResultCode TopMarginPattern(AdjustContext& context) {
    // Width 2976, length 4209 in 1/360 inch: one more than the first dot page.
    constexpr std::array<std::uint8_t, 8> kPaper = {0xA0, 0x0B, 0x00, 0x00, 0x71, 0x10, 0x00, 0x00};
    constexpr std::uint16_t kBarWidth = 106;
    constexpr std::uint16_t kBarLines = 90;
    return JobBuilder(context)
        .Reset().GraphicsMode().PaperSize(kPaper).PageFormat(42, 4167)
        .Unit(10).UniDirection(1).DotSize(16).ColorMode(1)
        .Raster(raster_colour::kBlack, kBarWidth, kBarLines,
                [](RasterBlock& block) { block.Line({{kBarWidth, 0xFF}}).BlankLines(kBarLines - 1); })
        .ResetFlush().Text("                                            Top Margin Adjustment").LineFeed(2).Flush()
        .Result();
}

// ---- Print buttons ------------------------------------------------------------

namespace {

constexpr int kMediaTableHeadAngular = 2;
constexpr int kMediaTableTopMargin = 4;

}  // namespace

ResultCode HeadAngularPrintButtonJob(AdjustContext& context) {
    return JobBuilder(context)
        .Call(RemoteTableSend, kMediaTableHeadAngular).Call(HeadAngularPattern).FormFeed()
        .Result();
}

ResultCode TopMarginPrintButtonJob(AdjustContext& context) {
    return JobBuilder(context)
        .Call(RemoteTableSend, kMediaTableTopMargin).Call(TopMarginPattern).FormFeed()
        .Result();
}

Outcome PaperFeedButtonClick(AdjustContext& context, std::string_view button) {
    const std::optional<int> lineFeeds = PaperFeedLineFeeds(button);
    if (!lineFeeds) InternalError(context, "PaperFeedButtonClick() error");
    return RunPaperFeedHandler(context, [n = *lineFeeds](AdjustContext& c) { return AdjustPaperFeed(c, n); });
}

}  // namespace dazeze
