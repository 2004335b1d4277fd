// Every command encoder, the run-length records and the two composites, byte
// for byte; and that a stream built from them decodes cleanly.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "print/DazezeRaster.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

// One parameter row: a name that becomes the gtest suffix, a callable that appends one encoder's
// output to the context, and the exact bytes that must then be held.
struct EncoderCase {
    const char* name;
    std::function<ResultCode(AdjustContext&)> encode;
    Bytes expected;
};

// Each instantiated case gets a fresh connected bench, so its buffer starts empty and its send log
// is clear.
class EncoderTest : public ConnectedBench, public ::testing::TestWithParam<EncoderCase> {};

// Encoders only append: the command is held whole and nothing is sent yet.
TEST_P(EncoderTest, AppendsExactlyItsCommand) {
    // The lambda receives the bench's context, so whatever the encoder appends lands in the
    // command buffer that Held reads.
    EXPECT_EQ(GetParam().encode(bench.context), result::kSuccess);

    // Comparing the held bytes with the expected ones checks the exact length as well, so a stray
    // trailing byte fails the case.
    EXPECT_EQ(Held(bench.context), GetParam().expected);
    // An empty send log shows that no command here reaches the 1000-byte threshold on its own, so
    // nothing is flushed.
    EXPECT_TRUE(SendCalls(bench.printer).empty());
}

// Multi-byte arguments are written low byte first: Unit 30 gives 0x1E, Vertical 0x1234 gives 0x34
// 0x12, AbsoluteHorizontal 1920 (0x0780) gives 0x80 0x07, and RasterHeader width 720 (0x02D0)
// gives 0xD0 0x02. Colour modes other than 1 and 2 are expected as 0x00, and negative line-feed
// counts as nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, EncoderTest,
    ::testing::Values(
        EncoderCase{"Reset", [](auto& c) { return ResetSend(c); }, {0x1B, 0x40}},
        EncoderCase{"GraphicsMode", [](auto& c) { return GraphicsModeSend(c); },
                    {0x1B, 0x28, 0x47, 0x01, 0x00, 0x01}},
        EncoderCase{"Unit", [](auto& c) { return UnitSend(c, 30); },
                    {0x1B, 0x28, 0x55, 0x01, 0x00, 0x1E}},
        EncoderCase{"UniDirection", [](auto& c) { return UniDirectionSend(c, 3); },
                    {0x1B, 0x55, 0x03}},
        EncoderCase{"DotSize", [](auto& c) { return DotSizeSend(c, 0x11); },
                    {0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x11}},
        EncoderCase{"ColorModeMono", [](auto& c) { return ColorModeSend(c, 1); },
                    {0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x01}},
        EncoderCase{"ColorModeColour", [](auto& c) { return ColorModeSend(c, 2); },
                    {0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x02}},
        EncoderCase{"ColorModeOther", [](auto& c) { return ColorModeSend(c, 5); },
                    {0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x00}},
        EncoderCase{"Home", [](auto& c) { return HomeSend(c); }, {0x1B, 0x3C, 0x0D}},
        EncoderCase{"Vertical", [](auto& c) { return VerticalSend(c, 0x1234); },
                    {0x1B, 0x28, 0x76, 0x02, 0x00, 0x34, 0x12}},
        EncoderCase{"VerticalCR", [](auto& c) { return VerticalCRSend(c, 300); },
                    {0x1B, 0x28, 0x76, 0x02, 0x00, 0x2C, 0x01, 0x0D}},
        EncoderCase{"VerticalLong", [](auto& c) { return VerticalLongSend(c, 0xFFFF); },
                    {0x1B, 0x28, 0x76, 0x04, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
        EncoderCase{"Horizontal", [](auto& c) { return HorizontalSend(c, 6); },
                    {0x1B, 0x28, 0x24, 0x04, 0x00, 0x06, 0x00, 0x00, 0x00}},
        EncoderCase{"HorizontalLargest", [](auto& c) { return HorizontalSend(c, 255); },
                    {0x1B, 0x28, 0x24, 0x04, 0x00, 0xFF, 0x00, 0x00, 0x00}},
        EncoderCase{"AbsoluteHorizontal", [](auto& c) { return AbsoluteHorizontalSend(c, 1920); },
                    {0x1B, 0x24, 0x80, 0x07}},
        EncoderCase{"AbsoluteHorizontalLargest", [](auto& c) { return AbsoluteHorizontalSend(c, 0xFFFF); },
                    {0x1B, 0x24, 0xFF, 0xFF}},
        EncoderCase{"RelativeHorizontal", [](auto& c) { return RelativeHorizontalSend(c, 50); },
                    {0x1B, 0x5C, 0x32, 0x00}},
        EncoderCase{"RelativeHorizontalHighByte", [](auto& c) { return RelativeHorizontalSend(c, 0x1234); },
                    {0x1B, 0x5C, 0x34, 0x12}},
        EncoderCase{"Resolution", [](auto& c) { return ResolutionSend(c, 0x68, 0x01, 3, 1); },
                    {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01}},
        EncoderCase{"StandardResolution", [](auto& c) { return StandardResolutionSend(c); },
                    {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01}},
        EncoderCase{"RasterHeader",
                    [](auto& c) { return RasterHeaderSend(c, 0x12, 1, 2, 720, 300); },
                    {0x1B, 0x69, 0x12, 0x01, 0x02, 0xD0, 0x02, 0x2C, 0x01}},
        EncoderCase{"PaperSize",
                    [](auto& c) { return PaperSizeSend(c, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}); },
                    {0x1B, 0x28, 0x53, 0x08, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}},
        EncoderCase{"PageFormat", [](auto& c) { return PageFormatSend(c, 120, 4125); },
                    {0x1B, 0x28, 0x63, 0x04, 0x00, 0x78, 0x00, 0x1D, 0x10}},
        EncoderCase{"PageLength", [](auto& c) { return PageLengthSend(c, 4125); },
                    {0x1B, 0x28, 0x43, 0x04, 0x00, 0x1D, 0x10, 0x00, 0x00}},
        EncoderCase{"Unit360", [](auto& c) { return Unit360Send(c); },
                    {0x1B, 0x28, 0x55, 0x05, 0x00, 0x04, 0x08, 0x04, 0xA0, 0x05}},
        EncoderCase{"Unit2880", [](auto& c) { return Unit2880Send(c); },
                    {0x1B, 0x28, 0x55, 0x05, 0x00, 0x01, 0x01, 0x01, 0x40, 0x0B}},
        EncoderCase{"ExtUnit", [](auto& c) { return ExtUnitSend(c, 2, 4, 8, 1440); },
                    {0x1B, 0x28, 0x55, 0x05, 0x00, 0x02, 0x04, 0x08, 0xA0, 0x05}},
        EncoderCase{"ResetDraft", [](auto& c) { return ResetDraftSend(c); },
                    {0x1B, 0x40, 0x1B, 0x78, 0x30}},
        EncoderCase{"LineFeeds", [](auto& c) { return LineFeedSend(c, 3); },
                    {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A}},
        EncoderCase{"NoLineFeed", [](auto& c) { return LineFeedSend(c, 0); }, {}},
        EncoderCase{"NegativeLineFeeds", [](auto& c) { return LineFeedSend(c, -4); }, {}},
        EncoderCase{"RasterMode", [](auto& c) { return RasterModeSend(c, 20, 1, 0x10, 2); },
                    {0x1B, 0x40,                                // reset
                     0x1B, 0x28, 0x47, 0x01, 0x00, 0x01,        // graphics mode
                     0x1B, 0x28, 0x55, 0x01, 0x00, 0x14,        // unit 1/180
                     0x1B, 0x55, 0x01,                          // unidirectional
                     0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x10,  // dot size
                     0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x02}}  // colour
        ),
    [](const auto& info) { return std::string(info.param.name); });

// Run-length records of the raster data.
INSTANTIATE_TEST_SUITE_P(
    RunLength, EncoderTest,
    ::testing::Values(
        EncoderCase{"LiteralByte", [](auto& c) { return RepeatSend(c, 1, 0x40); }, {0x00, 0x40}},
        EncoderCase{"ShortestRun", [](auto& c) { return RepeatSend(c, 2, 0x00); }, {0xFF, 0x00}},
        EncoderCase{"RunOf120", [](auto& c) { return RepeatSend(c, 120, 0xAA); }, {0x89, 0xAA}},
        EncoderCase{"LongestRun", [](auto& c) { return RepeatSend(c, 129, 0x00); }, {0x80, 0x00}},
        EncoderCase{"LongSingleByte", [](auto& c) { return RepeatSendLong(c, 1, 0x55); }, {0x00, 0x55}},
        EncoderCase{"Long120", [](auto& c) { return RepeatSendLong(c, 120, 0x00); }, {0x89, 0x00}},
        EncoderCase{"Long121", [](auto& c) { return RepeatSendLong(c, 121, 0x00); },
                {0x89, 0x00, 0x00, 0x00}},
        EncoderCase{"Long240", [](auto& c) { return RepeatSendLong(c, 240, 0x00); },
                {0x89, 0x00, 0x89, 0x00}},
        EncoderCase{"Long270", [](auto& c) { return RepeatSendLong(c, 270, 0xFF); },
                {0x89, 0xFF, 0x89, 0xFF, 0xE3, 0xFF}},
        EncoderCase{"LongEmpty", [](auto& c) { return RepeatSendLong(c, 0, 0x00); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain fixture for composites, which may flush part of what they build.
class CompositeTest : public ConnectedBench, public ::testing::Test {};

TEST_F(CompositeTest, PaperFeedPushesTheModeOutAndLeavesTheFeedForTheNextFlush) {
    // 0x0168 is 360. It is encoded into the vertical command as 0x68 0x01.
    ASSERT_EQ(PaperFeedSend(bench.context, 0x0168), result::kSuccess);

    // Only the reset and graphics-mode bytes form a packet, so the composite flushes after those
    // eight bytes and before the unit command.
    EXPECT_EQ(bench.printer.DataPackets(),
              (std::vector<Bytes>{{0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01}}));
    // The unit 0x1680 is 5760, written 0x80 0x16. The held tail ends with a reset that waits for
    // the next flush or threshold.
    EXPECT_EQ(Held(bench.context),
              (Bytes{0x1B, 0x28, 0x55, 0x05, 0x00, 0x01, 0x01, 0x01, 0x80, 0x16,  // 1/5760 inch
                     0x1B, 0x28, 0x76, 0x02, 0x00, 0x68, 0x01, 0x0D,              // feed, CR
                     0x1B, 0x40}));
}

TEST_F(CompositeTest, FormFeedEjectsAndPushesTheJobOut) {
    // The reset appended first checks that a form feed also pushes out bytes that were held before
    // it.
    ASSERT_EQ(ResetSend(bench.context), result::kSuccess);
    ASSERT_EQ(FormFeedSend(bench.context), result::kSuccess);

    // A single packet holds the earlier reset followed by 0x0C, so the eject byte is appended and
    // then the whole buffer is flushed.
    EXPECT_EQ(bench.printer.DataPackets(), (std::vector<Bytes>{{0x1B, 0x40, 0x0C}}));
    // Length zero after the flush means nothing of the job stays behind.
    EXPECT_EQ(bench.context.commandBuffer.length, 0);
}

// A send that fails in the middle of a composite ends it there: nothing after
// the failing append is stored and no further send is tried.
struct CompositeFailureCase {
    // The case label, which becomes the gtest suffix.
    const char* name;
    // The prefill places the threshold crossing at a chosen byte. For example, 995 plus the two
    // reset bytes plus three graphics-mode bytes makes 1000 exactly.
    int prefill;  // bytes held before the composite starts
    // Builds the composite under test against the bench's context and returns the first failing
    // result.
    std::function<ResultCode(AdjustContext&)> compose;
    // With the prefill, these bytes fill the buffer to the threshold or to the flush point. Any
    // bytes of the composite after them must be absent.
    Bytes heldTail;  // what the composite appended before the failure
};

class CompositeFailureTest : public ConnectedBench,
                             public ::testing::TestWithParam<CompositeFailureCase> {};

// Each composite is made to hit exactly one failing send, and the test checks both the returned
// code and what stays held.
TEST_P(CompositeFailureTest, StopsAtTheFailingSendWithItsResult) {
    // The prefill is taken from Pattern, so its bytes can be told apart from command bytes in the
    // held comparison.
    const Bytes prefill = Pattern(GetParam().prefill);
    // Filling the buffer before failures are armed keeps this setup append free of any send error.
    ASSERT_EQ(DataSend(bench.context, prefill), result::kSuccess);
    // Armed after the prefill, this failure hits the send that the composite itself triggers.
    bench.printer.FailCall(vprinter::Op::SendDataChannel, 1, result::kPortIoFailure);

    // The composite must hand back the port failure itself rather than a later success or a
    // different code.
    EXPECT_EQ(GetParam().compose(bench.context), result::kPortIoFailure);

    // A single attempted send shows the composite stopped at the failure and did not retry or go
    // on to later flushes.
    EXPECT_EQ(SendCalls(bench.printer).size(), 1u);
    // LineFeeds with a prefill of 997 keeps 0x0D 0x0A 0x0D, which reaches 1000, and drops the
    // rest. RepeatSendLong(360) keeps 0x89 0x00 0x89 the same way. PaperFeed and FormFeed fail at
    // their own flush and keep everything they appended.
    EXPECT_EQ(Held(bench.context), Concat({prefill, GetParam().heldTail}));
}

// The five cases cover a failure at an explicit flush and a failure at a threshold crossing part
// way through a command or record.
INSTANTIATE_TEST_SUITE_P(
    Composites, CompositeFailureTest,
    ::testing::Values(
        CompositeFailureCase{"PaperFeedAtItsFlush", 0,
                             [](auto& c) { return PaperFeedSend(c, 360); },
                             {0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01}},
        CompositeFailureCase{"RasterModeInsideGraphicsMode", 995,
                             [](auto& c) { return RasterModeSend(c, 20, 1, 0x10, 2); },
                             {0x1B, 0x40, 0x1B, 0x28, 0x47}},
        CompositeFailureCase{"FormFeedAtItsFlush", 0, [](auto& c) { return FormFeedSend(c); },
                             {0x0C}},
        CompositeFailureCase{"LineFeedsInsideTheSecond", 997,
                             [](auto& c) { return LineFeedSend(c, 3); }, {0x0D, 0x0A, 0x0D}},
        CompositeFailureCase{"LongRunInsideTheSecondRecord", 997,
                             [](auto& c) { return RepeatSendLong(c, 360, 0x00); },
                             {0x89, 0x00, 0x89}}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer's decoder checks that a raster block carries exactly width x
// lines bytes. A block whose records fall short must be flagged, so that a
// clean decode of the full block means something.
struct RasterBlockCase {
    const char* name;
    // The line count that the raster header announces to the decoder.
    std::uint16_t lines;
    // Whether the decoder should accept the stream. It is true only when the records supply width
    // times lines bytes.
    bool clean;
};

// Parameterised on the announced line count, so the same records can be checked against a matching
// header and a too-large one.
class RasterStreamTest : public ConnectedBench,
                         public ::testing::TestWithParam<RasterBlockCase> {};

// The records carry 1 + 85 + 1 + 33 = 120 bytes, which is 3 lines of 40. A header announcing 4
// lines expects 160, leaving the block 40 bytes short.
TEST_P(RasterStreamTest, DecodesAsTheHeaderAnnounces) {
    // A short alias, because the lambdas below capture the context by reference.
    AdjustContext& c = bench.context;
    // Three lines of 40 bytes: a literal dot, a blank run across two line
    // ends, a literal dot, then a run of medium dots to the end.
    const ResultCode composed = FirstFailure(
        [&] { return RasterModeSend(c, 20, 1, 0x10, 2); }, [&] { return ResolutionSend(c, 0x68, 0x01, 3, 1); },
        [&] { return RasterHeaderSend(c, 0x00, 1, 2, 40, GetParam().lines); },
        [&] { return RepeatSend(c, 1, 0xC0); }, [&] { return RepeatSendLong(c, 85, 0x00); },
        [&] { return RepeatSend(c, 1, 0x01); }, [&] { return RepeatSendLong(c, 33, 0xAA); },
        [&] { return FormFeedSend(c); });
    // Composition must fully succeed, so a decode failure can only come from the block contents
    // and not from a dropped command.
    ASSERT_EQ(composed, result::kSuccess);

    // FinishStream ends decoding of everything sent. The form feed's flush has already pushed the
    // whole stream out.
    EXPECT_EQ(bench.printer.FinishStream(), GetParam().clean);
    // Stream errors are expected to be empty exactly when the decode is clean, so the failure flag
    // and the error list must agree.
    EXPECT_EQ(bench.printer.StreamErrors().empty(), GetParam().clean);
}

// Complete matches the 120 bytes of records, while OneLineShort announces 4 lines and so expects
// 160.
INSTANTIATE_TEST_SUITE_P(Blocks, RasterStreamTest,
                         ::testing::Values(RasterBlockCase{"Complete", 3, true},
                                           RasterBlockCase{"OneLineShort", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::test
