#include "print/DazezeCheckPattern.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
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
#include "print/Dazezepwadjust.h"

namespace dazeze {

namespace {

namespace colour = raster_colour;

// ---------------------------------------------------------------- EEPROM cells read here

constexpr std::uint8_t kMarketAddress = 110;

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

// A stretch of equal raster bytes; a stretch of one is a literal record. The
// same piece the adjustment patterns' raster blocks are made of.
using Stretch = pattern::RasterRun;
using Line = std::vector<Stretch>;

// Builds a job step by step. The first step that fails turns every later one
// into nothing, so the job stops at once and returns that step's result.
class Steps {
public:
    explicit Steps(AdjustContext& context) : context_(context) {}
    bool Ok() const { return result_ == result::kSuccess; }
    ResultCode Result() const { return result_; }

    // Any operation of the form f(context, args...).
    template <typename Operation, typename... Arguments>
    Steps& Call(Operation&& operation, Arguments... arguments) {
        if (Ok()) result_ = operation(context_, arguments...);
        return *this;
    }

    Steps& Reset() { return Call(ResetSend); }
    Steps& Graphics() { return Call(GraphicsModeSend); }
    Steps& Unit(std::uint8_t unit) { return Call(UnitSend, unit); }
    Steps& Unit2880() { return Call(Unit2880Send); }
    Steps& Unit360() { return Call(Unit360Send); }
    Steps& UniDirection(std::uint8_t direction) { return Call(UniDirectionSend, direction); }
    Steps& DotSize(int dotMode) { return Call(DotSizeSend, static_cast<std::uint8_t>(dotMode)); }
    Steps& ColorMode(int mode) { return Call(ColorModeSend, mode); }
    Steps& Vcr(std::uint16_t amount) { return Call(VerticalCRSend, amount); }
    Steps& VerticalLong(std::uint16_t amount) { return Call(VerticalLongSend, amount); }
    Steps& Horizontal(std::uint8_t position) { return Call(HorizontalSend, position); }
    Steps& LineFeed(int count) { return Call(LineFeedSend, count); }
    Steps& FormFeed() { return Call(FormFeedSend); }
    Steps& Flush() { return Call(BufferFlush); }
    Steps& Wait() { return Call(StatusWait, false, true); }
    // A caption with its zero byte.
    Steps& Text(std::string_view text) { return Call(TextSend, text); }
    // Bytes as they are, no terminator.
    Steps& Bytes(std::span<const char> bytes) {
        return Call([bytes](AdjustContext& c) {
            return DataSend(c, reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        });
    }
    Steps& AbsoluteHorizontal(std::uint16_t position) { return Call(AbsoluteHorizontalSend, position); }
    Steps& RelativeHorizontal(std::uint16_t amount) { return Call(RelativeHorizontalSend, amount); }

    // The raster resolution, then a run-length block header: exactly
    // width x lines bytes must follow.
    Steps& Block(std::uint8_t colourNumber, std::uint16_t width, std::uint16_t lines) {
        return Call(StandardResolutionSend)
            .Call(RasterHeaderSend, colourNumber, std::uint8_t{1}, std::uint8_t{2}, width, lines);
    }
    Steps& Run(int count, std::uint8_t value) {
        if (count <= 0) return *this;
        return Call(RepeatSendLong, count, value);
    }
    Steps& Stretches(std::span<const Stretch> line) {
        for (const Stretch& stretch : line) Run(stretch.count, stretch.value);
        return *this;
    }
    Steps& Stretches(std::initializer_list<Stretch> line) { return Stretches(std::span(line.begin(), line.size())); }
    Steps& Lines(int count, std::span<const Stretch> line) {
        for (int i = 0; i < count && Ok(); ++i) Stretches(line);
        return *this;
    }
    Steps& Lines(int count, std::initializer_list<Stretch> line) {
        return Lines(count, std::span(line.begin(), line.size()));
    }

    Steps& Read(std::uint8_t address, std::uint8_t& value) { return Call(EepromByteRead, address, std::ref(value)); }
    Steps& ReadSigned(std::uint8_t address, int& value) { return Call(EepromSignedRead, address, std::ref(value)); }

private:
    AdjustContext& context_;
    ResultCode result_ = result::kSuccess;
};

void Append(Line& line, std::span<const Stretch> more) { line.insert(line.end(), more.begin(), more.end()); }
void Append(Line& line, std::initializer_list<Stretch> more) { line.insert(line.end(), more); }

// Equal neighbours become one stretch, so any line codes compactly.
Line StretchesOf(std::span<const std::uint8_t> bytes) {
    Line line;
    for (const std::uint8_t b : bytes) {
        if (!line.empty() && line.back().value == b) {
            ++line.back().count;
        } else {
            line.push_back({1, b});
        }
    }
    return line;
}

template <std::size_t N>
std::array<char, N> ZeroFilledField(std::string_view text) {
    std::array<char, N> field{};
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
    return field;
}

// ---------------------------------------------------------------- head check

ResultCode DotMisalignmentBody(Steps& s) {
    constexpr std::uint8_t kModeFill[] = {0xF0, 0x55};  // VSD1, VSD2
    for (int row = 0; row < 2 && s.Ok(); ++row) {
        for (int band = 0; band < 3 && s.Ok(); ++band) {
            for (int p = 0; p < 2; ++p) {
                const std::uint8_t f = kModeFill[p];
                s.ColorMode(1).DotSize(16 + p);
                for (int k = 0; k < 6; ++k) {
                    s.AbsoluteHorizontal(static_cast<std::uint16_t>(160 * (6 * p + k)))
                        .Block(kPrintedColourOrder[k], 80, 90)
                        .Lines(90, {{1, f}, {11, 0}, {1, f}, {11, 0}, {56, 0}});
                }
                s.Unit(10).Vcr(0);
            }
            s.Unit(10).Vcr(1);
        }
        s.Unit(10).Vcr(267);
    }
    return s.Result();
}

// ---------------------------------------------------------------- head angular

// One mark: a large dot pair of columns and their small neighbours.
constexpr Stretch kAngularMarkPair[] = {{1, 0xFF}, {1, 0x0F}, {1, 0xF0}, {15, 0},
                                        {1, 0xFF}, {1, 0x0F}, {1, 0xF0}, {15, 0}};

struct AngularBase {
    std::uint8_t stored;
    std::uint8_t position;
};
constexpr AngularBase kAngularBases[] = {{253, 3}, {0, 6}, {3, 9}};
constexpr std::uint8_t kAngularOtherBase = 0;

// The three test marks: where they sit and the blank bytes around them.
struct AngularTestMark {
    int offset;
    int gapBefore;
    int gapAfter;
};
constexpr AngularTestMark kAngularTestMarks[] = {{0, 72, 333}, {3, 180, 225}, {-3, 234, 171}};

// The lines of one 85-line block: the first line carries a small dot at each
// end so that the block's width shows on paper.
Steps& AngularBlockLines(Steps& s, std::span<const Stretch> middle, int tail) {
    Line first = {{1, 0x40}, {278, 0}};
    Append(first, middle);
    Append(first, {{tail - 1, 0}, {1, 0x01}});
    Line other = {{279, 0}};
    Append(other, middle);
    Append(other, {{tail, 0}});
    return s.Stretches(first).Lines(84, other);
}

// ---------------------------------------------------------------- Bi-D check

// Test pass l marks column kBidMarkedColumns[l] and prints with X + kBidDeltas[l].
constexpr int kBidMarkedColumns[] = {10, 14, 15};
constexpr int kBidDeltas[] = {0, 1, -1};
constexpr int kBidColumns = 18;
constexpr int kBidColumnWidth = 40;

Line BidReferenceLine(std::uint8_t e) {
    Line line;
    for (int column = 0; column < kBidColumns; ++column) {
        if (std::ranges::find(kBidMarkedColumns, column) != std::end(kBidMarkedColumns)) {
            Append(line, {{10, 0}, {4, e}, {4, 0}, {4, e}, {4, 0}, {4, e}, {10, 0}});
        } else {
            Append(line, {{kBidColumnWidth, 0}});
        }
    }
    return line;
}

Line BidTestLine(int markedColumn, std::uint8_t g) {
    Line line;
    for (int column = 0; column < kBidColumns; ++column) {
        if (column == markedColumn) {
            Append(line, {{10, 0}, {4, 0}, {4, g}, {4, 0}, {4, g}, {4, 0}, {10, 0}});
        } else {
            Append(line, {{kBidColumnWidth, 0}});
        }
    }
    return line;
}

ResultCode BidCheckPattern(AdjustContext& context, int set, int dotMode, bool black) {
    // The cells and mark fill are those of the Bi-D panel; ECO has a Typ set only.
    const BidModeRow* cells = FindBidMode(dotMode);
    const bool typSet = set == 1;
    if (cells == nullptr || (!typSet && !cells->inPgSet)) InternalError(context, "BidCheckPattern() error");
    const std::uint8_t address = BidValueAddress(*cells, typSet, black);
    const int colourMode = black ? 1 : 2;
    const std::uint8_t rasterColour = black ? colour::kBlack : colour::kMagenta;
    const int factoryColour = black ? 1 : 0;
    const auto kind = static_cast<BidKind>(dotMode);
    const Line reference = BidReferenceLine(cells->markFill);

    Steps s(context);
    int x = 0;
    s.ReadSigned(address, x);
    for (int band = 0; band < 3 && s.Ok(); ++band) {
        s.Reset().Graphics().DotSize(dotMode).Unit(10).ColorMode(colourMode).UniDirection(1).Horizontal(0)
            .Block(rasterColour, 720, 90)
            .Stretches({{1, 0x40}, {11519, 0}, {3600, 0}, {7200, 0}})
            .Lines(28, reference)
            .Stretches({{22319, 0}, {1, 0x01}})
            .Flush().Wait().Flush();
        for (int l = 0; l < 3; ++l) {
            s.Reset().Flush().Call(FactoryBidSet, kind, typSet, factoryColour, x + kBidDeltas[l]);
            s.Graphics().DotSize(dotMode).Unit(10).ColorMode(colourMode).UniDirection(3).Horizontal(0)
                .Block(rasterColour, 720, 90)
                .Stretches({{1, 0x40}, {18719, 0}})
                .Lines(38, BidTestLine(kBidMarkedColumns[l], cells->markFill))
                .Stretches({{18719, 0}, {1, 0x01}})
                .Flush();
        }
        s.Vcr(1).Flush().Wait().Flush();
    }
    s.Wait().Flush().Reset().Text(black ? kBidBlackValue : kBidColorValue).Bytes(DecimalField4(x))
        .Text(kBidValueEnd).Flush().Graphics().Unit(10).Vcr(190).Reset().Flush();
    // The test passes left the printer at X - 1: give it back its own value.
    s.Call(FactoryBidSet, kind, typSet, factoryColour, x);
    return s.Result();
}

// ---------------------------------------------------------------- staircase

// Six colour blocks side by side, each 120 bytes further right (2 bytes of
// gap between colours), filled with `fill`.
Steps& ColourStaircase(Steps& s, std::uint8_t fill) {
    for (int n = 0; n < 6; ++n) {
        const int lead = 120 * n + (n > 0 ? 2 : 0);
        const int width = n == 0 ? 120 : 118;
        s.Block(kPrintedColourOrder[static_cast<std::size_t>(n)], 720, 90)
            .Lines(90, {{lead, 0}, {width, fill}, {720 - lead - width, 0}});
        if (n < 5) s.Vcr(0);
    }
    return s;
}

// ---------------------------------------------------------------- A4 sheets

struct ModeLabel {
    int dotMode;
    std::string_view nextLabel;  // empty: none follows
};
constexpr ModeLabel kA4PatternModes[] = {{16, "VSD2 "}, {17, "VSD3 "}, {18, "ECO  "}, {19, ""}};
constexpr ModeLabel kA4PhotoModes[] = {{16, "VSD2 "}, {17, "VSD3 "}, {18, ""}};

// What tells the two A4 sheets apart.
struct A4Sheet {
    bool flushAfterPageSetup;
    bool headAngular;
    int feedBeforeHeading;
    int bidSet;
    std::span<const ModeLabel> modes;
    std::uint16_t feedBeforePitchLine;
};
constexpr A4Sheet kA4PatternSheet = {true, true, 0, 1, kA4PatternModes, 335};
constexpr A4Sheet kA4PhotoSheet = {false, false, 8, 0, kA4PhotoModes, 1516};

// A4 in 1/360 inch, low byte first: width 2976, length 4209.
constexpr std::array<std::uint8_t, 8> kA4PaperSize = {0xA0, 0x0B, 0x00, 0x00, 0x71, 0x10, 0x00, 0x00};

ResultCode A4Job(AdjustContext& context, const A4Sheet& sheet) {
    Steps s(context);
    s.Graphics().Call(ExtUnitSend, 1, 1, 1, 360).Call(PaperSizeSend, kA4PaperSize).Call(PageFormatSend, 42, 4167)
        .Call(PageLengthSend, 4125);
    if (sheet.flushAfterPageSetup) s.Flush();
    s.Call(EdgeLinePattern);
    if (sheet.headAngular) s.Call(HeadAngularCheckPattern, std::uint8_t{1});
    s.Flush();
    s.Reset().LineFeed(sheet.feedBeforeHeading).LineFeed(1).Text(kBidHeading).LineFeed(1).Flush();
    for (const ModeLabel& mode : sheet.modes) {
        s.Call(BidCheckBlackPattern, sheet.bidSet, mode.dotMode)
            .Call(BidCheckColorPattern, sheet.bidSet, mode.dotMode)
            .Flush();
        if (!mode.nextLabel.empty()) s.Text(mode.nextLabel).LineFeed(1).Flush();
    }
    s.Graphics().Unit(10).Vcr(sheet.feedBeforePitchLine).Call(PitchLinePattern).FormFeed();
    return s.Result();
}

// ---------------------------------------------------------------- inspection sheet

struct MarketNames {
    std::uint8_t marketByte;
    std::array<std::string_view, 4> byListPosition;  // start-up market list
    std::string_view anyPosition;                     // when set, whatever the list says
};
constexpr MarketNames kMarketNames[] = {
    {0, {"US", "EURO", "", ""}, ""},
    {4, {"PACIFIC", "KOREA", "CHINA", "TAIWAN"}, ""},
    {6, {}, "JAPAN  "},
};
constexpr std::string_view kUnknownMarket = "unknown";

std::string_view MarketName(std::uint8_t marketByte, int destinationIndex) {
    const auto names = std::ranges::find(kMarketNames, marketByte, &MarketNames::marketByte);
    if (names == std::end(kMarketNames)) return kUnknownMarket;
    if (!names->anyPosition.empty()) return names->anyPosition;
    if (destinationIndex < 0 || destinationIndex >= static_cast<int>(names->byListPosition.size())) return {};
    return names->byListPosition[static_cast<std::size_t>(destinationIndex)];
}

struct InkLine {
    std::string_view caption;
    std::int16_t InkAmounts::*amount;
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
static_assert(kInkLines[0].caption.size() + 1 == 9 && kInkLines[1].caption.size() + 1 == 16 &&
              kInkLines[2].caption.size() + 1 == 25 && kInkLines[3].caption.size() + 1 == 10 &&
              kInkLines[4].caption.size() + 1 == 21 && kInkLines[5].caption.size() + 1 == 25);

constexpr std::array<std::uint8_t, 6> kRawInkOffsets = {ink_offset::kBlack,   ink_offset::kCyan,
                                                        ink_offset::kLightCyan, ink_offset::kMagenta,
                                                        ink_offset::kLightMagenta, ink_offset::kYellow};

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
constexpr int kCircleBlockWidth = 60;  // bytes: 240 dots
constexpr int kCircleBlockLines = 80;

std::vector<std::uint8_t> CircleLine(int line) {
    const double radius = kCircleDiameterMm / 2;
    const double yMm = (line + 0.5 - kCircleBlockLines / 2.0) * kMmPerInch / kLinesPerInch;
    std::vector<std::uint8_t> bytes(kCircleBlockWidth, 0);
    for (int dot = 0; dot < kCircleBlockWidth * 4; ++dot) {
        const double xMm = (dot + 0.5 - kCircleBlockWidth * 2.0) * kMmPerInch / kDotsPerInch;
        if (std::abs(std::hypot(xMm, yMm) - radius) <= kCircleLineMm / 2) {
            bytes[static_cast<std::size_t>(dot / 4)] |= static_cast<std::uint8_t>(0xC0 >> (2 * (dot % 4)));
        }
    }
    return bytes;
}

}  // namespace

// ---------------------------------------------------------------- pieces

int ClampMarker(int marker) { return std::clamp(marker, -kMarkerLimit, kMarkerLimit); }

std::array<std::uint8_t, 28> MarkColumnLine(int marker) {
    // 31 blank dot pairs, then two bits per unit of the marker from -20 on.
    std::array<std::uint8_t, 28> line{};
    const int firstBit = 2 * 31 + 4 * (ClampMarker(marker) + kMarkerLimit);
    for (const int bit : {firstBit, firstBit + 1}) {
        line[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
    return line;
}

std::uint8_t HeadAngularBasePosition(std::uint8_t storedValue) {
    const auto base = std::ranges::find(kAngularBases, storedValue, &AngularBase::stored);
    return base == std::end(kAngularBases) ? kAngularOtherBase : base->position;
}

std::array<char, 30> MarketField(std::uint8_t marketByte, int destinationIndex) {
    return ZeroFilledField<30>(MarketName(marketByte, destinationIndex));
}

bool InkBlockValid(const StatusRecord& record) {
    return std::ranges::all_of(kRawInkOffsets,
                               [&record](std::size_t offset) { return CarriesInkAmount(record.RawInk(offset)); });
}

// ---------------------------------------------------------------- prepared files

std::optional<std::filesystem::path> FindPreparedFile(std::string_view name,
                                                      const std::filesystem::path& workingDirectory,
                                                      const std::filesystem::path& executableDirectory) {
    for (const auto& directory : {workingDirectory, executableDirectory}) {
        if (directory.empty()) continue;
        std::error_code ignored;
        const auto candidate = directory / name;
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::optional<std::filesystem::path> FindPreparedFile(std::string_view name) {
    std::error_code error;
    auto workingDirectory = std::filesystem::current_path(error);
    if (error) workingDirectory.clear();
    return FindPreparedFile(name, workingDirectory, ExecutableDirectory());
}

namespace {

// The most a piece of a prepared file may be; the work buffer has room to spare.
constexpr std::size_t kPrnPiece = 1000;
constexpr std::size_t kPrnWorkBuffer = 1024;

}  // namespace

ResultCode PrnFileSend(AdjustContext& context, const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) return result::kFileOpen;
    std::ifstream in(file, std::ios::binary);
    if (!in) return result::kFileOpen;
    std::array<std::uint8_t, kPrnWorkBuffer> piece{};
    for (;;) {
        in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(kPrnPiece));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        // A busy printer is given time; one out of paper is prompted for
        // paper first, once per refusal.
        const ResultCode sent =
            SendUntilAccepted(context, piece.data(), static_cast<std::uint32_t>(got), WhileRefused::RepaintAndWait);
        if (sent != result::kSuccess) return sent;
        if (got != kPrnPiece) break;
    }
    return result::kSuccess;
}

ResultCode CdrCheckFileCompose(AdjustContext& context) {
    // Both moves count in 1/360 inch; they reach the block's top-left corner.
    const auto centre = static_cast<int>(std::lround(kDiscCentreMm / kMmPerInch * kDotsPerInch));
    const auto top = static_cast<std::uint16_t>(centre - kCircleBlockLines / 2 * 3);  // a raster line is 3 units
    const auto left = static_cast<std::uint16_t>(centre - kCircleBlockWidth * 2);     // half the block's dots
    Steps s(context);
    s.Reset().Text(kCdrCaption).Reset().Graphics().Unit(10).UniDirection(1).DotSize(16).ColorMode(1)
        .VerticalLong(top).AbsoluteHorizontal(left).Block(colour::kBlack, kCircleBlockWidth, kCircleBlockLines);
    for (int line = 0; line < kCircleBlockLines && s.Ok(); ++line) s.Stretches(StretchesOf(CircleLine(line)));
    s.FormFeed();
    return s.Result();
}

// ---------------------------------------------------------------- patterns

ResultCode DotMisalignmentPattern(AdjustContext& context) {
    Steps s(context);
    s.Reset().Text(kDotMisalignmentTitle).Text(kDotMisalignmentModes).Text(kDotMisalignmentColours)
        .Reset().Graphics().Unit(10).UniDirection(1).DotSize(16);
    DotMisalignmentBody(s);
    s.Unit(30).Vcr(6).Reset().Flush();
    return s.Result();
}

ResultCode NozzleColumnShiftPattern(AdjustContext& context) {
    // Eleven nozzle columns of small dots, ten bytes apart.
    Line nozzles;
    for (int i = 0; i < 11; ++i) Append(nozzles, {{1, 0x55}, {9, 0}});
    Steps s(context);
    s.Reset().Text(kNozzleShiftTitle).Text(kNozzleShiftPairs).Flush()
        .Reset().Graphics().Unit(10).UniDirection(1).DotSize(18);
    for (int band = 0; band < 3 && s.Ok(); ++band) {
        // Black in the upper half of each block, the colour in the lower half.
        for (int i = 0; i < 5; ++i) {
            s.Block(colour::kBlack, 110, 90).Lines(45, nozzles).Run(4950, 0).RelativeHorizontal(50);
        }
        s.Unit(10).Vcr(0);
        for (std::size_t i = 1; i < kPrintedColourOrder.size(); ++i) {
            s.Block(kPrintedColourOrder[i], 110, 90).Run(4950, 0).Lines(45, nozzles).RelativeHorizontal(50);
        }
        s.Unit(10).Vcr(1);
    }
    s.Unit(30).Vcr(90).Vcr(6).Reset().Flush();
    return s.Result();
}

ResultCode VariableDotPattern(AdjustContext& context) {
    Steps s(context);
    s.Reset().Text(kVariableDotTitle).Flush().Reset().Graphics().Unit(10).UniDirection(1).DotSize(17).ColorMode(1);
    for (int band = 0; band < 3 && s.Ok(); ++band) {
        s.Block(colour::kBlack, 720, 90).Lines(90, {{240, 0xFF}, {240, 0xAA}, {240, 0x55}}).Unit(10).Vcr(1);
    }
    s.Unit(10).Vcr(284).Reset().Flush();
    return s.Result();
}

ResultCode EdgeLinePattern(AdjustContext& context) {
    Steps s(context);
    s.Unit(10).UniDirection(1).DotSize(16).ColorMode(0).VerticalLong(0)
        .Block(colour::kBlack, 720, 90)
        .Run(720, 0xFF)
        .Lines(59, {{1, 0xC0}, {719, 0}})
        .Run(30 * 720, 0)
        .VerticalLong(0).Vcr(24).Vcr(120).Flush();
    return s.Result();
}

ResultCode HeadAngularCheckPattern(AdjustContext& context, std::uint8_t direction) {
    Steps s(context);
    std::uint8_t stored = 0;
    s.Read(kHeadAngularAddress, stored);
    const std::uint8_t base = HeadAngularBasePosition(stored);

    s.Graphics().UniDirection(direction).ColorMode(1).DotSize(16).Unit(10).VerticalLong(80);
    Line reference = {{72, 0}};
    Append(reference, kAngularMarkPair);
    Append(reference, {{72, 0}});
    Append(reference, kAngularMarkPair);
    Append(reference, {{18, 0}});
    Append(reference, kAngularMarkPair);
    for (int band = 0; band < 3 && s.Ok(); ++band) {
        s.VerticalLong(0).Unit2880().Horizontal(6).Flush().Block(colour::kBlack, 720, 85);
        AngularBlockLines(s, reference, 171).Unit(10).Vcr(1);
    }

    s.Vcr(0).Flush().UniDirection(direction).ColorMode(1).DotSize(16).Unit(10).VerticalLong(252).Flush();
    for (int band = 0; band < 3 && s.Ok(); ++band) {
        for (const AngularTestMark& mark : kAngularTestMarks) {
            Line middle = {{mark.gapBefore, 0}};
            Append(middle, kAngularMarkPair);
            // Only the low byte of the position goes out: base 0 puts X-3 at 253.
            const auto position = static_cast<std::uint8_t>(base + mark.offset);
            s.Unit(10).Vcr(0).Horizontal(0).Unit2880().Flush().Horizontal(position).Flush()
                .Block(colour::kBlack, 720, 85);
            AngularBlockLines(s, middle, mark.gapAfter);
        }
        s.Unit(10).Vcr(1);
    }

    s.Flush().Reset().Flush().Text(kHeadAngularTitle).LineFeed(1).Flush().Text(kHeadAngularValue).Flush()
        // The printer prints its stored head angular value here.
        .Call(FactoryCommand40, kHeadAngularAddress, std::uint8_t{2})
        .Text(kCurrentValueMark).LineFeed(4).Text(kHeadAngularScale).LineFeed(1).Flush()
        .Graphics().Unit(10).Vcr(312).Flush();
    return s.Result();
}

ResultCode BidCheckBlackPattern(AdjustContext& context, int set, int dotMode) {
    return BidCheckPattern(context, set, dotMode, true);
}

ResultCode BidCheckColorPattern(AdjustContext& context, int set, int dotMode) {
    return BidCheckPattern(context, set, dotMode, false);
}

ResultCode PitchLinePattern(AdjustContext& context) {
    Steps s(context);
    s.Reset().Graphics().Unit360().UniDirection(1).DotSize(16).ColorMode(0)
        .Block(colour::kBlack, 720, 90)
        .Lines(89, {{720, 0}})
        .Run(720, 0xFF)
        .Flush().Reset().Flush().LineFeed(3).Text(kPitchLineTitle).Flush();
    return s.Result();
}

ResultCode BetaDotPattern(AdjustContext& context) {
    Steps s(context);
    s.Reset().Text(kBetaDotTitle).Flush().Reset().Graphics().Unit(10).UniDirection(1).DotSize(16);
    for (int band = 0; band < 3 && s.Ok(); ++band) ColourStaircase(s, 0xFF).Unit(10).Vcr(1).Unit(30);
    s.Vcr(89);
    return s.Result();
}

ResultCode DotSizePattern(AdjustContext& context) {
    struct DotFill {
        int dotMode;
        std::uint8_t fill;
    };
    constexpr DotFill kLargeThenSmall[] = {{16, 0xFF}, {18, 0x55}};
    Steps s(context);
    s.Reset().Text(kDotSizeTitle).Flush().Reset().Graphics().Unit(10).UniDirection(1);
    for (const DotFill& dots : kLargeThenSmall) {
        s.DotSize(dots.dotMode);
        for (int band = 0; band < 2 && s.Ok(); ++band) ColourStaircase(s, dots.fill).Unit(30).Vcr(90).Unit(10);
    }
    s.Vcr(30);
    return s.Result();
}

namespace {

constexpr int kBarBlockWidth = 727;
constexpr int kBarBlockLines = 68;
constexpr int kBarLeadingLines = 27;

// A block of 68 lines with one bar line; the blank lines around it move it by one line per marker unit.
ResultCode BarLineBlock(AdjustContext& context, int blankBefore, std::initializer_list<Stretch> bar, int blankAfter) {
    Steps s(context);
    s.Reset().Graphics().Unit(10).ColorMode(1).DotSize(16)
        .Block(colour::kBlack, kBarBlockWidth, kBarBlockLines)
        .Run(kBarBlockWidth * blankBefore, 0)
        .Stretches(bar)
        .Run(kBarBlockWidth * blankAfter, 0)
        .Vcr(0);
    return s.Result();
}

}  // namespace

ResultCode BarLinePattern(AdjustContext& context, int marker) {
    const int v = ClampMarker(marker);
    return BarLineBlock(context, kBarLeadingLines + (v + kMarkerLimit), {{42, 0xFF}, {643, 0}, {42, 0xFF}},
                        kMarkerLimit - v);
}

ResultCode BarLineMirrorPattern(AdjustContext& context, int marker) {
    const int v = ClampMarker(marker);
    return BarLineBlock(context, kBarLeadingLines + (kMarkerLimit - v),
                        {{5, 0}, {42, 0xFF}, {633, 0}, {42, 0xFF}, {5, 0}}, v + kMarkerLimit);
}

ResultCode MarkColumnPattern(AdjustContext& context, int marker) {
    const auto marked = MarkColumnLine(marker);
    // Every byte of a marked line goes out as a literal record.
    Line literal;
    for (const std::uint8_t b : marked) literal.push_back({1, b});
    Steps s(context);
    s.Graphics().Unit(10).ColorMode(1).DotSize(16)
        .Block(colour::kBlack, 28, 90)
        .Lines(40, {{28, 0}})
        .Lines(50, literal)
        .Vcr(0).Reset();
    return s.Result();
}

// ---------------------------------------------------------------- jobs

ResultCode HeadCheckJob(AdjustContext& context) {
    Steps s(context);
    s.Call(DotMisalignmentPattern).Call(NozzleColumnShiftPattern).Call(VariableDotPattern).FormFeed().Flush();
    return s.Result();
}

ResultCode A4PatternJob(AdjustContext& context) { return A4Job(context, kA4PatternSheet); }

ResultCode A4PhotoJob(AdjustContext& context) { return A4Job(context, kA4PhotoSheet); }

ResultCode G0SCheckJob(AdjustContext& context) {
    Steps s(context);
    int top = 0, left = 0, right = 0, bottom = 0;
    // The markers sit at the stored steps, read as the PW sensor panel reads them.
    s.Call(PwSensorStepRead, kPwSensorTop, std::ref(top))
        .Call(PwSensorStepRead, kPwSensorLeft, std::ref(left))
        .Call(PwSensorStepRead, kPwSensorRight, std::ref(right))
        .Call(PwSensorStepRead, kPwSensorBottom, std::ref(bottom));
    s.Reset().Call(RemoteTableSend, 2).LineFeed(1).Flush();

    // PW sensor markers: top bar, right and left columns (the bottom bar comes last).
    s.Call(FactoryCommandCD, 20, 279).Call(FactoryCommandF1, 1, 2880, 50, 1).Flush()
        .Call(FactoryCommandF1, 0, 2880, 775, 0).Flush();
    s.Call(BarLinePattern, top).Flush().Wait();
    s.Reset().Call(FactoryCommandCD, 1, 1650).Flush().Call(FactoryCommandCD, 20, 1750).Flush()
        .Call(FactoryCommandF2, 1, 1).Call(MarkColumnPattern, right).Vcr(0).Flush().Wait();
    s.Reset().Call(FactoryCommandCD, 1, 250).Reset().Call(FactoryCommandCD, 20, 170).Flush()
        .Call(FactoryCommandF2, 0, 1).Call(MarkColumnPattern, left).Vcr(0).Flush().Wait().Vcr(360).Flush();
    s.Call(BetaDotPattern).Call(DotSizePattern).Reset().Flush();

    std::string counter, headId, usbId;
    std::uint8_t market = 0;
    s.Call([&counter](AdjustContext& c) { return WasteInkCounterRead(c, counter); })
        .Call(HeadIdRead, std::ref(headId))
        .Call(UsbIdRead, std::ref(usbId))
        .Read(kMarketAddress, market);
    s.Text(kCounterCaption).Bytes(ZeroFilledField<5>(counter)).LineFeed(2)
        .Text(kHeadIdCaption).Bytes(ZeroFilledField<15>(headId)).LineFeed(2)
        .Text(kUsbIdCaption).Bytes(ZeroFilledField<18>(usbId)).LineFeed(2)
        .Text(kMarketCaption).Bytes(MarketField(market, context.selection.destinationIndex)).LineFeed(2);

    s.Call(StatusInquire);
    if (s.Ok() && InkBlockValid(context.statusRecord)) {
        for (const InkLine& ink : kInkLines) {
            if (ink.startsLine) s.LineFeed(1);
            s.Text(ink.caption).Bytes(DecimalField4(context.inkAmounts.*ink.amount)).Bytes(std::span("%", 1));
        }
    }

    s.LineFeed(1).Flush().Reset().Call(FactoryCommandCD, 1, 279).Flush()
        .Call(FactoryCommandF1, 0, 10000, 208, 1).Flush()
        .Call(BarLineMirrorPattern, bottom).Flush().Reset().Flush().FormFeed();
    return s.Result();
}

ResultCode CdrPrintJob(AdjustContext& context) {
    const auto file = FindPreparedFile(kCdrPrintFile);
    if (!file) return result::kFileOpen;
    return PrnFileSend(context, *file);
}

// ---------------------------------------------------------------- print buttons

ResultCode HeadCheckPrintSequence(AdjustContext& context) { return HeadCheckJob(context); }

ResultCode InspectionPrintSequence(AdjustContext& context) { return G0SCheckJob(context); }

ResultCode A4PrintSequence(AdjustContext& context) {
    return Steps(context).Call(RemoteTableSend, 5).Flush().Call(A4PatternJob).Result();
}

ResultCode A4PhotoPrintSequence(AdjustContext& context) {
    return Steps(context).Call(RemoteTableSend, 6).Flush().Call(A4PhotoJob).Result();
}

ResultCode CdrPrintSequence(AdjustContext& context) { return CdrPrintJob(context); }

ResultCode NozzleCheckPrintSequence(AdjustContext& context) {
    return Steps(context).Call(NozzleCheckPrint).FormFeed().Result();
}

ResultCode FirmwareVersionPrintSequence(AdjustContext& context) {
    return Steps(context).Call(FirmwareVersionPrint).FormFeed().Result();
}

}  // namespace dazeze
