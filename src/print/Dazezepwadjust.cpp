#include "print/Dazezepwadjust.h"

#include <span>
#include <vector>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeRaster.h"

namespace dazeze {

using namespace pattern;

namespace {

// ---- Stored values ------------------------------------------------------------

// Each kind is kept twice; the stored byte is step x scale.
struct PwSensorKindRow {
    std::uint8_t first;
    std::uint8_t second;
    int scale;
    int lowestStep;
    int highestStep;
};
constexpr PwSensorKindRow kPwSensorKindRows[kPwSensorKinds] = {
    {112, 206, 4, -8, 19},   // kPwSensorRight
    {114, 208, 4, -8, 19},   // kPwSensorLeft
    {113, 207, 6, -10, 10},  // kPwSensorTop
    {115, 209, 6, -10, 10},  // kPwSensorBottom
};

// The order in which the job clears them.
constexpr std::uint8_t kClearedAddresses[] = {112, 113, 114, 115, 206, 207, 208, 209};

const PwSensorKindRow* KindRow(int kind) {
    if (kind < 0 || kind >= kPwSensorKinds) return nullptr;
    return &kPwSensorKindRows[kind];
}

// ---- Big digits ---------------------------------------------------------------

// Each glyph row is one cell of nine raster bytes per character.
enum CellKind : std::uint8_t { kBlankCell, kBarCell, kBothSidesCell, kLeftSideCell, kRightSideCell };
constexpr int kCellWidth = 9;
struct Cell {
    std::array<RasterRun, 4> runs;
    std::size_t count;
};
constexpr Cell kCells[] = {
    {{Zeros(9)}, 1},
    {{RasterRun{6, 0xFF}, Zeros(3)}, 2},
    {{Lit(0xFF), Zeros(4), Lit(0xFF), Zeros(3)}, 4},
    {{Lit(0xFF), Zeros(4), Lit(0x00), Zeros(3)}, 4},
    {{Lit(0x00), Zeros(4), Lit(0xFF), Zeros(3)}, 4},
};

struct Glyph {
    char character;
    std::array<CellKind, 5> rows;
};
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
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character) return glyph.rows[static_cast<std::size_t>(row)];
    }
    return kBlankCell;
}

// The 22 raster lines of one label line: which glyph row (or blank) and how
// many times it is repeated.
constexpr int kBlankRow = -1;
struct BigDigitBand {
    int glyphRow;
    int lines;
};
constexpr BigDigitBand kBigDigitBands[] = {
    {kBlankRow, 4}, {0, 1}, {1, 5}, {2, 1}, {3, 5}, {4, 1}, {kBlankRow, 5},
};
constexpr int kBigDigitLinesPerLabel = 22;
constexpr std::uint16_t kBigDigitLines = 4 * kBigDigitLinesPerLabel;

std::vector<RasterRun> BigDigitLine(std::string_view text, std::size_t characters, int glyphRow) {
    std::vector<RasterRun> line;
    for (std::size_t i = 0; i < characters; ++i) {
        const char character = i < text.size() ? text[i] : ' ';
        const Cell& cell = kCells[glyphRow == kBlankRow ? kBlankCell : GlyphCell(character, glyphRow)];
        line.insert(line.end(), cell.runs.begin(), cell.runs.begin() + static_cast<std::ptrdiff_t>(cell.count));
    }
    return line;
}

// ---- Step marks ---------------------------------------------------------------

constexpr std::uint16_t kStepWidth = 29;  // bytes, 116 dots
constexpr std::uint16_t kStepLines = 90;
constexpr int kStepsPerColumn = 4;
constexpr int kStepMarkLines = 21;
constexpr int kStepFirstDot = 55;  // blank dots before the mark of step 0
static_assert(1 + kStepsPerColumn * (kStepMarkLines + 1) + 1 == kStepLines);

// Two large dots at dot position 55 + 2 x step; a mark that would fall outside
// the line is left out rather than widening it.
std::array<std::uint8_t, kStepWidth> StepMarkRow(int step) {
    std::array<std::uint8_t, kStepWidth> row{};
    constexpr int kBitsPerDot = 2;
    constexpr int kMarkBits = 4;
    const int firstBit = kBitsPerDot * (kStepFirstDot + 2 * step);
    for (int bit = firstBit; bit < firstBit + kMarkBits; ++bit) {
        if (bit < 0 || bit >= 8 * kStepWidth) continue;
        row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
    return row;
}

// ---- Staircase ----------------------------------------------------------------

constexpr std::uint16_t kStaircaseWidth = 720;
constexpr std::uint16_t kStaircaseLines = 58;
constexpr int kStaircaseBlankLines = 37;
constexpr int kStaircaseSteps = 21;
constexpr int kStaircaseStep = 34;  // bytes the bar moves right per line
constexpr int kStaircaseBar = 32;
constexpr int kStaircaseRightMargin = 6;
static_assert(kStaircaseBlankLines + kStaircaseSteps == kStaircaseLines);

struct StaircaseSetup {
    bool flushAfterGraphicsMode;
    int colorMode;
    std::uint8_t dotSize;
    bool flushAfterSetup;
    bool flushAtEnd;
};
constexpr StaircaseSetup kFirstStaircase = {true, 0, 17, false, true};
constexpr StaircaseSetup kSecondStaircase = {false, 1, 16, true, false};

ResultCode FlushIf(AdjustContext& context, bool flush) {
    return flush ? BufferFlush(context) : result::kSuccess;
}

ResultCode StaircaseBlock(AdjustContext& context) {
    return RasterBlockSend(context, raster_colour::kBlack, kStaircaseWidth, kStaircaseLines,
                           [&](RasterBlock& block) {
                               const ResultCode blank = block.BlankLines(kStaircaseBlankLines);
                               if (blank != result::kSuccess) return blank;
                               for (int i = 0; i < kStaircaseSteps; ++i) {
                                   const int lead = kStaircaseStep * i;
                                   const int rest = kStaircaseWidth - kStaircaseRightMargin - lead -
                                                    kStaircaseBar - 2;
                                   const RasterRun line[] = {Zeros(lead), Lit(0x00), {kStaircaseBar, 0xFF},
                                                             Lit(0x00), Zeros(rest), Zeros(kStaircaseRightMargin)};
                                   const ResultCode sent = block.Line(line);
                                   if (sent != result::kSuccess) return sent;
                               }
                               return result::kSuccess;
                           });
}

// ---- The job ------------------------------------------------------------------

// A factory command followed by a flush of whatever the buffer holds.
ResultCode CommandCDFlush(AdjustContext& context, std::uint8_t code, std::uint16_t value) {
    return RunInOrder({
        [&] { return FactoryCommandCD(context, code, value); },
        [&] { return BufferFlush(context); },
    });
}

ResultCode ClearStoredValues(AdjustContext& context) {
    for (const std::uint8_t address : kClearedAddresses) {
        const ResultCode written = FactoryEepromWrite(context, address, 0);
        if (written != result::kSuccess) return written;
    }
    return FactoryStoreSettings(context);
}

// One row of the pattern: the step marks printed twice under two sensor
// settings, then the big step numbers beside them.
ResultCode PatternRow(AdjustContext& context, int firstStep, const std::vector<std::string>& labels) {
    const auto label = [&](int offset) -> std::string_view {
        return labels[static_cast<std::size_t>(firstStep + offset)];
    };
    return RunInOrder({
        [&] { return ResetFlush(context); },
        [&] { return CommandCDFlush(context, 1, 1650); },
        [&] { return CommandCDFlush(context, 20, 1750); },
        [&] { return FactoryCommandF2(context, 1, 1); },
        [&] { return PwSensorStepPattern(context, firstStep); },
        [&] { return BufferFlush(context); },
        [&] { return ResetFlush(context); },
        [&] { return CommandCDFlush(context, 1, 250); },
        [&] { return CommandCDFlush(context, 20, 170); },
        [&] { return FactoryCommandF2(context, 0, 1); },
        [&] { return PwSensorStepPattern(context, firstStep); },
        [&] { return BufferFlush(context); },
        // The labels name the steps as the technician enters them, 8 below
        // the mark positions.
        [&] { return BigDigitLabels(context, {label(0), label(1), label(2), label(3)}, raster_colour::kCyan); },
        [&] { return UnitSend(context, 30); },
        [&] { return VerticalCRSend(context, 88); },
        [&] { return BufferFlush(context); },
    });
}

constexpr int kPatternRowSpan = 24;  // the row counter runs 0 to 24; every fourth prints

}  // namespace

std::string PwSensorLabelLine(int step) {
    const std::string number = std::to_string(step);
    constexpr std::size_t kHeadWidth = 3;
    std::string line = number.size() < kHeadWidth ? std::string(kHeadWidth - number.size(), ' ') + number : number;
    if (line.size() + number.size() < kPwSensorLabelLength) {
        line.append(kPwSensorLabelLength - line.size() - number.size(), ' ');
    }
    return line + number;
}

ResultCode PwSensorStepPattern(AdjustContext& context, int firstStep) {
    return RunInOrder({
        [&] { return ResetSend(context); },
        [&] { return GraphicsModeSend(context); },
        [&] { return UnitSend(context, 10); },
        [&] { return ColorModeSend(context, 0); },
        [&] { return DotSizeSend(context, 17); },
        [&] { return StandardResolutionSend(context); },
        [&] {
            return RasterBlockSend(context, raster_colour::kBlack, kStepWidth, kStepLines, [&](RasterBlock& block) {
                const ResultCode top = block.BlankLines(1);
                if (top != result::kSuccess) return top;
                for (int step = firstStep; step < firstStep + kStepsPerColumn; ++step) {
                    const auto row = StepMarkRow(step);
                    for (int line = 0; line < kStepMarkLines; ++line) {
                        const ResultCode sent = block.Literals(row);
                        if (sent != result::kSuccess) return sent;
                    }
                    const ResultCode gap = block.BlankLines(1);
                    if (gap != result::kSuccess) return gap;
                }
                return block.BlankLines(1);
            });
        },
    });
}

ResultCode BigDigitLabels(AdjustContext& context, const std::array<std::string_view, 4>& lines,
                          std::uint8_t colour) {
    const std::size_t characters = lines[0].size();
    if (characters * kCellWidth > 0xFFFF) InternalError(context, "BigDigitLabels() error");
    const auto width = static_cast<std::uint16_t>(characters * kCellWidth);
    return RunInOrder({
        [&] { return StandardResolutionSend(context); },
        [&] {
            return RasterBlockSend(context, colour, width, kBigDigitLines, [&](RasterBlock& block) {
                for (const std::string_view text : lines) {
                    for (const BigDigitBand& band : kBigDigitBands) {
                        const std::vector<RasterRun> line = BigDigitLine(text, characters, band.glyphRow);
                        for (int i = 0; i < band.lines; ++i) {
                            const ResultCode sent = block.Line(line);
                            if (sent != result::kSuccess) return sent;
                        }
                    }
                }
                return result::kSuccess;
            });
        },
    });
}

ResultCode StaircasePattern(AdjustContext& context, StaircaseVariant variant) {
    const StaircaseSetup& setup = variant == StaircaseVariant::First ? kFirstStaircase : kSecondStaircase;
    return RunInOrder({
        [&] { return ResetSend(context); },
        [&] { return GraphicsModeSend(context); },
        [&] { return FlushIf(context, setup.flushAfterGraphicsMode); },
        [&] { return UniDirectionSend(context, 1); },
        [&] { return UnitSend(context, 10); },
        [&] { return ColorModeSend(context, setup.colorMode); },
        [&] { return DotSizeSend(context, setup.dotSize); },
        [&] { return FlushIf(context, setup.flushAfterSetup); },
        [&] { return StandardResolutionSend(context); },
        [&] { return StaircaseBlock(context); },
        [&] { return VerticalCRSend(context, 0); },
        [&] { return ResetSend(context); },
        [&] { return FlushIf(context, setup.flushAtEnd); },
    });
}

ResultCode PwSensorPatternJob(AdjustContext& context) {
    // One label line per step; released with the vector on every path.
    std::vector<std::string> labels;
    for (int step = kPwSensorFirstStep; step <= kPwSensorLastStep; ++step) {
        labels.push_back(PwSensorLabelLine(step));
    }
    constexpr int kMediaTable = 4;
    return RunInOrder({
        [&] { return ResetFlush(context); },
        [&] { return RemoteLoadDefault(context); },
        [&] { return RemoteTableSend(context, kMediaTable); },
        [&] { return BufferFlush(context); },
        // The sensor prints this pattern with no correction of its own.
        [&] { return ClearStoredValues(context); },
        [&] { return LineFeedSend(context, 2); },
        [&] { return BufferFlush(context); },
        [&] { return FactoryCommandCD(context, 0, 279); },
        [&] { return FactoryCommandF1(context, 1, 2880, 50, 1); },
        [&] { return BufferFlush(context); },
        [&] { return FactoryCommandF1(context, 0, 2880, 775, 0); },
        [&] { return BufferFlush(context); },
        [&] { return StaircasePattern(context, StaircaseVariant::First); },
        [&] { return LineFeedSend(context, 3); },
        [&] { return BufferFlush(context); },
        [&] { return ResetDraftSend(context); },
        [&] { return BufferFlush(context); },
        [&] { return PaperFeedSend(context, 100); },
        [&] { return BufferFlush(context); },
        [&] { return ResetDraftSend(context); },
        [&] { return BufferFlush(context); },
        [&] { return TextSend(context, "-10  -9  -8  -7 -6  -5  -4 -3  -2  -1   0   1   2  3   4   5  6   7   8   9 10\r\n"); },
        [&] { return GraphicsModeSend(context); },
        [&] { return UnitSend(context, 10); },
        [&] { return VerticalCRSend(context, 60); },
        [&] { return BufferFlush(context); },
        [&] { return ResetFlush(context); },
        [&] { return PaperFeedSend(context, 100); },
        [&] { return BufferFlush(context); },
        [&] {
            for (int firstStep = 0; firstStep <= kPatternRowSpan; firstStep += kStepsPerColumn) {
                const ResultCode sent = PatternRow(context, firstStep, labels);
                if (sent != result::kSuccess) return sent;
            }
            return result::kSuccess;
        },
        [&] { return UnitSend(context, 10); },
        [&] { return VerticalCRSend(context, 60); },
        [&] { return VerticalCRSend(context, 120); },
        [&] { return ResetFlush(context); },
        [&] { return LineFeedSend(context, 3); },
        [&] { return BufferFlush(context); },
        [&] { return GraphicsModeSend(context); },
        [&] { return UnitSend(context, 30); },
        [&] { return VerticalCRSend(context, 250); },
        [&] { return BufferFlush(context); },
        [&] { return ResetFlush(context); },
        [&] { return ResetDraftSend(context); },
        [&] { return BufferFlush(context); },
        [&] { return LineFeedSend(context, 1); },
        [&] { return UnitSend(context, 20); },
        [&] { return VerticalCRSend(context, 10); },
        [&] { return BufferFlush(context); },
        [&] { return ResetFlush(context); },
        [&] { return FactoryCommandCD(context, 1, 279); },
        [&] { return FactoryCommandF1(context, 0, 10000, 208, 1); },
        [&] { return BufferFlush(context); },
        [&] { return StaircasePattern(context, StaircaseVariant::Second); },
        [&] { return ResetDraftSend(context); },
        [&] { return TextSend(context, " 10   9   8   7  6   5   4   3  2   1   0  -1  -2  -3  -4 -5  -6  -7 -8 -9 -10\r\n"); },
        [&] { return BufferFlush(context); },
        [&] { return LineFeedSend(context, 1); },
        [&] { return GraphicsModeSend(context); },
        [&] { return UnitSend(context, 10); },
        [&] { return VerticalCRSend(context, 60); },
        [&] { return BufferFlush(context); },
        [&] { return ResetFlush(context); },
        [&] { return FactoryCommandC5(context, 34, 0, 300); },
        [&] { return BufferFlush(context); },
        [&] { return CommandCDFlush(context, 1, 279); },
        [&] { return FormFeedSend(context); },
        [&] { return BufferFlush(context); },
    });
}

ResultCode PwSensorValueWrite(AdjustContext& context, int kind, std::uint8_t step, std::uint16_t& outKind) {
    const PwSensorKindRow* row = KindRow(kind);
    if (row == nullptr) return result::kSuccess;
    const int signedStep = SignedFromByte(step);
    if (signedStep < row->lowestStep || signedStep > row->highestStep) {
        outKind = static_cast<std::uint16_t>(kind + 1);
        return result::kPwSensorRange;
    }
    const auto stored = static_cast<std::uint8_t>((signedStep * row->scale) & 0xFF);
    return RunInOrder({
        [&] { return FactoryEepromWrite(context, row->first, stored); },
        [&] { return FactoryEepromWrite(context, row->second, stored); },
    });
}

ResultCode PwSensorStepRead(AdjustContext& context, int kind, int& step) {
    const PwSensorKindRow* row = KindRow(kind);
    if (row == nullptr) return result::kSuccess;
    int stored = 0;
    const ResultCode read = EepromSignedRead(context, row->first, stored);
    if (read != result::kSuccess) return read;
    step = stored / row->scale;  // truncates toward zero: -1 / 6 is 0
    return result::kSuccess;
}

ResultCode PwSensorValueRead(AdjustContext& context, int kind, std::string& text) {
    if (KindRow(kind) == nullptr) return result::kSuccess;
    int step = 0;
    const ResultCode read = PwSensorStepRead(context, kind, step);
    if (read != result::kSuccess) return read;
    text = std::to_string(step);
    return result::kSuccess;
}

ResultCode PwSensorPrintSequence(AdjustContext& context) { return PwSensorPatternJob(context); }

}  // namespace dazeze
