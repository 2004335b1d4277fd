/*
 * Builds the printer command jobs of the check prints and their print buttons: the head check
 * sheet, the two A4 sheets, the inspection sheet with its PW sensor markers, and a CD-R circle. It
 * also finds and sends prepared print files. Each pattern composes raster lines from runs of bytes
 * and chains commands through one JobBuilder, whose Result() gives the outcome. Larger jobs run
 * smaller patterns through Call, so the A4 and inspection sheets reuse the edge, head angular,
 * Bi-D, pitch line and staircase patterns. Patterns that change a printer setting for the print
 * (head angular, Bi-D) read the stored value first and write it back at the end.
 */
#include "print/DazezeCheckPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "link/EepromMap.h"
#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeRaster.h"
#include "print/Dazezebid.h"
#include "print/JobBuilder.h"

namespace dazeze {

namespace {

namespace colour = raster_colour;

// ---------------------------------------------------------------- EEPROM cells read here


// ---------------------------------------------------------------- captions

// Each goes out with its zero byte; the printer has always been sent these
// exact byte counts, so they are checked here.
constexpr std::string_view kDotMisalignmentTitle = "Dot mis-alignment(Horizontal)/BendLine(BK-C-LC-M-LM-Y)\r\n";
constexpr std::string_view kDotMisalignmentModes = "VSD1                      VSD2                    \r\n";
constexpr std::string_view kDotMisalignmentColours = "BK   C   LC  M   LM   Y   BK   C   LC   M   LM   Y\r\n";
constexpr std::string_view kNozzleShiftTitle = "Nozzle Column Shift\r\n";
constexpr std::string_view kNozzleShiftPairs = "    B-C          B-LC          B-M          B-LM          B-Y \r\n";
constexpr std::string_view kVariableDotTitle = "VSD2\t Variable Dot\r\n";
constexpr std::string_view kHeadAngularTitle = "Head angular adjustment\r";
constexpr std::string_view kHeadAngularValue = "Head angular value = ";
constexpr std::string_view kCurrentValueMark = " = X";
constexpr std::string_view kHeadAngularScale = "                                        X          X+3   X-3";
constexpr std::string_view kBidHeading = "VSD1            X:current value               X                 X+1 X-1";
constexpr std::string_view kBidBlackValue = " Black = ";
constexpr std::string_view kBidColorValue = " Color = ";
constexpr std::string_view kBidValueEnd = " = X\r";
constexpr std::string_view kPitchLineTitle = "Accumulated pitch line\r";
constexpr std::string_view kBetaDotTitle = "BETA(BK-C-LC-M-LM-Y) / DOT(BK-C-LC-M-LM-Y)\r\n";
constexpr std::string_view kDotSizeTitle = "DOT(BK-C-LC-M-LM-Y) VSD1(L)-VSD3(S)\r\n";
constexpr std::string_view kCounterCaption = "Waste Ink Pad counter value = ";
constexpr std::string_view kHeadIdCaption = "Head ID = ";
constexpr std::string_view kUsbIdCaption = "USB ID = ";
constexpr std::string_view kMarketCaption = "Market Destination is ";
constexpr std::string_view kCdrCaption = "CD-R print check: the circle lies about 0.5 mm outside the disc hole.\r\n";

// A caption edited to another length stops the build here until its byte count is changed with it.
static_assert(kDotMisalignmentTitle.size() + 1 == 57);
static_assert(kDotMisalignmentModes.size() + 1 == 53);
static_assert(kDotMisalignmentColours.size() + 1 == 53);
static_assert(kNozzleShiftTitle.size() + 1 == 22);
static_assert(kNozzleShiftPairs.size() + 1 == 65);
static_assert(kVariableDotTitle.size() + 1 == 21);
static_assert(kHeadAngularTitle.size() + 1 == 25);
static_assert(kHeadAngularValue.size() + 1 == 22);
static_assert(kCurrentValueMark.size() + 1 == 5);
static_assert(kHeadAngularScale.size() + 1 == 61);
static_assert(kBidHeading.size() + 1 == 72);
static_assert(kBidBlackValue.size() + 1 == 10 && kBidColorValue.size() + 1 == 10);
static_assert(kBidValueEnd.size() + 1 == 6);
static_assert(kPitchLineTitle.size() + 1 == 24);
static_assert(kBetaDotTitle.size() + 1 == 45);
static_assert(kDotSizeTitle.size() + 1 == 38);
static_assert(kCounterCaption.size() + 1 == 31);
static_assert(kHeadIdCaption.size() + 1 == 11);
static_assert(kUsbIdCaption.size() + 1 == 10);
static_assert(kMarketCaption.size() + 1 == 23);

// ---------------------------------------------------------------- composing

using Line = std::vector<RasterRun>;

// The span overload takes the constexpr run tables; the list overload takes runs written in place
// as a braced list.
void Append(Line& line, std::span<const RasterRun> more) { line.insert(line.end(), more.begin(), more.end()); }
void Append(Line& line, std::initializer_list<RasterRun> more) { line.insert(line.end(), more); }

// Equal neighbours become one run, so any line codes compactly.
Line RunsOf(std::span<const std::uint8_t> bytes) {
    Line line;
    for (const std::uint8_t b : bytes) {
        // A byte equal to the last run's value lengthens that run, so the bytes 00 00 C0 become
        // two runs, not three.
        if (!line.empty() && line.back().value == b) {
            ++line.back().count;
        } else {
            line.push_back(Literal(b));
        }
    }
    return line;
}

template <std::size_t N>
std::array<char, N> ZeroFilledField(std::string_view text) {
    // Value-initialised, so text shorter than N is padded with zero bytes.
    std::array<char, N> field{};
    // Text longer than N is cut to N bytes, and then no zero byte ends the field.
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
    return field;
}

// ---------------------------------------------------------------- head check

void DotMisalignmentBands(JobBuilder& job) {
    // Fill byte per dot mode; index p also selects dot size 16 + p further down.
    constexpr std::uint8_t kModeFill[] = {0xF0, 0x55};  // VSD1, VSD2
    // Two rows of three bands. Each band prints the six colours in both modes, side by side.
    for (int row = 0; row < 2 && job.Ok(); ++row) {
        for (int band = 0; band < 3 && job.Ok(); ++band) {
            for (int p = 0; p < 2; ++p) {
                const std::uint8_t f = kModeFill[p];
                job.ColorMode(1).DotSize(16 + p);
                for (int k = 0; k < 6; ++k) {
                    // Colour k of mode p starts at 160 × (6p + k). The first mode's colours start
                    // at 0 to 800 and the second mode's at 960 to 1760; for example p = 1, k = 2
                    // starts at 1280.
                    job.AbsoluteHorizontal(static_cast<std::uint16_t>(160 * (6 * p + k)))
                        .Raster(kPrintedColourOrder[k], 80, 90, [&](RasterBlock& block) {
                            // Each line is 80 bytes: a fill byte, 11 blank, a fill byte, 11 blank,
                            // then 56 blank (1 + 11 + 1 + 11 + 56).
                            block.Lines(90, {Literal(f), Zeros(11), Literal(f), Zeros(11), Zeros(56)});
                        });
                }
                // A step of 0 lets the second mode's blocks start on the same band as the first
                // mode's.
                job.Unit(10).VerticalCR(0);
            }
            job.Unit(10).VerticalCR(1);
        }
        // After each row of three bands the paper moves on 267 before the next row.
        job.Unit(10).VerticalCR(267);
    }
}

// The three captions go out as text first; the builder is then reset into graphics mode before any
// raster.
ResultCode DotMisalignmentPattern(AdjustContext& context) {
    JobBuilder job(context);
    job.Reset().Text(kDotMisalignmentTitle).Text(kDotMisalignmentModes).Text(kDotMisalignmentColours)
        .Reset().GraphicsMode().Unit(10).UniDirection(1).DotSize(16);
    DotMisalignmentBands(job);
    return job.Unit(30).VerticalCR(6).Reset().Flush().Result();
}

ResultCode NozzleColumnShiftPattern(AdjustContext& context) {
    // Eleven nozzle columns of small dots, ten bytes apart.
    Line nozzles;
    // Eleven columns of 10 bytes each (one fill byte and nine blank) make the 110-byte width of
    // the blocks below.
    for (int i = 0; i < 11; ++i) Append(nozzles, {Literal(0x55), Zeros(9)});
    JobBuilder job(context);
    job.Reset().Text(kNozzleShiftTitle).Text(kNozzleShiftPairs).Flush()
        .Reset().GraphicsMode().Unit(10).UniDirection(1).DotSize(18);
    // Each band holds a row of black blocks overlaid by a row of colour blocks.
    for (int band = 0; band < 3 && job.Ok(); ++band) {
        // Black in the upper half of each block, the colour in the lower half.
        for (int i = 0; i < 5; ++i) {
            // The block is 45 nozzle lines followed by 4950 zero bytes, that is 45 blank lines of
            // 110 bytes, which completes the 90 lines.
            job.Raster(colour::kBlack, 110, 90, [&](RasterBlock& block) { block.Lines(45, nozzles).Run(4950, 0); })
                .RelativeHorizontal(50);
        }
        // A step of 0 keeps the colour row on the same band, so its lower-half nozzles land under
        // the black upper half.
        job.Unit(10).VerticalCR(0);
        // Starts at index 1, so the colour blocks follow the pairs of the caption (B-C, B-LC and
        // so on), each next to a black block.
        for (std::size_t i = 1; i < kPrintedColourOrder.size(); ++i) {
            job.Raster(kPrintedColourOrder[i], 110, 90, [&](RasterBlock& block) { block.Run(4950, 0).Lines(45, nozzles); })
                .RelativeHorizontal(50);
        }
        job.Unit(10).VerticalCR(1);
    }
    // Moves 90 and then 6 in units of 30 past the last band before the reset.
    return job.Unit(30).VerticalCR(90).VerticalCR(6).Reset().Flush().Result();
}

ResultCode VariableDotPattern(AdjustContext& context) {
    JobBuilder job(context);
    job.Reset().Text(kVariableDotTitle).Flush().Reset().GraphicsMode().Unit(10).UniDirection(1).DotSize(17).ColorMode(1);
    for (int band = 0; band < 3 && job.Ok(); ++band) {
        // Three 240-byte fills make up the full 720-byte line, so each band shows the three fills
        // side by side.
        job.Raster(colour::kBlack, 720, 90,
                   [](RasterBlock& block) { block.Lines(90, {{240, 0xFF}, {240, 0xAA}, {240, 0x55}}); })
            .Unit(10).VerticalCR(1);
    }
    return job.Unit(10).VerticalCR(284).Reset().Flush().Result();
}

// ---------------------------------------------------------------- head angular

// One mark: a large dot pair of columns and their small neighbours.
constexpr RasterRun kAngularMarkPair[] = {Literal(0xFF), Literal(0x0F), Literal(0xF0), Zeros(15),
                                          Literal(0xFF), Literal(0x0F), Literal(0xF0), Zeros(15)};

// A stored head angular value that has its own base position for the test marks.
struct AngularBase {
    std::uint8_t stored;
    std::uint8_t position;
};
// A stored value not listed here gets kAngularOtherBase, 0. For example, stored 0 gives 6.
constexpr AngularBase kAngularBases[] = {{253, 3}, {0, 6}, {3, 9}};
constexpr std::uint8_t kAngularOtherBase = 0;

// The three test marks: where they sit and the blank bytes around them.
struct AngularTestMark {
    // offset is added to the base position. gapBefore and gapAfter are the blank bytes on each
    // side of the mark pair.
    int offset;
    int gapBefore;
    int gapAfter;
};
// Each mark takes gapBefore + 36 + gapAfter = 441 bytes, for example 72 + 36 + 333. With
// AngularBlock's 279-byte lead this fills the 720-byte line exactly.
constexpr AngularTestMark kAngularTestMarks[] = {{0, 72, 333}, {3, 180, 225}, {-3, 234, 171}};

// One 85-line block: its first line carries a small dot at each end so that
// the block's width shows on paper.
JobBuilder& AngularBlock(JobBuilder& job, std::span<const RasterRun> middle, int tail) {
    // The 0x40 dot plus 278 blank bytes is the same 279-byte lead as the other lines' 279 zeros.
    // The tail ends in 0x01, so `tail` must be at least 1.
    Line first = {Literal(0x40), Zeros(278)};
    Append(first, middle);
    Append(first, {Zeros(tail - 1), Literal(0x01)});
    Line other = {Zeros(279)};
    Append(other, middle);
    Append(other, {Zeros(tail)});
    // One corner line plus 84 plain lines makes the 85 lines.
    return job.Raster(colour::kBlack, 720, 85, [&](RasterBlock& block) { block.Line(first).Lines(84, other); });
}

// ---------------------------------------------------------------- Bi-D check

// Test pass l marks column kBidMarkedColumns[l] and prints with X + kBidDeltas[l].
constexpr int kBidMarkedColumns[] = {10, 14, 15};
// Pass l prints with the stored value X plus kBidDeltas[l], that is X, X+1 and X-1.
constexpr int kBidDeltas[] = {0, 1, -1};
// 18 columns of 40 bytes make one full 720-byte line.
constexpr int kBidColumns = 18;
constexpr int kBidColumnWidth = 40;

Line BidReferenceLine(std::uint8_t e) {
    Line line;
    for (int column = 0; column < kBidColumns; ++column) {
        if (std::ranges::find(kBidMarkedColumns, column) != std::end(kBidMarkedColumns)) {
            // A marked column holds three 4-byte marks at bytes 10, 18 and 26 of its 40.
            Append(line, {Zeros(10), {4, e}, Zeros(4), {4, e}, Zeros(4), {4, e}, Zeros(10)});
        } else {
            Append(line, {Zeros(kBidColumnWidth)});
        }
    }
    return line;
}

Line BidTestLine(int markedColumn, std::uint8_t g) {
    Line line;
    for (int column = 0; column < kBidColumns; ++column) {
        if (column == markedColumn) {
            // The test marks sit at bytes 14 and 22, in the two gaps between the reference marks
            // (10 + 4 + 4 + 4 + 4 + 4 + 10 = 40).
            Append(line, {Zeros(10), Zeros(4), {4, g}, Zeros(4), {4, g}, Zeros(4), Zeros(10)});
        } else {
            Append(line, {Zeros(kBidColumnWidth)});
        }
    }
    return line;
}

ResultCode BidCheckPattern(AdjustContext& context, int set, int dotMode, bool black) {
    // The cells and mark fill are those of the Bi-D panel; ECO has a Typ set only.
    const BidModeRow* cells = FindBidMode(dotMode);
    // Set 1 is the Typ set. Any other set needs the mode's cells.inPgSet.
    const bool typSet = set == 1;
    if (cells == nullptr || (!typSet && !cells->cells.inPgSet)) InternalError(context, "BidCheckPattern() error");
    // The EEPROM cell of X for this mode, set and colour.
    const std::uint8_t address = BidValueAddress(*cells, typSet, black);
    // Black prints in colour mode 1 with the black raster and factory colour 1; colour prints in
    // mode 2 with magenta and factory colour 0.
    const int colourMode = black ? 1 : 2;
    const std::uint8_t rasterColour = black ? colour::kBlack : colour::kMagenta;
    const int factoryColour = black ? 1 : 0;
    const auto kind = static_cast<BidKind>(dotMode);
    const Line reference = BidReferenceLine(cells->markFill);

    JobBuilder job(context);
    int x = 0;
    // X is read once, before any pass. It is printed under the pattern and written back at the
    // end.
    job.ReadSigned(address, x);
    for (int band = 0; band < 3 && job.Ok(); ++band) {
        // The reference pass prints in direction 1; the test passes below use direction 3.
        job.Reset().GraphicsMode().DotSize(dotMode).Unit(10).ColorMode(colourMode).UniDirection(1).Horizontal(0)
            .Raster(rasterColour, 720, 90,
                    [&](RasterBlock& block) {
                        // 1 + 11519 + 3600 + 7200 = 22320 bytes, or 31 lines of 720 starting with
                        // the corner dot. Then come 28 reference lines and 31 more lines ending in
                        // the corner dot: 90 lines in all.
                        block.Runs({Literal(0x40), Zeros(11519), Zeros(3600), Zeros(7200)})
                            .Lines(28, reference)
                            .Runs({Zeros(22319), Literal(0x01)});
                    })
            .Flush().WaitUntilReady().Flush();
        for (int l = 0; l < 3; ++l) {
            const Line test = BidTestLine(kBidMarkedColumns[l], cells->markFill);
            // With a stored X of 5, the three passes print with 5, 6 and 4.
            job.Reset().Flush().Call(FactoryBidSet, kind, typSet, factoryColour, x + kBidDeltas[l]);
            job.GraphicsMode().DotSize(dotMode).Unit(10).ColorMode(colourMode).UniDirection(3).Horizontal(0)
                .Raster(rasterColour, 720, 90,
                        [&](RasterBlock& block) {
                            // 18720 bytes is 26 lines, so each test block is 26 blank lines, 38
                            // test lines and 26 blank lines, again 90 lines.
                            block.Runs({Literal(0x40), Zeros(18719)}).Lines(38, test).Runs({Zeros(18719), Literal(0x01)});
                        })
                .Flush();
        }
        job.VerticalCR(1).Flush().WaitUntilReady().Flush();
    }
    // DecimalField4(x) prints the stored value, not one of the shifted ones.
    job.WaitUntilReady().Flush().Reset().Text(black ? kBidBlackValue : kBidColorValue).Bytes(DecimalField4(x))
        .Text(kBidValueEnd).Flush().GraphicsMode().Unit(10).VerticalCR(190).Reset().Flush();
    // The test passes left the printer at X - 1: give it back its own value.
    return job.Call(FactoryBidSet, kind, typSet, factoryColour, x).Result();
}

// ---------------------------------------------------------------- staircase

// Six colour blocks side by side, each 120 bytes further right (2 bytes of
// gap between colours), filled with `fill`.
JobBuilder& ColourStaircase(JobBuilder& job, std::uint8_t fill) {
    for (int n = 0; n < 6; ++n) {
        // n = 0 starts at 0 with width 120; n = 1 starts at 122 with width 118. Every block ends
        // at 120(n + 1), so the last one ends at 720 and its trailing zero run is 0.
        const int lead = 120 * n + (n > 0 ? 2 : 0);
        const int width = n == 0 ? 120 : 118;
        job.Raster(kPrintedColourOrder[static_cast<std::size_t>(n)], 720, 90, [&](RasterBlock& block) {
            block.Lines(90, {Zeros(lead), {width, fill}, Zeros(720 - lead - width)});
        });
        // Returns between colours keep all six blocks on one band. After the last one the caller
        // chooses the step.
        if (n < 5) job.VerticalCR(0);
    }
    return job;
}

// One full line of 0xFF, then 59 lines with 0xC0 in the first byte, then 30 blank lines: 1 + 59 +
// 30 = 90.
ResultCode EdgeLinePattern(AdjustContext& context) {
    return JobBuilder(context)
        .Unit(10).UniDirection(1).DotSize(16).ColorMode(0).VerticalLong(0)
        .Raster(colour::kBlack, 720, 90,
                [](RasterBlock& block) { block.Run(720, 0xFF).Lines(59, {Literal(0xC0), Zeros(719)}).BlankLines(30); })
        .VerticalLong(0).VerticalCR(24).VerticalCR(120).Flush()
        .Result();
}

// 89 blank lines and then one full 720-byte line, so the pitch line is drawn at the foot of the
// block, with its caption after three line feeds.
ResultCode PitchLinePattern(AdjustContext& context) {
    return JobBuilder(context)
        .Reset().GraphicsMode().Unit360().UniDirection(1).DotSize(16).ColorMode(0)
        .Raster(colour::kBlack, 720, 90, [](RasterBlock& block) { block.Lines(89, {Zeros(720)}).Run(720, 0xFF); })
        .Flush().Reset().Flush().LineFeed(3).Text(kPitchLineTitle).Flush()
        .Result();
}

ResultCode BetaDotPattern(AdjustContext& context) {
    JobBuilder job(context);
    job.Reset().Text(kBetaDotTitle).Flush().Reset().GraphicsMode().Unit(10).UniDirection(1).DotSize(16);
    // The band step is taken in units of 10; units of 30 are set again for the next step, which is
    // the 89 after the last band.
    for (int band = 0; band < 3 && job.Ok(); ++band) ColourStaircase(job, 0xFF).Unit(10).VerticalCR(1).Unit(30);
    return job.VerticalCR(89).Result();
}

ResultCode DotSizePattern(AdjustContext& context) {
    struct DotFill {
        int dotMode;
        std::uint8_t fill;
    };
    constexpr DotFill kLargeThenSmall[] = {{16, 0xFF}, {18, 0x55}};
    JobBuilder job(context);
    job.Reset().Text(kDotSizeTitle).Flush().Reset().GraphicsMode().Unit(10).UniDirection(1);
    // Large dots first, then small dots, with two bands of the staircase each.
    for (const DotFill& dots : kLargeThenSmall) {
        job.DotSize(dots.dotMode);
        for (int band = 0; band < 2 && job.Ok(); ++band) {
            // Each band moves 90 in units of 30 and then goes back to units of 10.
            ColourStaircase(job, dots.fill).Unit(30).VerticalCR(90).Unit(10);
        }
    }
    return job.VerticalCR(30).Result();
}

// ---------------------------------------------------------------- PW sensor markers

// The marker scales run from -20 to 20; a stored value beyond them would make
// a marker block longer or shorter than its header says, so it is held at the
// end of the scale.
constexpr int kMarkerLimit = 20;
// For example, 35 becomes 20 and -50 becomes -20.
int ClampMarker(int marker) { return std::clamp(marker, -kMarkerLimit, kMarkerLimit); }

// The 28 bytes of a marked line of MarkColumnPattern: one large dot whose
// place moves two dot positions per unit of the (clamped) marker.
std::array<std::uint8_t, 28> MarkColumnLine(int marker) {
    // 31 blank dot pairs, then two bits per unit of the marker from -20 on.
    std::array<std::uint8_t, 28> line{};
    // A marker of -20 gives bit 62 (byte 7), 0 gives bit 142 (byte 17) and 20 gives bit 222 (byte
    // 27, the last of 28). The clamp keeps both bits inside the line.
    const int firstBit = 2 * 31 + 4 * (ClampMarker(marker) + kMarkerLimit);
    for (const int bit : {firstBit, firstBit + 1}) {
        // Bit 0 is the top bit of byte 0, so bit 142 sets 0x02 of byte 17.
        line[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
    return line;
}

// 727 bytes matches both bar lines: 42 + 643 + 42, and 5 + 42 + 633 + 42 + 5.
constexpr std::uint16_t kBarBlockWidth = 727;
constexpr std::uint16_t kBarBlockLines = 68;
constexpr int kBarLeadingLines = 27;

// A block of 68 lines with one bar line; the blank lines around it move it by one line per marker unit.
ResultCode BarLineBlock(AdjustContext& context, int blankBefore, std::initializer_list<RasterRun> bar,
                        int blankAfter) {
    // blankBefore + 1 + blankAfter must equal 68 for the block to match its header.
    return JobBuilder(context)
        .Reset().GraphicsMode().Unit(10).ColorMode(1).DotSize(16)
        .Raster(colour::kBlack, kBarBlockWidth, kBarBlockLines,
                [&](RasterBlock& block) { block.BlankLines(blankBefore).Line(std::span(bar.begin(), bar.size())).BlankLines(blankAfter); })
        .VerticalCR(0)
        .Result();
}

// ---------------------------------------------------------------- A4 sheets

struct ModeLabel {
    int dotMode;
    std::string_view nextLabel;  // empty: none follows
};
// After a mode's black and colour blocks its nextLabel is printed as the caption of the following
// mode; the last mode has none.
constexpr ModeLabel kA4PatternModes[] = {{16, "VSD2 "}, {17, "VSD3 "}, {18, "ECO  "}, {19, ""}};
constexpr ModeLabel kA4PhotoModes[] = {{16, "VSD2 "}, {17, "VSD3 "}, {18, ""}};

// What tells the two A4 sheets apart.
struct A4Sheet {
    // The pattern sheet flushes the page setup before its first pattern; the photo sheet sends it
    // along with it.
    bool flushAfterPageSetup;
    bool headAngular;
    int feedBeforeHeading;
    int bidSet;
    std::span<const ModeLabel> modes;
    std::uint16_t feedBeforePitchLine;
};
// Pattern sheet: head angular check, no extra feed before the heading, Bi-D set 1, four modes,
// then 335 before the pitch line.
constexpr A4Sheet kA4PatternSheet = {true, true, 0, 1, kA4PatternModes, 335};
// Photo sheet: no head angular check, 8 extra line feeds, set 0 (not Typ, so each mode needs a PG
// set), three modes, then 1516.
constexpr A4Sheet kA4PhotoSheet = {false, false, 8, 0, kA4PhotoModes, 1516};

// A4 in 1/360 inch, low byte first: width 2976, length 4209.
constexpr std::array<std::uint8_t, 8> kA4PaperSize = {0xA0, 0x0B, 0x00, 0x00, 0x71, 0x10, 0x00, 0x00};

ResultCode A4Job(AdjustContext& context, const A4Sheet& sheet) {
    JobBuilder job(context);
    job.GraphicsMode().ExtUnit(1, 1, 1, 360).PaperSize(kA4PaperSize).PageFormat(42, 4167).PageLength(4125);
    // The edge line follows the page setup on both sheets.
    if (sheet.flushAfterPageSetup) job.Flush();
    job.Call(EdgeLinePattern);
    // The head angular check is printed in direction 1.
    if (sheet.headAngular) job.Call(HeadAngularCheckPattern, std::uint8_t{1});
    job.Flush();
    // The heading is preceded by feedBeforeHeading + 1 line feeds: 1 on the pattern sheet, 9 on
    // the photo sheet.
    job.Reset().LineFeed(sheet.feedBeforeHeading).LineFeed(1).Text(kBidHeading).LineFeed(1).Flush();
    for (const ModeLabel& mode : sheet.modes) {
        job.Call(BidCheckBlackPattern, sheet.bidSet, mode.dotMode)
            .Call(BidCheckColorPattern, sheet.bidSet, mode.dotMode)
            .Flush();
        if (!mode.nextLabel.empty()) job.Text(mode.nextLabel).LineFeed(1).Flush();
    }
    // The pitch line comes after feedBeforePitchLine in units of 10 and ends the page.
    return job.GraphicsMode().Unit(10).VerticalCR(sheet.feedBeforePitchLine).Call(PitchLinePattern).FormFeed().Result();
}

// ---------------------------------------------------------------- inspection sheet

struct MarketNames {
    std::uint8_t marketByte;
    // Used only when anyPosition is empty; an empty entry names nothing for that list position.
    std::array<std::string_view, 4> byListPosition;  // start-up market list
    std::string_view anyPosition;                     // when set, whatever the list says
};
constexpr MarketNames kMarketNames[] = {
    {0, {"US", "EURO", "", ""}, ""},
    {4, {"PACIFIC", "KOREA", "CHINA", "TAIWAN"}, ""},
    {6, {}, "JAPAN  "},
};
constexpr std::string_view kUnknownMarket = "unknown";

// For example, byte 4 with index 2 gives "CHINA", byte 6 gives "JAPAN  " at any index, byte 0 with
// index 2 gives an empty name, and an unlisted byte gives "unknown".
std::string_view MarketName(std::uint8_t marketByte, int destinationIndex) {
    const auto names = std::ranges::find(kMarketNames, marketByte, &MarketNames::marketByte);
    if (names == std::end(kMarketNames)) return kUnknownMarket;
    if (!names->anyPosition.empty()) return names->anyPosition;
    // An index outside 0..3 gives an empty view, which MarketField prints as 30 zero bytes.
    if (destinationIndex < 0 || destinationIndex >= static_cast<int>(names->byListPosition.size())) return {};
    return names->byListPosition[static_cast<std::size_t>(destinationIndex)];
}

struct InkLine {
    std::string_view caption;
    // A pointer to member that picks this line's amount from InkAmounts.
    std::int16_t InkAmounts::*amount;
    // When set, a line feed goes before the caption; this gives the two lines of three.
    bool startsLine;
};
// Display order; two lines of three.
constexpr InkLine kInkLines[] = {
    {"Black = ", &InkAmounts::black, false},
    {"        Cyan = ", &InkAmounts::cyan, false},
    {"              Magenta = ", &InkAmounts::magenta, false},
    {"Yellow = ", &InkAmounts::yellow, true},
    {"       Light Cyan = ", &InkAmounts::lightCyan, false},
    {"        Light Magenta = ", &InkAmounts::lightMagenta, false},
};
// The caption widths are pinned like those above, so that the columns of the printed ink lines
// stay as they are.
static_assert(kInkLines[0].caption.size() + 1 == 9 && kInkLines[1].caption.size() + 1 == 16 &&
              kInkLines[2].caption.size() + 1 == 25 && kInkLines[3].caption.size() + 1 == 10 &&
              kInkLines[4].caption.size() + 1 == 21 && kInkLines[5].caption.size() + 1 == 25);

// Raw field order, not display order. The validity check needs all six, whatever their order.
constexpr std::array<std::uint8_t, 6> kRawInkOffsets = {ink_offset::kBlack,   ink_offset::kCyan,
                                                        ink_offset::kLightCyan, ink_offset::kMagenta,
                                                        ink_offset::kLightMagenta, ink_offset::kYellow};

// The 30-byte market field, zero-filled, from the market byte (EEPROM 110)
// and the start-up market list position.
std::array<char, 30> MarketField(std::uint8_t marketByte, int destinationIndex) {
    return ZeroFilledField<30>(MarketName(marketByte, destinationIndex));
}

// The status reply's ink block is valid when every one of its six raw fields
// carries an amount; one no-amount marker (no cartridge, ink amount unknown,
// ...) makes the whole block unusable for the printed sheet.
bool InkBlockValid(const StatusRecord& record) {
    // all_of stops at the first field without an amount.
    return std::ranges::all_of(kRawInkOffsets,
                               [&record](std::size_t offset) { return CarriesInkAmount(record.RawInk(offset)); });
}

// ---------------------------------------------------------------- CD-R check file

// Geometry of our CD-R check print, in millimetres on the disc tray: the
// disc's edge touches the top-left corner of the printable area, so its
// centre lies 60 mm right and 60 mm down. The circle runs 0.5 mm outside the
// 15 mm hole.
constexpr double kDiscCentreMm = 60.0;
constexpr double kCircleDiameterMm = 16.0;
constexpr double kCircleLineMm = 0.3;
constexpr double kMmPerInch = 25.4;
// Dots of 1/360 inch across, raster lines of 1/120 inch down (the standard resolution).
constexpr double kDotsPerInch = 360.0;
constexpr double kLinesPerInch = 120.0;
// 240 dots of 1/360 inch and 80 lines of 1/120 inch are both 16.93 mm, so the block is square. It
// holds the circle's outer diameter of 16.3 mm.
constexpr int kCircleBlockWidth = 60;  // bytes: 240 dots
constexpr int kCircleBlockLines = 80;

std::vector<std::uint8_t> CircleLine(int line) {
    const double radius = kCircleDiameterMm / 2;
    const double yMm = (line + 0.5 - kCircleBlockLines / 2.0) * kMmPerInch / kLinesPerInch;
    std::vector<std::uint8_t> bytes(kCircleBlockWidth, 0);
    for (int dot = 0; dot < kCircleBlockWidth * 4; ++dot) {
        // Measured the same way across. Dot 0 lies about 8.43 mm left of the centre.
        const double xMm = (dot + 0.5 - kCircleBlockWidth * 2.0) * kMmPerInch / kDotsPerInch;
        // A dot is set when its distance from the centre lies within half the line width of the
        // radius, that is between 7.85 and 8.15 mm.
        if (std::abs(std::hypot(xMm, yMm) - radius) <= kCircleLineMm / 2) {
            // Two bits per dot and four dots per byte. Dot 0 takes the top pair (0xC0), and dot 3
            // takes 0x03.
            bytes[static_cast<std::size_t>(dot / 4)] |= static_cast<std::uint8_t>(0xC0 >> (2 * (dot % 4)));
        }
    }
    return bytes;
}

}  // namespace

// ---------------------------------------------------------------- pieces

std::uint8_t HeadAngularBasePosition(std::uint8_t storedValue) {
    const auto base = std::ranges::find(kAngularBases, storedValue, &AngularBase::stored);
    // Any stored value other than 253, 0 and 3 gives the base 0.
    return base == std::end(kAngularBases) ? kAngularOtherBase : base->position;
}

// ---------------------------------------------------------------- prepared files

DataEnvironment DataEnvironmentFromProcess() {
    // An unset variable becomes an empty string, which the absolute-path test below rejects.
    const auto value = [](const char* name) {
        const char* text = std::getenv(name);
        return std::string(text == nullptr ? "" : text);
    };
    return {value("XDG_DATA_HOME"), value("XDG_DATA_DIRS"), value("HOME")};
}

std::vector<std::filesystem::path> PreparedFileDirectories(const std::filesystem::path& workingDirectory,
                                                           const std::filesystem::path& executableDirectory,
                                                           const DataEnvironment& environment) {
    std::vector<std::filesystem::path> directories;
    const auto add = [&](const std::filesystem::path& directory) {
        if (!directory.empty()) directories.push_back(directory);
    };
    // Only paths starting with '/' count. Relative entries are ignored, as the XDG base directory
    // specification requires.
    const auto absolute = [](std::string_view text) { return !text.empty() && text.front() == '/'; };
    // The search order is the order of the list: working directory first, then the executable's
    // directory.
    add(workingDirectory);
    add(executableDirectory);
    // The installation this executable came with goes before any other, so
    // that a second installation of another release does not lend it its file.
    if (!executableDirectory.empty()) add(executableDirectory.parent_path() / "share" / "dazeze");
    // XDG_DATA_HOME wins; HOME is used only when XDG_DATA_HOME is unset or relative.
    if (absolute(environment.xdgDataHome)) {
        add(std::filesystem::path(environment.xdgDataHome) / "dazeze");
    } else if (absolute(environment.home)) {
        add(std::filesystem::path(environment.home) / ".local" / "share" / "dazeze");
    }
    std::string_view dataDirs = environment.xdgDataDirs;
    // An unset or empty XDG_DATA_DIRS means the specification's default list.
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    while (!dataDirs.empty()) {
        // Entries are split on ':'. Empty entries from "::" fail the absolute test, so
        // "rel:/opt/share" adds only /opt/share/dazeze.
        const std::size_t colon = dataDirs.find(':');
        const std::string_view entry = dataDirs.substr(0, colon);
        if (absolute(entry)) add(std::filesystem::path(entry) / "dazeze");
        // The last entry has no colon after it.
        if (colon == std::string_view::npos) break;
        dataDirs.remove_prefix(colon + 1);
    }
    // A directory can appear twice; the first match wins anyway.
    return directories;
}

std::optional<std::filesystem::path> FindPreparedFile(std::string_view name,
                                                      const std::vector<std::filesystem::path>& directories) {
    for (const auto& directory : directories) {
        if (directory.empty()) continue;
        // The error_code overload makes an unreadable or missing directory a miss instead of an
        // exception.
        std::error_code ignored;
        const auto candidate = directory / name;
        // is_regular_file follows symbolic links, so a link to a regular file is found too.
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindPreparedFile(std::string_view name,
                                                      const std::filesystem::path& workingDirectory,
                                                      const std::filesystem::path& executableDirectory) {
    // Searches only these two directories, with none of the data directories.
    return FindPreparedFile(name, std::vector<std::filesystem::path>{workingDirectory, executableDirectory});
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    // Linux's link to the running executable. On error the empty path is returned, and add() skips
    // it.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::optional<std::filesystem::path> FindPreparedFile(std::string_view name) {
    std::error_code error;
    auto workingDirectory = std::filesystem::current_path(error);
    // An unreadable working directory becomes empty, so the search leaves it out.
    if (error) workingDirectory.clear();
    return FindPreparedFile(name,
                            PreparedFileDirectories(workingDirectory, ExecutableDirectory(), DataEnvironmentFromProcess()));
}

namespace {

// The most a piece of a prepared file may be; the work buffer has room to spare.
constexpr std::size_t kPrnPiece = 1000;
constexpr std::size_t kPrnWorkBuffer = 1024;

}  // namespace

ResultCode PrnFileSend(AdjustContext& context, const std::filesystem::path& file) {
    std::error_code ignored;
    // Rejected before opening, so a directory is reported as a file that cannot be opened.
    if (std::filesystem::is_directory(file, ignored)) return result::kFileOpen;
    std::ifstream in(file, std::ios::binary);
    if (!in) return result::kFileOpen;
    std::array<std::uint8_t, kPrnWorkBuffer> piece{};
    for (;;) {
        // At most kPrnPiece bytes per read, within the larger work buffer.
        in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(kPrnPiece));
        const auto got = static_cast<std::size_t>(in.gcount());
        // Zero bytes read means the end. An empty file sends nothing and returns success.
        if (got == 0) break;
        // A busy printer is given time; one out of paper is prompted for
        // paper first, once per refusal.
        const ResultCode sent =
            SendUntilAccepted(context, piece.data(), static_cast<std::uint32_t>(got), WhileRefused::RepaintAndWait);
        // A failed piece ends the send; the pieces before it have already gone to the printer.
        if (sent != result::kSuccess) return sent;
        // A short piece is the last one. A file of exactly 2000 bytes sends two full pieces and
        // then stops on the read of zero.
        if (got != kPrnPiece) break;
    }
    return result::kSuccess;
}

ResultCode CdrCheckFileCompose(AdjustContext& context) {
    // Both moves count in 1/360 inch; they reach the block's top-left corner.
    const auto centre = static_cast<int>(std::lround(kDiscCentreMm / kMmPerInch * kDotsPerInch));
    // 850 - 40 × 3 = 730, so the block's 80 lines are centred on the disc centre.
    const auto top = static_cast<std::uint16_t>(centre - kCircleBlockLines / 2 * 3);  // a raster line is 3 units
    // 850 - 120 = 730: half of the 240 dots lies left of the centre.
    const auto left = static_cast<std::uint16_t>(centre - kCircleBlockWidth * 2);     // half the block's dots
    return JobBuilder(context)
        .Reset().Text(kCdrCaption).Reset().GraphicsMode().Unit(10).UniDirection(1).DotSize(16).ColorMode(1)
        .VerticalLong(top).AbsoluteHorizontal(left)
        .Raster(colour::kBlack, kCircleBlockWidth, kCircleBlockLines,
                [](RasterBlock& block) {
                    // Each computed line is compressed into runs by RunsOf. The loop stops once
                    // the block reports a failure.
                    for (int line = 0; line < kCircleBlockLines && block.Ok(); ++line) block.Line(RunsOf(CircleLine(line)));
                })
        .FormFeed()
        .Result();
}

// ---------------------------------------------------------------- patterns

ResultCode HeadAngularCheckPattern(AdjustContext& context, std::uint8_t direction) {
    JobBuilder job(context);
    std::uint8_t stored = 0;
    job.ReadByte(eeprom::kHeadAngular, stored);
    // The base position used for the three test marks.
    const std::uint8_t base = HeadAngularBasePosition(stored);

    // The pattern starts after a vertical move of 80.
    job.GraphicsMode().UniDirection(direction).ColorMode(1).DotSize(16).Unit(10).VerticalLong(80);
    // The reference middle is 72 + 36 + 72 + 36 + 18 + 36 = 270 bytes; with the 279 lead and the
    // 171 tail it fills 720.
    Line reference = {Zeros(72)};
    Append(reference, kAngularMarkPair);
    Append(reference, {Zeros(72)});
    Append(reference, kAngularMarkPair);
    Append(reference, {Zeros(18)});
    Append(reference, kAngularMarkPair);
    for (int band = 0; band < 3 && job.Ok(); ++band) {
        // Each reference band starts at 6 in units of 1/2880 inch, the start the test marks are
        // shifted against.
        job.VerticalLong(0).Unit2880().Horizontal(6).Flush();
        AngularBlock(job, reference, 171).Unit(10).VerticalCR(1);
    }

    // The direction, colour mode, dot size and unit are set again before the test bands, after a
    // vertical move of 252.
    job.VerticalCR(0).Flush().UniDirection(direction).ColorMode(1).DotSize(16).Unit(10).VerticalLong(252).Flush();
    for (int band = 0; band < 3 && job.Ok(); ++band) {
        // The marks print at X, X+3 and X-3, in the order of the scale caption.
        for (const AngularTestMark& mark : kAngularTestMarks) {
            Line middle = {Zeros(mark.gapBefore)};
            Append(middle, kAngularMarkPair);
            // Only the low byte of the position goes out: base 0 puts X-3 at 253.
            const auto position = static_cast<std::uint8_t>(base + mark.offset);
            // The carriage goes back to 0 in units of 10 before the fine move to the mark's
            // position.
            job.Unit(10).VerticalCR(0).Horizontal(0).Unit2880().Flush().Horizontal(position).Flush();
            AngularBlock(job, middle, mark.gapAfter);
        }
        job.Unit(10).VerticalCR(1);
    }

    return job.Flush().Reset().Flush().Text(kHeadAngularTitle).LineFeed(1).Flush().Text(kHeadAngularValue).Flush()
        // The printer prints its stored head angular value here.
        .Call(FactoryCommand40, eeprom::kHeadAngular, std::uint8_t{2})
        .Text(kCurrentValueMark).LineFeed(4).Text(kHeadAngularScale).LineFeed(1).Flush()
        .GraphicsMode().Unit(10).VerticalCR(312).Flush()
        .Result();
}

ResultCode BidCheckBlackPattern(AdjustContext& context, int set, int dotMode) {
    return BidCheckPattern(context, set, dotMode, true);
}

ResultCode BidCheckColorPattern(AdjustContext& context, int set, int dotMode) {
    return BidCheckPattern(context, set, dotMode, false);
}

ResultCode BarLinePattern(AdjustContext& context, int marker) {
    // A marker of 0 gives 47 blank lines, the bar and 20 blank lines; a marker of 20 gives 67, the
    // bar and 0.
    const int v = ClampMarker(marker);
    // 42 + 643 + 42 = 727 bytes: a bar at each end of the line.
    return BarLineBlock(context, kBarLeadingLines + (v + kMarkerLimit), {{42, 0xFF}, Zeros(643), {42, 0xFF}},
                        kMarkerLimit - v);
}

ResultCode BarLineMirrorPattern(AdjustContext& context, int marker) {
    // Mirrored, so a higher marker moves the bar up instead of down.
    const int v = ClampMarker(marker);
    // The bars are inset by 5 bytes at each end, still 727 bytes in all.
    return BarLineBlock(context, kBarLeadingLines + (kMarkerLimit - v),
                        {Zeros(5), {42, 0xFF}, Zeros(633), {42, 0xFF}, Zeros(5)}, v + kMarkerLimit);
}

ResultCode MarkColumnPattern(AdjustContext& context, int marker) {
    // Computed once; the same 28 bytes go out on each of the 50 marked lines.
    const auto marked = MarkColumnLine(marker);
    return JobBuilder(context)
        .GraphicsMode().Unit(10).ColorMode(1).DotSize(16)
        .Raster(colour::kBlack, 28, 90,
                [&](RasterBlock& block) {
                    // 40 blank lines above the 50 marked lines make the 90-line block.
                    block.Lines(40, {Zeros(28)});
                    // Every byte of a marked line goes out as a literal record.
                    for (int line = 0; line < 50; ++line) block.Literals(marked);
                })
        .VerticalCR(0).Reset()
        .Result();
}

// ---------------------------------------------------------------- jobs

ResultCode HeadCheckJob(AdjustContext& context) {
    // The three head check patterns share one page, ended by a single form feed.
    return JobBuilder(context)
        .Call(DotMisalignmentPattern).Call(NozzleColumnShiftPattern).Call(VariableDotPattern).FormFeed().Flush()
        .Result();
}

ResultCode A4PatternJob(AdjustContext& context) { return A4Job(context, kA4PatternSheet); }

ResultCode A4PhotoJob(AdjustContext& context) { return A4Job(context, kA4PhotoSheet); }

ResultCode G0SCheckJob(AdjustContext& context) {
    JobBuilder job(context);
    // The four PW sensor offsets are read before any printing; the bottom one is used only at the
    // end of the sheet.
    int top = 0, left = 0, right = 0, bottom = 0;
    // The markers sit at the stored steps, read as the PW sensor panel reads them.
    job.Call(PwSensorOffsetRead, eeprom::kPwSensorTop, top)
        .Call(PwSensorOffsetRead, eeprom::kPwSensorLeft, left)
        .Call(PwSensorOffsetRead, eeprom::kPwSensorRight, right)
        .Call(PwSensorOffsetRead, eeprom::kPwSensorBottom, bottom);
    job.Reset().Call(RemoteTableSend, 2).LineFeed(1).Flush();

    // PW sensor markers: top bar, right and left columns (the bottom bar comes last).
    job.Call(FactoryCommandCD, 20, 279).Call(FactoryCommandF1, 1, 2880, 50, 1).Flush()
        .Call(FactoryCommandF1, 0, 2880, 775, 0).Flush();
    // The top marker bar, printed out before the column markers are placed.
    job.Call(BarLinePattern, top).Flush().WaitUntilReady();
    // The right marker column, at the positions given to the factory commands.
    job.Reset().Call(FactoryCommandCD, 1, 1650).Flush().Call(FactoryCommandCD, 20, 1750).Flush()
        .Call(FactoryCommandF2, 1, 1).Call(MarkColumnPattern, right).VerticalCR(0).Flush().WaitUntilReady();
    // The left marker column, followed by a move of 360 before the dot patterns.
    job.Reset().Call(FactoryCommandCD, 1, 250).Reset().Call(FactoryCommandCD, 20, 170).Flush()
        .Call(FactoryCommandF2, 0, 1).Call(MarkColumnPattern, left).VerticalCR(0).Flush().WaitUntilReady()
        .VerticalCR(360).Flush();
    job.Call(BetaDotPattern).Call(DotSizePattern).Reset().Flush();

    std::string counter, headId, usbId;
    std::uint8_t market = 0;
    job.Call([&counter](AdjustContext& c) { return WasteInkCounterRead(c, counter); })
        .Call(HeadIdRead, headId)
        .Call(UsbIdRead, usbId)
        .ReadByte(eeprom::kModelByte, market);
    // Each value goes out as a zero-filled field of fixed width: 5, 15 and 18 bytes, and 30 for
    // the market.
    job.Text(kCounterCaption).Bytes(ZeroFilledField<5>(counter)).LineFeed(2)
        .Text(kHeadIdCaption).Bytes(ZeroFilledField<15>(headId)).LineFeed(2)
        .Text(kUsbIdCaption).Bytes(ZeroFilledField<18>(usbId)).LineFeed(2)
        .Text(kMarketCaption).Bytes(MarketField(market, context.selection.destinationIndex)).LineFeed(2);

    job.Call(StatusInquire);
    // When the inquiry fails or any ink field has no amount, the ink lines are left out.
    if (job.Ok() && InkBlockValid(context.statusRecord)) {
        for (const InkLine& ink : kInkLines) {
            if (ink.startsLine) job.LineFeed(1);
            // A span of length 1 sends only the percent byte, without the zero byte of the
            // literal.
            job.Text(ink.caption).ValueField(context.inkAmounts.*ink.amount).Bytes(std::span("%", 1));
        }
    }

    // The bottom marker bar comes last, after the identifiers and ink lines, and the sheet ends
    // with a form feed.
    return job.LineFeed(1).Flush().Reset().Call(FactoryCommandCD, 1, 279).Flush()
        .Call(FactoryCommandF1, 0, 10000, 208, 1).Flush()
        .Call(BarLineMirrorPattern, bottom).Flush().Reset().Flush().FormFeed()
        .Result();
}

ResultCode CdrPrintJob(AdjustContext& context) {
    const auto file = FindPreparedFile(kCdrPrintFile);
    // No prepared file in any searched directory is reported as a file that cannot be opened.
    if (!file) return result::kFileOpen;
    return PrnFileSend(context, *file);
}

// ---------------------------------------------------------------- print buttons

namespace {

constexpr int kA4MediaTable = 5;
constexpr int kA4PhotoMediaTable = 6;

}  // namespace

ResultCode A4PrintButtonJob(AdjustContext& context) {
    // The media table is flushed before the sheet's own page setup.
    return JobBuilder(context).Call(RemoteTableSend, kA4MediaTable).Flush().Call(A4PatternJob).Result();
}

ResultCode A4PhotoPrintButtonJob(AdjustContext& context) {
    return JobBuilder(context).Call(RemoteTableSend, kA4PhotoMediaTable).Flush().Call(A4PhotoJob).Result();
}

ResultCode NozzleCheckPrintButtonJob(AdjustContext& context) {
    // The nozzle check and firmware version prints get a form feed here; the CD-R job does not.
    return JobBuilder(context).Call(NozzleCheckPrint).FormFeed().Result();
}

ResultCode FirmwareVersionPrintButtonJob(AdjustContext& context) {
    return JobBuilder(context).Call(FirmwareVersionPrint).FormFeed().Result();
}

}  // namespace dazeze
