#include "print/Dazezebid.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeRaster.h"

namespace dazeze {

using namespace pattern;

namespace {

// ---- Tables -------------------------------------------------------------------

constexpr BidModeRow kBidModes[] = {
    {kBidModeVsd1, "VSD1 ", 0xAA, 52, 53, true, 212, 213},
    {kBidModeVsd2, "VSD2 ", 0xAA, 54, 55, true, 214, 215},
    {kBidModeVsd3, "VSD3 ", 0xFF, 56, 57, true, 216, 217},
    {kBidModeEco, "ECO  ", 0xFF, 50, 51, false, 0, 0},
};

const BidModeRow& ModeRow(AdjustContext& context, int mode) {
    const BidModeRow* row = FindBidMode(mode);
    if (row == nullptr) InternalError(context, "Bi-D mode error");
    return *row;
}

// Spaces before a value field, by how many characters the value's text takes:
// one digit, two characters, three characters.
struct LabelColumn {
    int column;
    int oneCharacter;   // 0 to 9
    int twoCharacters;  // -9 to -1, 10 and more
    int threeCharacters;  // -10 and less
};
constexpr LabelColumn kLabelColumns[] = {
    {1, 44, 43, 42}, {2, 13, 12, 11}, {3, 21, 20, 19}, {4, 4, 3, 2},
    {5, 3, 2, 1},    {6, 4, 3, 2},    {7, 12, 11, 10},
};
constexpr int kDefaultLabelColumn = 2;

// How one ink differs: the colour flag of the factory command, the colour mode
// and the raster colour.
struct BidInk {
    int factoryColour;  // 1 black, 0 colour
    int colorMode;
    std::uint8_t rasterColour;
};
constexpr BidInk kBlackInk = {1, 1, raster_colour::kBlack};
constexpr BidInk kColourInk = {0, 0, raster_colour::kMagenta};

// The three sections of one pattern: a single mark at the stored value - 1,
// seven marks from -6 to +6 in steps of 2, a single mark at +1. The test pass
// l of a section prints the candidate firstOffset + l * offsetStep between the
// bars of reference mark (marks - 1 - l), so the marks read left to right
// from the smallest candidate to the largest.
struct BidSection {
    int marks;
    std::uint16_t feedBeforeReference;
    int referenceLead;
    std::array<int, 7> gaps;  // blank bytes before each reference mark
    int firstOffset;
    int offsetStep;
    std::array<int, 7> labelColumns;  // by mark, left to right
};
constexpr BidSection kBidSections[] = {
    {1, 20, 400, {10}, -1, 0, {1}},
    {7, 60, 120, {10, 170, 10, 10, 10, 90, 10}, 6, -2, {2, 3, 4, 5, 6, 7, 4}},
    {1, 60, 400, {10}, 1, 0, {1}},
};

constexpr std::uint16_t kBidWidth = 720;
constexpr std::uint16_t kBidLines = 90;
// A reference mark: three bars of four bytes with gaps of four, then blank.
constexpr int kMarkBar = 4;
constexpr int kMarkWidth = 5 * kMarkBar;
constexpr int kMarkTrail = 10;
// Reference blocks: 31 blank lines, 28 lines of marks, 31 blank lines; test
// blocks: 26, 38, 26. A small dot marks the first and the last byte.
constexpr int kReferenceBlankLines = 31;
constexpr int kReferenceMarkLines = 28;
constexpr int kTestBlankLines = 26;
constexpr int kTestMarkLines = 38;
static_assert(2 * kReferenceBlankLines + kReferenceMarkLines == kBidLines);
static_assert(2 * kTestBlankLines + kTestMarkLines == kBidLines);

// ---- Pieces -------------------------------------------------------------------

ResultCode Wait(AdjustContext& context) { return StatusWait(context, false, true); }

ResultCode SetValue(AdjustContext& context, std::uint8_t set, int mode, const BidInk& ink, int value) {
    return FactoryBidSet(context, static_cast<BidKind>(mode), set == 1, ink.factoryColour, value);
}

int MarkStart(const BidSection& section, int mark) {
    int at = section.referenceLead;
    for (int k = 0; k <= mark; ++k) at += section.gaps[static_cast<std::size_t>(k)];
    return at + mark * (kMarkWidth + kMarkTrail);
}

int PassOffset(const BidSection& section, int pass) {
    return section.firstOffset + pass * section.offsetStep;
}

std::vector<RasterRun> ReferenceLine(const BidSection& section, std::uint8_t fill) {
    std::vector<RasterRun> line{Zeros(section.referenceLead)};
    int used = section.referenceLead;
    for (int k = 0; k < section.marks; ++k) {
        const int gap = section.gaps[static_cast<std::size_t>(k)];
        line.insert(line.end(), {Zeros(gap), {kMarkBar, fill}, Zeros(kMarkBar), {kMarkBar, fill},
                                 Zeros(kMarkBar), {kMarkBar, fill}, Zeros(kMarkTrail)});
        used += gap + kMarkWidth + kMarkTrail;
    }
    line.push_back(Zeros(kBidWidth - used));
    return line;
}

// The test bars of a pass fill the gaps of the reference mark they sit in.
std::vector<RasterRun> TestLine(const BidSection& section, int pass, std::uint8_t fill) {
    const int lead = MarkStart(section, section.marks - 1 - pass);
    return {Zeros(lead),      Zeros(kMarkBar),   {kMarkBar, fill},
            Zeros(kMarkBar),  {kMarkBar, fill},  Zeros(kMarkBar),
            Zeros(kMarkTrail), Zeros(kBidWidth - lead - kMarkWidth - kMarkTrail)};
}

// A block of blank lines around repeated mark lines, with a small dot in its
// first and last byte.
ResultCode MarkBlock(AdjustContext& context, const BidInk& ink, int blankLines,
                     const std::vector<RasterRun>& line, int lines) {
    return RasterBlockSend(context, ink.rasterColour, kBidWidth, kBidLines, [&](RasterBlock& block) {
        const int blank = blankLines * kBidWidth - 1;
        return RunInOrder({
            [&] { return block.Run(1, 0x40); },
            [&] { return block.Run(blank, 0x00); },
            [&] {
                for (int i = 0; i < lines; ++i) {
                    const ResultCode sent = block.Line(line);
                    if (sent != result::kSuccess) return sent;
                }
                return result::kSuccess;
            },
            [&] { return block.Run(blank, 0x00); },
            [&] { return block.Run(1, 0x01); },
        });
    });
}

// Mode, unit and colour of a pass, ending with its print direction.
ResultCode PassSetup(AdjustContext& context, int mode, const BidInk& ink, std::uint8_t direction) {
    return RunInOrder({
        [&] { return GraphicsModeSend(context); },
        [&] { return DotSizeSend(context, static_cast<std::uint8_t>(mode)); },
        [&] { return UnitSend(context, 10); },
        [&] { return ColorModeSend(context, ink.colorMode); },
        [&] { return UniDirectionSend(context, direction); },
    });
}

ResultCode ReferencePass(AdjustContext& context, std::uint8_t set, int mode, const BidInk& ink,
                         const BidSection& section, int stored, std::uint8_t fill) {
    const std::vector<RasterRun> line = ReferenceLine(section, fill);
    return RunInOrder({
        [&] { return Wait(context); },
        [&] { return ResetFlush(context); },
        [&] { return SetValue(context, set, mode, ink, stored); },
        [&] { return PassSetup(context, mode, ink, 1); },
        [&] { return VerticalLongSend(context, section.feedBeforeReference); },
        [&] { return HorizontalSend(context, 0); },
        [&] { return StandardResolutionSend(context); },
        [&] { return MarkBlock(context, ink, kReferenceBlankLines, line, kReferenceMarkLines); },
        [&] { return VerticalLongSend(context, 0); },
        [&] { return BufferFlush(context); },
    });
}

ResultCode TestPass(AdjustContext& context, std::uint8_t set, int mode, const BidInk& ink,
                    const BidSection& section, int pass, int stored, std::uint8_t fill) {
    const std::vector<RasterRun> line = TestLine(section, pass, fill);
    const int candidate = BidCandidate(stored, PassOffset(section, pass));
    return RunInOrder({
        [&] { return Wait(context); },
        [&] { return ResetFlush(context); },
        [&] { return SetValue(context, set, mode, ink, candidate); },
        [&] { return PassSetup(context, mode, ink, 3); },
        [&] { return HorizontalSend(context, 0); },
        [&] { return StandardResolutionSend(context); },
        [&] { return MarkBlock(context, ink, kTestBlankLines, line, kTestMarkLines); },
        [&] { return BufferFlush(context); },
        [&] { return Wait(context); },
        [&] { return ResetFlush(context); },
    });
}

// The candidates of a section's marks, left to right, each under its mark.
ResultCode SectionLabels(AdjustContext& context, const BidSection& section, int stored) {
    for (int mark = 0; mark < section.marks; ++mark) {
        const int value = BidCandidate(stored, PassOffset(section, section.marks - 1 - mark));
        const int column = section.labelColumns[static_cast<std::size_t>(mark)];
        const ResultCode sent = RunInOrder({
            [&] { return LabelPadSend(context, column, value); },
            [&] { return ValueFieldSend(context, value); },
        });
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

// One section; the labels of the section above are printed after it.
ResultCode Section(AdjustContext& context, std::uint8_t set, int mode, const BidInk& ink,
                   std::size_t index, int stored, std::uint8_t fill) {
    const BidSection& section = kBidSections[index];
    const ResultCode printed = RunInOrder({
        [&] { return ReferencePass(context, set, mode, ink, section, stored, fill); },
        [&] {
            for (int pass = 0; pass < section.marks; ++pass) {
                const ResultCode sent = TestPass(context, set, mode, ink, section, pass, stored, fill);
                if (sent != result::kSuccess) return sent;
            }
            return result::kSuccess;
        },
        [&] { return GraphicsModeSend(context); },
        [&] { return UnitSend(context, 10); },
        [&] { return VerticalLongSend(context, 1); },
        [&] { return BufferFlush(context); },
    });
    if (printed != result::kSuccess) return printed;
    if (index == 0) {
        const ResultCode fed = RunInOrder({
            [&] { return VerticalLongSend(context, 60); },
            [&] { return BufferFlush(context); },
        });
        if (fed != result::kSuccess) return fed;
    }
    return RunInOrder({
        [&] { return Wait(context); },
        [&] { return ResetFlush(context); },
        [&] { return ResetFlush(context); },
        [&] {
            if (index == 0) return result::kSuccess;
            return RunInOrder({
                [&] { return SectionLabels(context, kBidSections[index - 1], stored); },
                [&] { return TextSend(context, "\n"); },
            });
        },
        [&] { return BufferFlush(context); },
        [&] { return GraphicsModeSend(context); },
        [&] { return UnitSend(context, 10); },
        [&] { return VerticalLongSend(context, 10); },
        [&] { return BufferFlush(context); },
    });
}

// Black and colour patterns differ only in their ink.
ResultCode InkPattern(AdjustContext& context, std::uint8_t set, int mode, int stored, const BidInk& ink) {
    const std::uint8_t fill = ModeRow(context, mode).markFill;
    for (std::size_t index = 0; index < std::size(kBidSections); ++index) {
        const ResultCode sent = Section(context, set, mode, ink, index, stored, fill);
        if (sent != result::kSuccess) return sent;
    }
    return RunInOrder({
        [&] { return ResetFlush(context); },
        [&] { return TextSend(context, "\n"); },
        [&] { return SectionLabels(context, kBidSections[std::size(kBidSections) - 1], stored); },
        [&] { return TextSend(context, "\r         "); },
        [&] { return BufferFlush(context); },
        [&] { return ResetFlush(context); },
        [&] { return Wait(context); },
        [&] { return ResetFlush(context); },
        // The printer keeps the last candidate until it is told the stored value again.
        [&] { return SetValue(context, set, mode, ink, stored); },
    });
}

// The stored values of the set in panel order (black, colour per mode).
ResultCode ReadStoredValues(AdjustContext& context, bool typSet, std::array<int, 8>& values) {
    std::size_t at = 0;
    for (const BidModeRow& row : kBidModes) {
        if (!typSet && !row.inPgSet) break;
        for (const std::uint8_t address : {BidValueAddress(row, typSet, true), BidValueAddress(row, typSet, false)}) {
            const ResultCode read = EepromSignedRead(context, address, values[at++]);
            if (read != result::kSuccess) return read;
        }
    }
    return result::kSuccess;
}

// Black only, colour only, or both; any other pair of flags skips the mode.
bool ItemRequested(std::uint8_t black, std::uint8_t colour) {
    return (black == 1 && colour <= 1) || (black == 0 && colour == 1);
}

}  // namespace

const BidModeRow* FindBidMode(int mode) {
    const auto row = std::ranges::find(kBidModes, mode, &BidModeRow::mode);
    return row == std::end(kBidModes) ? nullptr : &*row;
}

std::uint8_t BidValueAddress(const BidModeRow& row, bool typSet, bool black) {
    if (typSet) return black ? row.typBlack : row.typColour;
    return black ? row.pgBlack : row.pgColour;
}

int BidCandidate(int stored, int offset) { return std::clamp(stored + offset, -128, 127); }

int LabelPadWidth(int column, int value) {
    auto row = std::ranges::find(kLabelColumns, column, &LabelColumn::column);
    if (row == std::end(kLabelColumns)) {
        row = std::ranges::find(kLabelColumns, kDefaultLabelColumn, &LabelColumn::column);
    }
    if (value >= 0 && value <= 9) return row->oneCharacter;
    if (value <= -10) return row->threeCharacters;
    return row->twoCharacters;
}

ResultCode LabelPadSend(AdjustContext& context, int column, int value) {
    return TextSend(context, std::string(static_cast<std::size_t>(LabelPadWidth(column, value)), ' '));
}

ResultCode BidStartLine(AdjustContext& context) {
    return RunInOrder({
        [&] { return UnitSend(context, 10); },
        [&] { return UniDirectionSend(context, 1); },
        [&] { return DotSizeSend(context, 16); },
        [&] { return ColorModeSend(context, 0); },
        [&] { return VerticalLongSend(context, 0); },
        [&] { return StandardResolutionSend(context); },
        [&] {
            const RasterRun first[] = {Lit(0xFF), Zeros(kBidWidth - 1)};
            return TopLinesBlockSend(context, raster_colour::kBlack, kBidWidth, kBidLines, first, 1);
        },
        [&] { return BufferFlush(context); },
    });
}

ResultCode BidBlackPattern(AdjustContext& context, std::uint8_t set, int mode, int value) {
    return InkPattern(context, set, mode, value, kBlackInk);
}

ResultCode BidColorPattern(AdjustContext& context, std::uint8_t set, int mode, int value) {
    return InkPattern(context, set, mode, value, kColourInk);
}

ResultCode BidItemPattern(AdjustContext& context, std::uint8_t set, int mode, int black, int colour) {
    const BidModeRow& row = ModeRow(context, mode);
    const std::string_view inks = black == kBidHalfNotPrinted    ? "Bi-D Color "
                                  : colour == kBidHalfNotPrinted ? "Bi-D Black "
                                                                 : "Bi-D Black/Color ";
    return RunInOrder({
        [&] { return TextSend(context, row.label); },
        [&] { return TextSend(context, inks); },
        [&] { return set == 1 ? result::kSuccess : TextSend(context, "PG-"); },
        [&] { return TextSend(context, "\r"); },
        [&] { return BufferFlush(context); },
        [&] {
            return black == kBidHalfNotPrinted ? result::kSuccess
                                               : BidBlackPattern(context, set, mode, black);
        },
        [&] {
            return colour == kBidHalfNotPrinted ? result::kSuccess
                                                : BidColorPattern(context, set, mode, colour);
        },
        [&] { return Wait(context); },
    });
}

ResultCode BidPatternJob(AdjustContext& context, std::uint8_t set, const BidRequests& requests) {
    if (std::ranges::all_of(requests, [](std::uint8_t request) { return request == 0; })) {
        return result::kSuccess;
    }
    const bool typSet = set == 1;
    // Width 3060, length 3960 in 1/360 inch.
    constexpr std::array<std::uint8_t, 8> kPaper = {0xF4, 0x0B, 0x00, 0x00, 0x78, 0x0F, 0x00, 0x00};
    std::array<int, 8> stored{};
    return RunInOrder({
        [&] { return GraphicsModeSend(context); },
        [&] { return ExtUnitSend(context, 1, 1, 1, 360); },
        [&] { return PaperSizeSend(context, kPaper); },
        [&] { return PageFormatSend(context, 42, 3917); },
        [&] { return BufferFlush(context); },
        [&] { return BidStartLine(context); },
        [&] { return ResetFlush(context); },
        [&] { return TextSend(context, "Bi-D adjustment"); },
        [&] { return LineFeedSend(context, 1); },
        [&] { return ReadStoredValues(context, typSet, stored); },
        [&] {
            for (std::size_t i = 0; i < std::size(kBidModes); ++i) {
                const BidModeRow& row = kBidModes[i];
                if (!typSet && !row.inPgSet) break;
                const std::uint8_t black = requests[2 * i];
                const std::uint8_t colour = requests[2 * i + 1];
                const int blackValue = black == 1 ? stored[2 * i] : kBidHalfNotPrinted;
                const int colourValue = colour == 1 ? stored[2 * i + 1] : kBidHalfNotPrinted;
                if (!ItemRequested(black, colour)) continue;
                const ResultCode sent = BidItemPattern(context, set, row.mode, blackValue, colourValue);
                if (sent != result::kSuccess) return sent;
            }
            return result::kSuccess;
        },
        [&] { return FormFeedSend(context); },
    });
}

ResultCode BidPrintSequence(AdjustContext& context, std::uint8_t set, const BidRequests& requests) {
    constexpr int kTypMediaTable = 2;
    constexpr int kPgMinusMediaTable = 3;
    constexpr std::size_t kEcoBlack = 6;
    constexpr std::size_t kEcoColour = 7;
    BidRequests counted = requests;
    if (set != 1) {
        counted[kEcoBlack] = 0;
        counted[kEcoColour] = 0;
    }
    return RunInOrder({
        [&] { return RemoteTableSend(context, set == 1 ? kTypMediaTable : kPgMinusMediaTable); },
        [&] { return BufferFlush(context); },
        [&] { return BidPatternJob(context, set, counted); },
    });
}

}  // namespace dazeze
