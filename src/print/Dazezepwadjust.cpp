/*
 * Builds the PW sensor adjustment job and its raster pieces. PwSensorPatternJob first makes one
 * label line per step. It then clears the stored sensor values and prints a first staircase with a
 * scale from -10 to 10. Next come rows of step marks, each printed twice under two settings of
 * FactoryCommandCD and FactoryCommandF2, with big digit labels drawn from glyph cells beside them.
 * A second staircase with the scale reversed closes the job. Each piece is chained on one
 * JobBuilder and added with Call, and the row loop stops once the job is no longer Ok.
 */
#include "print/Dazezepwadjust.h"

#include <span>
#include <vector>

#include "link/AdjustContext.h"
#include "link/EepromMap.h"
#include "link/DazezeFactory.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeRaster.h"
#include "print/JobBuilder.h"

namespace dazeze {

namespace {

// ---- Stored values ------------------------------------------------------------

// The order in which the job clears them.
constexpr std::uint8_t kClearedAddresses[] = {
    eeprom::kPwSensorRight.first,  eeprom::kPwSensorTop.first,  eeprom::kPwSensorLeft.first,
    eeprom::kPwSensorBottom.first, eeprom::kPwSensorRight.second, eeprom::kPwSensorTop.second,
    eeprom::kPwSensorLeft.second,  eeprom::kPwSensorBottom.second};

// ---- Big digits ---------------------------------------------------------------

// Each glyph row is one cell of nine raster bytes per character.
enum CellKind : std::uint8_t { kBlankCell, kBarCell, kBothSidesCell, kLeftSideCell, kRightSideCell };
// Every cell's runs add up to this width: a bar is 6 + 3 bytes, and a side cell is 1 + 4 + 1 + 3
// bytes.
constexpr int kCellWidth = 9;
// Only the first count runs are emitted; the rest of the array is unused padding.
struct Cell {
    std::array<RasterRun, 4> runs;
    std::size_t count;
};
// Indexed by CellKind, so the rows must stay in the enum's order.
constexpr Cell kCells[] = {
    {{Zeros(9)}, 1},
    {{RasterRun{6, 0xFF}, Zeros(3)}, 2},
    {{Literal(0xFF), Zeros(4), Literal(0xFF), Zeros(3)}, 4},
    {{Literal(0xFF), Zeros(4), Literal(0x00), Zeros(3)}, 4},
    {{Literal(0x00), Zeros(4), Literal(0xFF), Zeros(3)}, 4},
};

// The five rows of the glyph, top to bottom.
struct Glyph {
    char character;
    std::array<CellKind, 5> rows;
};
// Only digits and the minus sign have glyphs.
constexpr Glyph kGlyphs[] = {
    {'0', {kBarCell, kBothSidesCell, kBothSidesCell, kBothSidesCell, kBarCell}},
    {'1', {kRightSideCell, kRightSideCell, kRightSideCell, kRightSideCell, kRightSideCell}},
    {'2', {kBarCell, kRightSideCell, kBarCell, kLeftSideCell, kBarCell}},
    {'3', {kBarCell, kRightSideCell, kBarCell, kRightSideCell, kBarCell}},
    {'4', {kBothSidesCell, kBothSidesCell, kBarCell, kRightSideCell, kRightSideCell}},
    {'5', {kBarCell, kLeftSideCell, kBarCell, kRightSideCell, kBarCell}},
    {'6', {kBarCell, kLeftSideCell, kBarCell, kBothSidesCell, kBarCell}},
    {'7', {kBarCell, kRightSideCell, kRightSideCell, kRightSideCell, kRightSideCell}},
    {'8', {kBarCell, kBothSidesCell, kBarCell, kBothSidesCell, kBarCell}},
    {'9', {kBarCell, kBothSidesCell, kBarCell, kRightSideCell, kBarCell}},
    {'-', {kBlankCell, kBlankCell, kBarCell, kBlankCell, kBlankCell}},
};

// Spaces and every character without a glyph are drawn blank.
CellKind GlyphCell(char character, int row) {
    // Linear search; the first glyph with a matching character wins.
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character) return glyph.rows[static_cast<std::size_t>(row)];
    }
    return kBlankCell;
}

// The 22 raster lines of one label line: which glyph row (or blank) and how
// many times it is repeated.
constexpr int kBlankRow = -1;
// A glyph row, or kBlankRow for blank lines, repeated over a number of raster lines.
struct BigDigitBand {
    int glyphRow;
    int lines;
};
// Rows 1 and 3 are the vertical strokes, so they take five lines each while the bars take one: 4 +
// 1 + 5 + 1 + 5 + 1 + 5 = 22.
constexpr BigDigitBand kBigDigitBands[] = {
    {kBlankRow, 4}, {0, 1}, {1, 5}, {2, 1}, {3, 5}, {4, 1}, {kBlankRow, 5},
};
constexpr int kBigDigitLinesPerLabel = 22;
// Four labels are stacked in one block: 88 lines.
constexpr std::uint16_t kBigDigitLines = 4 * kBigDigitLinesPerLabel;

// The line is characters × 9 bytes wide. Text shorter than characters is padded with blank cells,
// and longer text is cut off.
std::vector<RasterRun> BigDigitLine(std::string_view text, std::size_t characters, int glyphRow) {
    std::vector<RasterRun> line;
    for (std::size_t i = 0; i < characters; ++i) {
        const char character = i < text.size() ? text[i] : ' ';
        // A blank band uses the blank cell whatever the character is.
        const Cell& cell = kCells[glyphRow == kBlankRow ? kBlankCell : GlyphCell(character, glyphRow)];
        line.insert(line.end(), cell.runs.begin(), cell.runs.begin() + static_cast<std::ptrdiff_t>(cell.count));
    }
    return line;
}

// ---- Step marks ---------------------------------------------------------------

constexpr std::uint16_t kStepWidth = 29;  // bytes, 116 dots
// One blank line, four steps of 21 mark lines plus one blank, then one final blank line.
constexpr std::uint16_t kStepLines = 90;
constexpr int kStepsPerColumn = 4;
constexpr int kStepMarkLines = 21;
constexpr int kStepFirstDot = 55;  // blank dots before the mark of step 0
static_assert(1 + kStepsPerColumn * (kStepMarkLines + 1) + 1 == kStepLines);

// Two large dots at dot position 55 + 2 x step; a mark that would fall outside
// the line is left out rather than widening it.
std::array<std::uint8_t, kStepWidth> StepMarkRow(int step) {
    // With two bits per dot, both bits of two dots are set. Step 0 sets bits 110 to 113, so byte
    // 13 becomes 0x03 and byte 14 becomes 0xC0. Step 4 moves the pair to bytes 15 and 16.
    std::array<std::uint8_t, kStepWidth> row{};
    constexpr int kBitsPerDot = 2;
    constexpr int kMarkBits = 4;
    const int firstBit = kBitsPerDot * (kStepFirstDot + 2 * step);
    for (int bit = firstBit; bit < firstBit + kMarkBits; ++bit) {
        // Bits left of the line (steps below -27) or past bit 231 are dropped.
        if (bit < 0 || bit >= 8 * kStepWidth) continue;
        row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
    return row;
}

// ---- Staircase ----------------------------------------------------------------

constexpr std::uint16_t kStaircaseWidth = 720;
// 37 blank lines above 21 bar lines.
constexpr std::uint16_t kStaircaseLines = 58;
constexpr int kStaircaseBlankLines = 37;
constexpr int kStaircaseSteps = 21;
// Line i starts its 32-byte bar 34 × i bytes in. At i = 20 the lead is 680 and rest comes out
// exactly 0, so more steps would make rest negative.
constexpr int kStaircaseStep = 34;  // bytes the bar moves right per line
constexpr int kStaircaseBar = 32;
constexpr int kStaircaseRightMargin = 6;
static_assert(kStaircaseBlankLines + kStaircaseSteps == kStaircaseLines);

// The two staircases differ only in colour mode, dot size and where the flushes fall.
struct StaircaseSetup {
    bool flushAfterGraphicsMode;
    int colorMode;
    std::uint8_t dotSize;
    bool flushAfterSetup;
    bool flushAtEnd;
};
constexpr StaircaseSetup kFirstStaircase = {true, 0, 17, false, true};
constexpr StaircaseSetup kSecondStaircase = {false, 1, 16, true, false};

// Each line adds up to 720 bytes: lead + 34 + rest + 6 margin bytes.
JobBuilder& StaircaseBlock(JobBuilder& job) {
    return job.Raster(raster_colour::kBlack, kStaircaseWidth, kStaircaseLines, [](RasterBlock& block) {
        block.BlankLines(kStaircaseBlankLines);
        // Stops adding lines once the block reports a failure.
        for (int i = 0; i < kStaircaseSteps && block.Ok(); ++i) {
            const int lead = kStaircaseStep * i;
            const int rest = kStaircaseWidth - kStaircaseRightMargin - lead - kStaircaseBar - 2;
            block.Line({Zeros(lead), Literal(0x00), {kStaircaseBar, 0xFF}, Literal(0x00), Zeros(rest),
                        Zeros(kStaircaseRightMargin)});
        }
    });
}

// ---- The job ------------------------------------------------------------------

// A factory command followed by a flush of whatever the buffer holds.
JobBuilder& CommandCDFlush(JobBuilder& job, std::uint8_t code, std::uint16_t value) {
    // The flush comes after the factory command, so the command goes out on its own before
    // anything that follows.
    return job.Call(FactoryCommandCD, code, value).Flush();
}

// All eight values are written as zero in table order, then FactoryStoreSettings is called after
// the last write.
JobBuilder& ClearStoredValues(JobBuilder& job) {
    for (const std::uint8_t address : kClearedAddresses) job.Call(FactoryEepromWrite, address, std::uint8_t{0});
    return job.Call(FactoryStoreSettings);
}

// The step number right-aligned in the first three characters and again at
// the end of a 76-character line.
std::string PwSensorLabelLine(int step) {
    // For step 5 this gives "  5", then spaces up to kPwSensorLabelLength minus one, then "5". The
    // step -10 gets no head padding.
    const std::string number = std::to_string(step);
    constexpr std::size_t kHeadWidth = 3;
    std::string line = number.size() < kHeadWidth ? std::string(kHeadWidth - number.size(), ' ') + number : number;
    // When the head and tail would already reach the length, no spaces are added.
    if (line.size() + number.size() < kPwSensorLabelLength) {
        line.append(kPwSensorLabelLength - line.size() - number.size(), ' ');
    }
    return line + number;
}

// One row of the pattern: the step marks printed twice under two sensor
// settings, then the big step numbers beside them.
JobBuilder& PatternRow(JobBuilder& job, int firstStep, const std::vector<std::string>& labels) {
    // labels is indexed from firstStep, so firstStep + 3 must be a valid index.
    const auto label = [&](int offset) -> std::string_view {
        return labels[static_cast<std::size_t>(firstStep + offset)];
    };
    // The first print of the four steps.
    CommandCDFlush(CommandCDFlush(job.ResetFlush(), 1, 1650), 20, 1750)
        .Call(FactoryCommandF2, 1, 1)
        .Call(PwSensorStepPattern, firstStep)
        .Flush();
    // The same steps again under the other sensor values.
    CommandCDFlush(CommandCDFlush(job.ResetFlush(), 1, 250), 20, 170)
        .Call(FactoryCommandF2, 0, 1)
        .Call(PwSensorStepPattern, firstStep)
        .Flush();
    // The labels name the steps as the technician enters them, 8 below the
    // mark positions.
    const std::array<std::string_view, 4> lines = {label(0), label(1), label(2), label(3)};
    // The labels go out in cyan, then the paper moves 88 in unit 30.
    return job.Call(BigDigitLabels, lines, raster_colour::kCyan).Unit(30).VerticalCR(88).Flush();
}

// firstStep takes 0, 4, … 24: seven rows covering steps 0 to 27.
constexpr int kPatternRowSpan = 24;  // the row counter runs 0 to 24; every fourth prints

}  // namespace

// Resets and sets mode, unit 10, colour mode 0 and dot size 17 before a 29 × 90 block. The block
// holds the marks of steps firstStep to firstStep + 3, each shifted two dots further right than
// the one before.
ResultCode PwSensorStepPattern(AdjustContext& context, int firstStep) {
    return JobBuilder(context)
        .Reset().GraphicsMode().Unit(10).ColorMode(0).DotSize(17)
        .Raster(raster_colour::kBlack, kStepWidth, kStepLines,
                [&](RasterBlock& block) {
                    block.BlankLines(1);
                    // Stops early when the block fails.
                    for (int step = firstStep; step < firstStep + kStepsPerColumn && block.Ok(); ++step) {
                        const auto row = StepMarkRow(step);
                        for (int line = 0; line < kStepMarkLines; ++line) block.Literals(row);
                        block.BlankLines(1);
                    }
                    block.BlankLines(1);
                })
        .Result();
}

// The width comes from the first line. Later lines are padded or cut to it, so a 76-character
// label gives 684 bytes.
ResultCode BigDigitLabels(AdjustContext& context, const std::array<std::string_view, 4>& lines,
                          std::uint8_t colour) {
    const std::size_t characters = lines[0].size();
    // The raster header carries the width in 16 bits.
    if (characters * kCellWidth > 0xFFFF) InternalError(context, "BigDigitLabels() error");
    const auto width = static_cast<std::uint16_t>(characters * kCellWidth);
    return JobBuilder(context)
        .Raster(colour, width, kBigDigitLines,
                [&](RasterBlock& block) {
                    // Each text takes the 22 band lines, filling the 88 lines declared.
                    for (const std::string_view text : lines) {
                        for (const BigDigitBand& band : kBigDigitBands) {
                            block.Lines(band.lines, BigDigitLine(text, characters, band.glyphRow));
                        }
                    }
                })
        .Result();
}

// First: flush after graphics mode, colour mode 0, dot size 17, flush at end. Second: colour mode
// 1, dot size 16, flush after setup.
ResultCode StaircasePattern(AdjustContext& context, StaircaseVariant variant) {
    const StaircaseSetup& setup = variant == StaircaseVariant::First ? kFirstStaircase : kSecondStaircase;
    JobBuilder job(context);
    job.Reset().GraphicsMode();
    if (setup.flushAfterGraphicsMode) job.Flush();
    job.UniDirection(1).Unit(10).ColorMode(setup.colorMode).DotSize(setup.dotSize);
    if (setup.flushAfterSetup) job.Flush();
    StaircaseBlock(job).VerticalCR(0).Reset();
    if (setup.flushAtEnd) job.Flush();
    return job.Result();
}

// Steps: media table 4 and stored values cleared, first staircase and scale, pattern rows, second
// staircase and reversed scale, then FactoryCommandC5 and a form feed.
ResultCode PwSensorPatternJob(AdjustContext& context) {
    // One label line per step; released with the vector on every path.
    std::vector<std::string> labels;
    // One line for each step from kPwSensorFirstStep to kPwSensorLastStep, both included.
    for (int step = kPwSensorFirstStep; step <= kPwSensorLastStep; ++step) {
        labels.push_back(PwSensorLabelLine(step));
    }
    constexpr int kMediaTable = 4;
    JobBuilder job(context);
    job.ResetFlush().Call(RemoteLoadDefault).Call(RemoteTableSend, kMediaTable).Flush();
    // The sensor prints this pattern with no correction of its own.
    ClearStoredValues(job)
        .LineFeed(2).Flush()
        .Call(FactoryCommandCD, 0, 279).Call(FactoryCommandF1, 1, 2880, 50, 1).Flush()
        .Call(FactoryCommandF1, 0, 2880, 775, 0).Flush()
        .Call(StaircasePattern, StaircaseVariant::First)
        .LineFeed(3).Flush().ResetDraft().Flush().PaperFeed(100).Flush().ResetDraft().Flush()
        .Text("-10  -9  -8  -7 -6  -5  -4 -3  -2  -1   0   1   2  3   4   5  6   7   8   9 10\r\n")
        .GraphicsMode().Unit(10).VerticalCR(60).Flush().ResetFlush().PaperFeed(100).Flush();
    // Stops as soon as a row leaves the job failed.
    for (int firstStep = 0; firstStep <= kPatternRowSpan && job.Ok(); firstStep += kStepsPerColumn) {
        PatternRow(job, firstStep, labels);
    }
    // Closing moves and the settings for the second staircase.
    job.Unit(10).VerticalCR(60).VerticalCR(120).ResetFlush().LineFeed(3).Flush()
        .GraphicsMode().Unit(30).VerticalCR(250).Flush().ResetFlush().ResetDraft().Flush()
        .LineFeed(1).Unit(20).VerticalCR(10).Flush().ResetFlush()
        .Call(FactoryCommandCD, 1, 279).Call(FactoryCommandF1, 0, 10000, 208, 1).Flush()
        .Call(StaircasePattern, StaircaseVariant::Second)
        .ResetDraft()
        .Text(" 10   9   8   7  6   5   4   3  2   1   0  -1  -2  -3  -4 -5  -6  -7 -8 -9 -10\r\n")
        .Flush().LineFeed(1).GraphicsMode().Unit(10).VerticalCR(60).Flush().ResetFlush()
        .Call(FactoryCommandC5, 34, 0, 300).Flush();
    // FactoryCommandCD(1, 279) is sent again before the page is fed out.
    return CommandCDFlush(job, 1, 279).FormFeed().Flush().Result();
}

}  // namespace dazeze
