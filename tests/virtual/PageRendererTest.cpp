// The page renderer: dots land where the stream's units, positions and moves
// put them, in their ink; the adjustment patterns read off the picture as
// off paper. Positions are worked out here from the units the stream sets,
// in 1/28800 inch (28800 / 360 = 80 a 1/360-inch unit, 10 a 1/2880-inch one).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestBench.h"
#include "VirtualTestSupport.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"
#include "virtual/PageRenderer.h"
#include "virtual/StreamDecoder.h"

namespace dazeze::vprinter::test {
namespace {

constexpr std::int64_t kPerInch = 28800;
constexpr std::int64_t k360 = kPerInch / 360;
// The printable area starts 48/360 inch from the paper's left edge and at the
// default top margin of 42/360 inch; a dot is centred half its 1/360-inch cell in.
constexpr std::int64_t kLeft = 48 * k360;
constexpr std::int64_t kTop = 42 * k360;
constexpr std::int64_t kHalfDot = k360 / 2;

class Collect : public StreamSink {
public:
    void OnCommand(StreamCommand command) override { commands.push_back(std::move(command)); }
    void OnStreamError(StreamError error) override { errors.push_back(error.message); }
    std::vector<StreamCommand> commands;
    std::vector<std::string> errors;
};

std::vector<StreamCommand> Decode(const Bytes& bytes) {
    Collect sink;
    StreamDecoder decoder(sink);
    decoder.Feed(bytes, 0);
    EXPECT_TRUE(decoder.Finish());
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front();
    return sink.commands;
}

std::int64_t Pixel(std::int64_t ticks, int dpi) { return ticks * dpi / kPerInch; }

bool IsWhite(Rgb pixel) { return pixel == kPaperWhite; }

// A pixel inked by `ink` alone: every channel is white less a share of
// what the ink takes away, the same share for all three.
bool IsTintOf(Rgb pixel, Ink ink) {
    if (IsWhite(pixel)) return false;
    const Rgb c = InkColour(ink);
    const int p[3] = {pixel.r, pixel.g, pixel.b}, k[3] = {c.r, c.g, c.b};
    int strongest = 0;
    for (int ch = 1; ch < 3; ++ch) {
        if (255 - k[ch] > 255 - k[strongest]) strongest = ch;
    }
    const double share = (255.0 - p[strongest]) / (255 - k[strongest]);
    for (int ch = 0; ch < 3; ++ch) {
        if (std::abs((255 - p[ch]) - share * (255 - k[ch])) > 2.0) return false;
    }
    return true;
}

std::size_t InkedPixels(const RgbImage& image) {
    std::size_t count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += IsWhite(image.At(x, y)) ? 0 : 1;
    }
    return count;
}

// The first columns of the inked runs along one row.
std::vector<int> RunStarts(const RgbImage& image, int row) {
    std::vector<int> starts;
    bool inRun = false;
    for (int x = 0; x < image.width; ++x) {
        const bool inked = !IsWhite(image.At(x, row));
        if (inked && !inRun) starts.push_back(x);
        inRun = inked;
    }
    return starts;
}

Bytes Word(unsigned value) { return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)}; }

// ESC @, unit 1/360 inch, raster 1/360 x 1/120 inch.
const Bytes kSetUp = {0x1B, 0x40, 0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A, 0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01};

// One raster line of one byte: a large dot in the first position.
Bytes OneDotBlock(std::uint8_t colour) { return {0x1B, 0x69, colour, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xC0}; }

TEST(PageRenderer, ARasterBlockLandsInItsInkWhereEscDollarAndEscVPutIt) {
    struct Case { std::uint8_t colour; Ink ink; unsigned down; unsigned across; };
    const Case cases[] = {
        {0x00, Ink::Black, 360, 180}, {0x02, Ink::Cyan, 100, 720},     {0x01, Ink::Magenta, 720, 0},
        {0x04, Ink::Yellow, 0, 1000}, {0x12, Ink::LightCyan, 50, 50}, {0x11, Ink::LightMagenta, 2000, 2500},
    };
    for (const Case& c : cases) {
        for (int dpi : {90, 180, 360}) {
            const Bytes stream = Concat({kSetUp, {0x1B, 0x28, 0x76, 0x02, 0x00}, Word(c.down), {0x1B, 0x24}, Word(c.across),
                                         OneDotBlock(c.colour), {0x0C}});
            RenderOptions options;
            options.dpi = dpi;
            const auto pages = RenderPages(Decode(stream), options);
            ASSERT_EQ(pages.size(), 1u);
            const RgbImage& image = pages[0].image;
            const int x = static_cast<int>(Pixel(kLeft + c.across * k360 + kHalfDot, dpi));
            const int y = static_cast<int>(Pixel(kTop + c.down * k360 + kHalfDot, dpi));
            SCOPED_TRACE(testing::Message() << "colour " << int{c.colour} << " at " << dpi << " dpi");
            EXPECT_TRUE(IsTintOf(image.At(x, y), c.ink));
            EXPECT_EQ(InkedPixels(image), 1u);
            EXPECT_EQ(pages[0].dots, 1u);
            EXPECT_EQ(pages[0].dotsOffSheet, 0u);
        }
    }
}

TEST(PageRenderer, UnitsAndMovesOfEveryKindPlaceTheDot) {
    const Bytes unit2880 = {0x1B, 0x28, 0x55, 0x05, 0x00, 0x01, 0x01, 0x01, 0x40, 0x0B};
    const Bytes unit180 = {0x1B, 0x28, 0x55, 0x01, 0x00, 0x14};
    struct Case { const char* what; Bytes moves; std::int64_t x; std::int64_t y; };
    const Case cases[] = {
        {"ESC ( $ in 1/2880", Concat({unit2880, {0x1B, 0x28, 0x24, 0x04, 0x00, 0x40, 0x0B, 0x00, 0x00}}), 2880 * 10, 0},
        {"ESC ( v four bytes in 1/180", Concat({unit180, {0x1B, 0x28, 0x76, 0x04, 0x00, 0xB4, 0x00, 0x00, 0x00}}), 0,
         180 * 160},
        {"ESC \\ back from ESC $", {0x1B, 0x24, 0xE8, 0x03, 0x1B, 0x5C, 0x9C, 0xFF}, (1000 - 100) * k360, 0},
        {"CR after a move", {0x1B, 0x24, 0xE8, 0x03, 0x0D}, 0, 0},
        {"LF: a sixth of an inch, back to the left", {0x1B, 0x24, 0xE8, 0x03, 0x0A}, 0, kPerInch / 6},
        {"a caption moves ten characters to the inch", Concat({Text("ab"), {0x00}}), 2 * kPerInch / 10, 0},
        {"a raster block leaves the head at its right end",
         {0x1B, 0x69, 0x04, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00}, 4 * k360, 0},
    };
    for (const Case& c : cases) {
        RenderOptions options;
        options.dpi = 2880;
        options.drawText = false;
        const std::int64_t cx = kLeft + c.x + kHalfDot, cy = kTop + c.y + kHalfDot;
        options.area = {cx - 200, cy - 200, 400, 400};
        const auto pages = RenderPages(Decode(Concat({kSetUp, c.moves, OneDotBlock(0x00)})), options);
        ASSERT_EQ(pages.size(), 1u) << c.what;
        // At 2880 dpi the large dot is a disc about eleven pixels across,
        // centred in the window.
        EXPECT_TRUE(IsTintOf(pages[0].image.At(20, 20), Ink::Black)) << c.what;
        EXPECT_TRUE(IsWhite(pages[0].image.At(20, 28))) << c.what;
        EXPECT_TRUE(IsWhite(pages[0].image.At(12, 20))) << c.what;
        EXPECT_EQ(pages[0].dotsOffSheet, 0u) << c.what;
    }
}

TEST(PageRenderer, DotSizesFollowTheDotModeAndTheCode) {
    // Diameter in pixels at 2880 dpi along the dot's row, per mode and code.
    struct Case { std::uint8_t mode; std::uint8_t byte; };
    int previous = 1000;
    for (Case c : {Case{16, 0xC0}, Case{16, 0x80}, Case{16, 0x40}, Case{18, 0x40}}) {
        const Bytes stream = Concat({kSetUp, {0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, c.mode},
                                     {0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, c.byte}});
        RenderOptions options;
        options.dpi = 2880;
        options.area = {kLeft - 200, kTop - 200 + kHalfDot, 600, 400};
        const auto pages = RenderPages(Decode(stream), options);
        ASSERT_EQ(pages.size(), 1u);
        int width = 0;
        for (int x = 0; x < pages[0].image.width; ++x) width += IsWhite(pages[0].image.At(x, 20)) ? 0 : 1;
        const int expected = DotDiameterMicrons(c.mode, c.byte >> 6) * 2880 / 25400;
        EXPECT_NEAR(width, expected, 1) << int{c.mode} << " " << int{c.byte};
        EXPECT_LT(width, previous);
        previous = width;
    }
}

TEST(PageRenderer, TheSheetHasTheDeclaredSizeElseA4AndEachFormFeedIsAPage) {
    // ESC ( S 2976 x 4208 in 1/360 inch, then three form feeds.
    const Bytes sized = Concat({kSetUp, {0x1B, 0x28, 0x53, 0x08, 0x00, 0xA0, 0x0B, 0x00, 0x00, 0x70, 0x10, 0x00, 0x00},
                                {0x0C, 0x0C, 0x0C}});
    RenderOptions options;
    options.dpi = 90;
    const auto pages = RenderPages(Decode(sized), options);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages) {
        EXPECT_EQ(page.image.width, 2976 / 4);
        EXPECT_EQ(page.image.height, 4208 / 4);
        EXPECT_EQ(InkedPixels(page.image), 0u);
    }
    const auto a4 = RenderPages(Decode(Concat({kSetUp, OneDotBlock(0x00)})), options);
    ASSERT_EQ(a4.size(), 1u);  // the sheet left in the printer
    EXPECT_EQ(a4[0].image.width, 745);   // 210 mm at 90 dpi, rounded up
    EXPECT_EQ(a4[0].image.height, 1053);  // 297 mm
}

TEST(PageRenderer, DotsBeyondThePaperAreCountedNotDrawn) {
    // 30000/360 inch down is far below an A4 sheet.
    const Bytes stream = Concat({kSetUp, {0x1B, 0x28, 0x76, 0x02, 0x00}, Word(30000), OneDotBlock(0x00), {0x0C}});
    const auto pages = RenderPages(Decode(stream), {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].dots, 1u);
    EXPECT_EQ(pages[0].dotsOffSheet, 1u);
    EXPECT_EQ(InkedPixels(pages[0].image), 0u);
}

class PrinterRender : public PrinterTest {};

TEST_F(PrinterRender, RemoteAndFactoryCommandsDrawNothing) {
    Connect();
    ASSERT_EQ(Send(MediaTableStream()), result::kSuccess);
    ASSERT_EQ(Send(FactoryFrame(0x42, 0x21, {117, 0})), result::kSuccess);
    ASSERT_EQ(Send({0x0C}), result::kSuccess);
    ASSERT_TRUE(printer.StreamErrors().empty());
    std::vector<std::string> names;
    for (const auto& command : printer.Commands()) names.push_back(command.name);
    ASSERT_EQ(names, (std::vector<std::string>{"remote enter", "remote SN", "remote exit", "factory 0x42", "FF"}));
    const auto pages = RenderPages(printer.Commands(), {});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(InkedPixels(pages[0].image), 0u);
}

TEST(PageRenderer, CaptionsAreGreyBoxesOrNothing) {
    const Bytes stream = Concat({kSetUp, Text("I I"), {0x00, 0x0C}});
    for (bool draw : {true, false}) {
        RenderOptions options;
        options.dpi = 360;
        options.drawText = draw;
        const auto pages = RenderPages(Decode(stream), options);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].characters, 2u);
        // The middle of the first character's cell, and of the space after it.
        const int y = static_cast<int>(Pixel(kTop + kPerInch / 20, 360));
        const Rgb first = pages[0].image.At(static_cast<int>(Pixel(kLeft + kPerInch / 20, 360)), y);
        const Rgb space = pages[0].image.At(static_cast<int>(Pixel(kLeft + 3 * kPerInch / 20, 360)), y);
        EXPECT_EQ(IsTintOf(first, Ink::Black), draw);
        EXPECT_TRUE(IsWhite(space));
        if (draw) {
            EXPECT_GT(first.r, 100);  // lighter than ink
        }
    }
}

// ---- The adjustment patterns, composed by the program ------------------------

class PatternRender : public ::testing::Test {
protected:
    void SetUp() override {
        bench.printer.KeepTray(false);
        bench.Connect();
    }
    std::vector<PrintedPage> Render(RenderOptions options) {
        bench.printer.FinishStream();
        EXPECT_TRUE(bench.printer.StreamErrors().empty());
        return RenderPages(bench.printer.Commands(), options);
    }
    dazeze::test::TestBench bench;
};

TEST_F(PatternRender, FirstDotLineStandsAtTheFirstDotPositionTheStoredValueGives) {
    ASSERT_EQ(FirstDotPattern(bench.context), result::kSuccess);
    // Its line: 29 raster lines of one large dot at the block's first
    // position, the block at the start of the printable area, raster lines
    // 3/360 inch apart. The stored value moves the area 1/1440 inch a step.
    for (int stored : {0, 40, -40, 127, -128}) {
        for (int dpi : {90, 360}) {
            RenderOptions options;
            options.dpi = dpi;
            options.drawText = false;  // the caption stands beside the line's top
            options.firstDot = static_cast<std::int8_t>(stored);
            const auto pages = Render(options);
            ASSERT_EQ(pages.size(), 1u);
            const RgbImage& image = pages[0].image;
            EXPECT_EQ(image.width, 2976 * dpi / 360);
            EXPECT_EQ(image.height, 4208 * dpi / 360);
            const int x = static_cast<int>(Pixel(kLeft + stored * (kPerInch / 1440) + kHalfDot, dpi));
            SCOPED_TRACE(testing::Message() << "stored " << stored << " at " << dpi << " dpi, column " << x);
            for (int line : {0, 14, 28}) {
                const int y = static_cast<int>(Pixel(kTop + line * 3 * k360 + kHalfDot, dpi));
                EXPECT_EQ(RunStarts(image, y), std::vector<int>{x}) << "raster line " << line;
                EXPECT_TRUE(IsTintOf(image.At(x, y), Ink::Black));
                EXPECT_TRUE(IsWhite(image.At(x + 1, y)));
            }
            // Nothing below the 29th raster line but the caption.
            const int below = static_cast<int>(Pixel(kTop + 30 * 3 * k360 + kHalfDot, dpi));
            EXPECT_TRUE(IsWhite(image.At(x, below)));
        }
    }
}

TEST_F(PatternRender, HeadAngularTestMarksStandOffTheReferenceByMinusSixToSix) {
    bench.printer.Unit("USB001").eeprom[117] = 2;
    ASSERT_EQ(HeadAngularPattern(bench.context), result::kSuccess);
    // The caption's line feed (1/6 inch), then unit 1/180 inch, 90 down: the
    // reference bands start 1/2 inch further; three of them 1/360 apart, then
    // 89/120 inch: the test bands start 3/4 inch below the reference. Marks:
    // 36 bytes apart from byte 270, the reference at 6/2880 inch, sub-pattern
    // m at 3m/2880.
    const std::int64_t referenceMiddle = kTop + kPerInch / 6 + kPerInch / 2 + 45 * 3 * k360;
    const std::int64_t testMiddle = referenceMiddle + kPerInch * 3 / 4;
    const std::int64_t firstMark = kLeft + 270 * 4 * k360;
    RenderOptions options;
    options.dpi = 2880;
    options.area = {firstMark - 400, 0, 5 * 36 * 4 * k360 + 800, 40};
    options.area.top = referenceMiddle;
    const auto reference = Render(options);
    options.area.top = testMiddle;
    const auto test = Render(options);
    ASSERT_EQ(reference.size(), 1u);
    ASSERT_EQ(test.size(), 1u);
    // Each mark is two bars (four dots, two blank, four dots).
    const auto referenceBars = RunStarts(reference[0].image, 2);
    const auto testBars = RunStarts(test[0].image, 2);
    ASSERT_EQ(referenceBars.size(), 10u);
    ASSERT_EQ(testBars.size(), 10u);
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(testBars[2 * m] - referenceBars[2 * m], 3 * m - 6) << "mark " << m;
        EXPECT_EQ(testBars[2 * m + 1] - referenceBars[2 * m + 1], 3 * m - 6) << "mark " << m;
    }
    // The reference marks themselves sit 36 bytes (144 dots) apart.
    EXPECT_EQ(referenceBars[2] - referenceBars[0], 144 * 8);
    EXPECT_EQ(bench.printer.Unit("USB001").eeprom[117], 2);  // restored after the print
}

TEST_F(PatternRender, HeadAngularCheckMarksStandWhereTheStoredValueSaysTheBaseIs) {
    // Pairs of marks at bytes 351, 459, 513 of the line; the reference at
    // 6/2880 inch, the tests at b, b + 3 and b - 3 with the base b of the
    // stored value: X, X+3 and X-3 read off relative to the reference.
    struct Case { std::uint8_t stored; int offsets[3]; };
    for (Case c : {Case{0, {0, 3, -3}}, Case{3, {3, 6, 0}}, Case{253, {-3, 0, -6}}}) {
        bench.printer.ClearLog();
        bench.printer.Unit("USB001").eeprom[117] = c.stored;
        ASSERT_EQ(HeadAngularCheckPattern(bench.context, 1), result::kSuccess);
        // 80/360 inch down, 85 raster lines of 3/360; the tests 252/360 below
        // the reference bands' start plus the three 1/360 steps.
        const std::int64_t referenceMiddle = kTop + 80 * k360 + 42 * 3 * k360;
        const std::int64_t testMiddle = kTop + 80 * k360 + 3 * k360 + 252 * k360 + 42 * 3 * k360;
        RenderOptions options;
        options.dpi = 2880;
        options.drawText = false;
        options.area = {kLeft + 351 * 4 * k360 - 400, referenceMiddle, (549 - 351) * 4 * k360 + 800, 40};
        const auto reference = Render(options);
        options.area.top = testMiddle;
        const auto test = Render(options);
        ASSERT_EQ(reference.size(), 1u);
        ASSERT_EQ(test.size(), 1u);
        const auto referenceBars = RunStarts(reference[0].image, 2);
        const auto testBars = RunStarts(test[0].image, 2);
        ASSERT_EQ(referenceBars.size(), 12u) << int{c.stored};
        ASSERT_EQ(testBars.size(), 12u) << int{c.stored};
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(testBars[i] - referenceBars[i], c.offsets[i / 4]) << "stored " << int{c.stored} << " bar " << i;
        }
    }
}

}  // namespace
}  // namespace dazeze::vprinter::test
