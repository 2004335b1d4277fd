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
#include "print/JobBuilder.h"

namespace dazeze {


namespace {

// ---- Tables -------------------------------------------------------------------

constexpr BidModeRow kBidModes[] = {
    {kBidModeVsd1, "VSD1 ", 0xAA, eeprom::kBidVsd1},
    {kBidModeVsd2, "VSD2 ", 0xAA, eeprom::kBidVsd2},
    {kBidModeVsd3, "VSD3 ", 0xFF, eeprom::kBidVsd3},
    {kBidModeEco, "ECO  ", 0xFF, eeprom::kBidEco},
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

JobBuilder& SetValue(JobBuilder& job, std::uint8_t set, int mode, const BidInk& ink, int value) {
    return job.Call(FactoryBidSet, static_cast<BidKind>(mode), set == 1, ink.factoryColour, value);
}

int MarkStart(const BidSection& section, int mark) {
    int at = section.referenceLead;
    for (int k = 0; k <= mark; ++k) at += section.gaps[static_cast<std::size_t>(k)];
    return at + mark * (kMarkWidth + kMarkTrail);
}

int PassOffset(const BidSection& section, int pass) {
    return section.firstOffset + pass * section.offsetStep;
}

// The candidate printed at a given offset from the stored value: the factory
// command carries a signed byte, so candidates stay within -128 to 127.
int BidCandidate(int stored, int offset) { return std::clamp(stored + offset, -128, 127); }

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
JobBuilder& MarkBlock(JobBuilder& job, const BidInk& ink, int blankLines, const std::vector<RasterRun>& line,
                      int lines) {
    const int blank = blankLines * kBidWidth - 1;
    return job.Raster(ink.rasterColour, kBidWidth, kBidLines, [&](RasterBlock& block) {
        block.Run(1, 0x40).Run(blank, 0x00).Lines(lines, line).Run(blank, 0x00).Run(1, 0x01);
    });
}

// Mode, unit and colour of a pass, ending with its print direction.
JobBuilder& PassSetup(JobBuilder& job, int mode, const BidInk& ink, std::uint8_t direction) {
    return job.GraphicsMode().DotSize(mode).Unit(10).ColorMode(ink.colorMode).UniDirection(direction);
}

JobBuilder& ReferencePass(JobBuilder& job, std::uint8_t set, int mode, const BidInk& ink, const BidSection& section,
                          int stored, std::uint8_t fill) {
    const std::vector<RasterRun> line = ReferenceLine(section, fill);
    SetValue(job.WaitUntilReady().ResetFlush(), set, mode, ink, stored);
    PassSetup(job, mode, ink, 1).VerticalLong(section.feedBeforeReference).Horizontal(0);
    return MarkBlock(job, ink, kReferenceBlankLines, line, kReferenceMarkLines).VerticalLong(0).Flush();
}

JobBuilder& TestPass(JobBuilder& job, std::uint8_t set, int mode, const BidInk& ink, const BidSection& section,
                     int pass, int stored, std::uint8_t fill) {
    const std::vector<RasterRun> line = TestLine(section, pass, fill);
    const int candidate = BidCandidate(stored, PassOffset(section, pass));
    SetValue(job.WaitUntilReady().ResetFlush(), set, mode, ink, candidate);
    PassSetup(job, mode, ink, 3).Horizontal(0);
    return MarkBlock(job, ink, kTestBlankLines, line, kTestMarkLines).Flush().WaitUntilReady().ResetFlush();
}

// Spaces before a value field in a label column, by the width of the value's text.
int LabelPadWidth(int column, int value) {
    auto row = std::ranges::find(kLabelColumns, column, &LabelColumn::column);
    if (row == std::end(kLabelColumns)) {
        row = std::ranges::find(kLabelColumns, kDefaultLabelColumn, &LabelColumn::column);
    }
    if (value >= 0 && value <= 9) return row->oneCharacter;
    if (value <= -10) return row->threeCharacters;
    return row->twoCharacters;
}

// The candidates of a section's marks, left to right, each under its mark.
JobBuilder& SectionLabels(JobBuilder& job, const BidSection& section, int stored) {
    for (int mark = 0; mark < section.marks && job.Ok(); ++mark) {
        const int value = BidCandidate(stored, PassOffset(section, section.marks - 1 - mark));
        const int column = section.labelColumns[static_cast<std::size_t>(mark)];
        job.Call(LabelPadSend, column, value).ValueField(value);
    }
    return job;
}

// One section; the labels of the section above are printed after it.
JobBuilder& Section(JobBuilder& job, std::uint8_t set, int mode, const BidInk& ink, std::size_t index, int stored,
                    std::uint8_t fill) {
    const BidSection& section = kBidSections[index];
    ReferencePass(job, set, mode, ink, section, stored, fill);
    for (int pass = 0; pass < section.marks && job.Ok(); ++pass) {
        TestPass(job, set, mode, ink, section, pass, stored, fill);
    }
    job.GraphicsMode().Unit(10).VerticalLong(1).Flush();
    if (index == 0) job.VerticalLong(60).Flush();
    job.WaitUntilReady().ResetFlush().ResetFlush();
    if (index > 0) SectionLabels(job, kBidSections[index - 1], stored).Text("\n");
    return job.Flush().GraphicsMode().Unit(10).VerticalLong(10).Flush();
}

// Black and colour patterns differ only in their ink.
ResultCode InkPattern(AdjustContext& context, std::uint8_t set, int mode, int stored, const BidInk& ink) {
    const std::uint8_t fill = ModeRow(context, mode).markFill;
    JobBuilder job(context);
    for (std::size_t index = 0; index < std::size(kBidSections) && job.Ok(); ++index) {
        Section(job, set, mode, ink, index, stored, fill);
    }
    job.ResetFlush().Text("\n");
    SectionLabels(job, kBidSections[std::size(kBidSections) - 1], stored)
        .Text("\r         ").Flush().ResetFlush().WaitUntilReady().ResetFlush();
    // The printer keeps the last candidate until it is told the stored value again.
    return SetValue(job, set, mode, ink, stored).Result();
}

ResultCode BidBlackPattern(AdjustContext& context, std::uint8_t set, int mode, int value) {
    return InkPattern(context, set, mode, value, kBlackInk);
}

ResultCode BidColorPattern(AdjustContext& context, std::uint8_t set, int mode, int value) {
    return InkPattern(context, set, mode, value, kColourInk);
}

// The thin line at the top of the page.
JobBuilder& BidStartLine(JobBuilder& job) {
    return job.Unit(10).UniDirection(1).DotSize(16).ColorMode(0).VerticalLong(0)
        .Raster(raster_colour::kBlack, kBidWidth, kBidLines,
                [](RasterBlock& block) { block.Line({Literal(0xFF), Zeros(kBidWidth - 1)}).BlankLines(kBidLines - 1); })
        .Flush();
}

// Captions of one item, then its black and/or colour pattern.
ResultCode BidItemPattern(AdjustContext& context, std::uint8_t set, int mode, int black, int colour) {
    const BidModeRow& row = ModeRow(context, mode);
    const std::string_view inks = black == kBidHalfNotPrinted    ? "Bi-D Color "
                                  : colour == kBidHalfNotPrinted ? "Bi-D Black "
                                                                 : "Bi-D Black/Color ";
    JobBuilder job(context);
    job.Text(row.label).Text(inks);
    if (set != 1) job.Text("PG-");
    job.Text("\r").Flush();
    if (black != kBidHalfNotPrinted) job.Call(BidBlackPattern, set, mode, black);
    if (colour != kBidHalfNotPrinted) job.Call(BidColorPattern, set, mode, colour);
    return job.WaitUntilReady().Result();
}

// The stored values of the set in panel order (black, colour per mode).
JobBuilder& ReadStoredValues(JobBuilder& job, bool typSet, std::array<int, 8>& values) {
    std::size_t at = 0;
    for (const BidModeRow& row : kBidModes) {
        if (!typSet && !row.cells.inPgSet) break;
        for (const std::uint8_t address : {BidValueAddress(row, typSet, true), BidValueAddress(row, typSet, false)}) {
            job.ReadSigned(address, values[at++]);
        }
    }
    return job;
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
    if (typSet) return black ? row.cells.typBlack : row.cells.typColour;
    return black ? row.cells.pgBlack : row.cells.pgColour;
}

ResultCode LabelPadSend(AdjustContext& context, int column, int value) {
    return TextSend(context, std::string(static_cast<std::size_t>(LabelPadWidth(column, value)), ' '));
}

ResultCode BidPatternJob(AdjustContext& context, std::uint8_t set, const BidRequests& requests) {
    if (std::ranges::all_of(requests, [](std::uint8_t request) { return request == 0; })) {
        return result::kSuccess;
    }
    const bool typSet = set == 1;
    // Width 3060, length 3960 in 1/360 inch.
    constexpr std::array<std::uint8_t, 8> kPaper = {0xF4, 0x0B, 0x00, 0x00, 0x78, 0x0F, 0x00, 0x00};
    std::array<int, 8> stored{};
    JobBuilder job(context);
    job.GraphicsMode().ExtUnit(1, 1, 1, 360).PaperSize(kPaper).PageFormat(42, 3917).Flush();
    BidStartLine(job).ResetFlush().Text("Bi-D adjustment").LineFeed(1);
    ReadStoredValues(job, typSet, stored);
    for (std::size_t i = 0; i < std::size(kBidModes) && job.Ok(); ++i) {
        const BidModeRow& row = kBidModes[i];
        if (!typSet && !row.cells.inPgSet) break;
        const std::uint8_t black = requests[2 * i];
        const std::uint8_t colour = requests[2 * i + 1];
        const int blackValue = black == 1 ? stored[2 * i] : kBidHalfNotPrinted;
        const int colourValue = colour == 1 ? stored[2 * i + 1] : kBidHalfNotPrinted;
        if (!ItemRequested(black, colour)) continue;
        job.Call(BidItemPattern, set, row.mode, blackValue, colourValue);
    }
    return job.FormFeed().Result();
}

ResultCode BidPrintButtonJob(AdjustContext& context, std::uint8_t set, const BidRequests& requests) {
    constexpr int kTypMediaTable = 2;
    constexpr int kPgMinusMediaTable = 3;
    constexpr std::size_t kEcoBlack = 6;
    constexpr std::size_t kEcoColour = 7;
    BidRequests counted = requests;
    if (set != 1) {
        counted[kEcoBlack] = 0;
        counted[kEcoColour] = 0;
    }
    return JobBuilder(context)
        .Call(RemoteTableSend, set == 1 ? kTypMediaTable : kPgMinusMediaTable)
        .Flush()
        .Call(BidPatternJob, set, counted)
        .Result();
}

}  // namespace dazeze
