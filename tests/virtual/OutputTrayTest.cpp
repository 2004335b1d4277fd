// The output tray: what a virtual printer put out is kept as PNG pages beside
// its state, and what a failed job left on a sheet is not.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestBench.h"
#include "VirtualTestSupport.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"
#include "virtual/OutputTray.h"
#include "virtual/PageImage.h"

namespace dazeze::vprinter::test {
namespace {

RgbImage ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image = DecodePng(bytes);
    if (!image) throw std::runtime_error(path.string() + " is not a PNG we can read");
    return *image;
}

// Column of the first dot line at 90 dpi for a stored first dot value: 48/360
// inch, the value in 1/1440 inch, half a 1/360 dot, in 1/2880 inch.
int FirstDotColumn(int stored) { return (384 + 2 * stored + 4) * 90 / 2880; }
// A row through the first dot line: its 15th raster line (3/360 inch apart)
// below the 42/360-inch top margin.
constexpr int kFirstDotRow = (42 * 8 + 14 * 24 + 4) * 90 / 2880;

bool Inked(const RgbImage& image, int x, int y) { return !(image.At(x, y) == kPaperWhite); }

class Tray : public ::testing::Test {
protected:
    std::vector<std::filesystem::path> Pages() { return TrayPages(bench.printer.TrayDirectory("USB001")); }
    dazeze::test::TestBench bench;
};

TEST_F(Tray, KeepsThePrintedPageBesideTheState) {
    bench.printer.Unit("USB001").eeprom[89] = 40;
    bench.Connect();
    ASSERT_EQ(FirstDotPattern(bench.context), result::kSuccess);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], bench.stateDir.Path() / "USB001" / "tray" / "0001.png");
    const RgbImage page = ReadPng(pages[0]);
    EXPECT_EQ(page.width, 2976 / 4);  // the job's paper, 1/360 inch, at 90 dpi
    EXPECT_EQ(page.height, 4208 / 4);
    const int x = FirstDotColumn(40);
    EXPECT_TRUE(Inked(page, x, kFirstDotRow));
    EXPECT_FALSE(Inked(page, x - 1, kFirstDotRow));
    EXPECT_FALSE(Inked(page, x + 1, kFirstDotRow));
    EXPECT_FALSE(Inked(page, FirstDotColumn(0), kFirstDotRow));
}

TEST_F(Tray, KeepsNothingOfAJobWhoseLinkFailedAndTheNextPageClean) {
    bench.printer.Unit("USB001").eeprom[89] = 0;   // first dot
    bench.printer.Unit("USB001").eeprom[87] = 24;  // top margin: 24/720 inch lower
    bench.Connect();
    // The first packet (the dot line) arrives, the second is lost.
    bench.printer.FailCall(Op::SendDataChannel, 2, result::kLinkError);
    EXPECT_NE(FirstDotPattern(bench.context), result::kSuccess);
    EXPECT_TRUE(Pages().empty());
    // The next job's page does not carry the lost job's line, though the
    // bytes left in the command buffer go out first and close its block.
    ASSERT_EQ(TopMarginPrintButtonJob(bench.context), result::kSuccess);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const RgbImage page = ReadPng(pages[0]);
    EXPECT_FALSE(Inked(page, FirstDotColumn(0), kFirstDotRow));
    // The top margin bar: one raster line of 106 x 0xFF at the top margin,
    // 42/360 inch and the stored 24/720 inch down.
    const int bar = (42 * 8 + 24 * 4 + 4) * 90 / 2880;
    EXPECT_TRUE(Inked(page, FirstDotColumn(0), bar));
    EXPECT_FALSE(Inked(page, FirstDotColumn(0), bar - 2));
    EXPECT_FALSE(Inked(page, FirstDotColumn(0), bar + 2));
}

TEST_F(Tray, KeepsNothingOfAStreamThePrinterRefused) {
    bench.Connect();
    bench.printer.SetState(printer_state::kError, 4);  // paper jam: the data is refused
    EXPECT_EQ(FirstDotPattern(bench.context), result::kPrinterError);
    bench.printer.SetState(printer_state::kReady, 0);
    bench.printer.FinishStream();
    EXPECT_TRUE(Pages().empty());
}

TEST_F(Tray, AFaultInTheStreamSpoilsTheSheetUntilItsFormFeed) {
    bench.Connect();
    auto send = [&](const Bytes& bytes) {
        std::uint8_t flag = 0;
        return bench.printer.SendDataChannel(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &flag);
    };
    // A byte outside any command, then a dot, then the form feed.
    ASSERT_EQ(send({0x1B, 0x40, 0x07, 0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xC0, 0x0C}),
              result::kSuccess);
    EXPECT_FALSE(bench.printer.StreamErrors().empty());
    EXPECT_TRUE(Pages().empty());
    ASSERT_EQ(send({0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xC0, 0x0C}), result::kSuccess);
    EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(Tray, ASheetWithoutItsFormFeedIsDroppedWhenTheLinkEnds) {
    bench.Connect();
    std::uint8_t flag = 0;
    const Bytes dot{0x1B, 0x40, 0x1B, 0x69, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xC0};
    ASSERT_EQ(bench.printer.SendDataChannel(dot.data(), static_cast<std::uint32_t>(dot.size()), &flag), result::kSuccess);
    ASSERT_EQ(bench.printer.D4Termination(&flag), result::kSuccess);
    bench.Connect();
    const Bytes formFeed{0x0C};
    ASSERT_EQ(bench.printer.SendDataChannel(formFeed.data(), 1, &flag), result::kSuccess);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);  // the form feed puts out a clean sheet
    const RgbImage page = ReadPng(pages[0]);
    for (int y = 0; y < page.height; y += 1) {
        for (int x = 0; x < page.width; ++x) ASSERT_FALSE(Inked(page, x, y)) << x << "," << y;
    }
}

TEST_F(Tray, KeepsTheNewestTwentyInOrder) {
    bench.Connect();
    std::uint8_t flag = 0;
    const Bytes formFeed{0x0C};
    for (int i = 0; i < 23; ++i) {
        ASSERT_EQ(bench.printer.SendDataChannel(formFeed.data(), 1, &flag), result::kSuccess);
    }
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), kTrayPages);
    EXPECT_EQ(pages.front().filename(), "0004.png");
    EXPECT_EQ(pages.back().filename(), "0023.png");
}

TEST_F(Tray, ARemotePrintIsThePageItsFormFeedPutsOut) {
    bench.Connect();
    ASSERT_EQ(NozzleCheckPrintButtonJob(bench.context), result::kSuccess);
    EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(Tray, IsOffWhenTurnedOff) {
    bench.printer.KeepTray(false);
    bench.Connect();
    ASSERT_EQ(FirstDotPattern(bench.context), result::kSuccess);
    EXPECT_TRUE(Pages().empty());
}

TEST(PngFile, RoundTripsAndCarriesItsSizeInTheHeader) {
    RgbImage image(5, 3);
    image.Set(0, 0, {1, 2, 3});
    image.Set(4, 2, {250, 0, 128});
    const auto png = EncodePng(image);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_GT(png.size(), 33u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(png[19], 5);  // width, big-endian
    EXPECT_EQ(png[23], 3);  // height
    const auto back = DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);
    auto broken = png;
    broken[40] ^= 0xFF;  // inside the compressed data: the chunk's CRC no longer fits
    EXPECT_FALSE(DecodePng(broken));
}

}  // namespace
}  // namespace dazeze::vprinter::test
