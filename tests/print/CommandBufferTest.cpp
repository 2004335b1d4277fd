// The command buffer: when it sends, what it sends, and what it keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBench.h"
#include "print/DazezeRaster.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

class CommandBufferTest : public ConnectedBench, public ::testing::Test {};

struct ThresholdCase {
    const char* name;
    std::vector<int> appends;          // byte counts of successive DataSend calls
    std::vector<std::size_t> packets;  // sizes of the packets that must go out
};

class CommandBufferThresholdTest : public CommandBufferTest,
                                   public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CommandBufferThresholdTest, SendsEveryThousandBytesAndKeepsTheRest) {
    const ThresholdCase& c = GetParam();
    Bytes stream;
    for (const int count : c.appends) {
        const Bytes part = Pattern(count, static_cast<int>(stream.size()));
        ASSERT_EQ(DataSend(bench.context, part), result::kSuccess);
        stream.insert(stream.end(), part.begin(), part.end());
    }

    const auto packets = bench.printer.DataPackets();
    ASSERT_EQ(packets.size(), c.packets.size());
    Bytes sent;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(packets[i].size(), c.packets[i]) << "packet " << i;
        sent.insert(sent.end(), packets[i].begin(), packets[i].end());
    }
    // Nothing lost, nothing doubled: what went out plus what is held is the stream.
    EXPECT_EQ(Concat({sent, Held(bench.context)}), stream);
    // A sent buffer starts over from zeros, so nothing old lingers behind the held bytes.
    const auto& store = bench.context.commandBuffer;
    for (std::size_t i = static_cast<std::size_t>(store.length); i < store.buffer.size(); ++i) {
        ASSERT_EQ(store.buffer[i], 0) << "at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Appends, CommandBufferThresholdTest,
    ::testing::Values(ThresholdCase{"Below", {999}, {}},
                      ThresholdCase{"ExactlyThousandAtOnce", {1000}, {1000}},
                      ThresholdCase{"ThousandAndOneInTwoCalls", {1000, 1}, {1000}},
                      ThresholdCase{"CrossingInsideACall", {600, 600}, {1000}},
                      ThresholdCase{"TwoFullPackets", {1000, 999, 1}, {1000, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandBufferTest, FlushOfAnEmptyBufferStillSendsAnEmptyPacket) {
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);

    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_TRUE(sends[0].bytes.empty());
    EXPECT_EQ(sends[0].result, result::kSuccess);
}

TEST_F(CommandBufferTest, FlushSendsWhatIsHeldAndEmptiesTheBuffer) {
    const Bytes content = Pattern(37);
    ASSERT_EQ(DataSend(bench.context, content), result::kSuccess);
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);

    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{content});
    EXPECT_EQ(bench.context.commandBuffer.length, 0);
    EXPECT_EQ(bench.context.commandBuffer.buffer, (std::array<std::uint8_t, 1024>{}));
}

TEST_F(CommandBufferTest, NothingToAppendAppendsNothing) {
    const std::uint8_t bytes[] = {1, 2, 3};
    for (const int count : {0, -1, -1000}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(DataSend(bench.context, bytes, count), result::kSuccess);
        EXPECT_EQ(bench.context.commandBuffer.length, 0);
    }
    EXPECT_TRUE(SendCalls(bench.printer).empty());
}

TEST_F(CommandBufferTest, CaptionGoesOutWithItsTerminatingZero) {
    ASSERT_EQ(TextSend(bench.context, "Head angular adjustment\r\n"), result::kSuccess);

    const std::string caption = "Head angular adjustment\r\n";
    Bytes expected(caption.begin(), caption.end());
    expected.push_back(0x00);
    ASSERT_EQ(expected.size(), 26u);
    EXPECT_EQ(Held(bench.context), expected);
}

TEST_F(CommandBufferTest, FailedSendInsideAnAppendStopsStoringAndKeepsEverything) {
    const Bytes first = Pattern(990);
    ASSERT_EQ(DataSend(bench.context, first), result::kSuccess);
    bench.printer.FailCall(vprinter::Op::SendDataChannel, 1, result::kPortIoFailure);

    const Bytes second = Pattern(20, 990);
    EXPECT_EQ(DataSend(bench.context, second), result::kPortIoFailure);

    // The ten bytes that reached the threshold are kept; the ten after them never got in.
    EXPECT_EQ(Held(bench.context), Concat({first, Bytes(second.begin(), second.begin() + 10)}));
    EXPECT_EQ(SendCalls(bench.printer).size(), 1u);
    EXPECT_TRUE(bench.printer.DataPackets().empty());
}

TEST_F(CommandBufferTest, LeftoverOfAFailedSendNeverGrowsPastTheThresholdAndGoesOutFirst) {
    const Bytes full = Pattern(1000);
    bench.printer.GoSilent(true);
    ASSERT_NE(DataSend(bench.context, full), result::kSuccess);
    // A printer that stays off while more is appended: every append fails
    // and the buffer must not creep towards (and past) its capacity.
    const std::uint8_t more[] = {0xEE};
    for (int i = 0; i < 40; ++i) {
        ASSERT_NE(DataSend(bench.context, more), result::kSuccess);
        ASSERT_EQ(bench.context.commandBuffer.length, CommandBuffer::kSendThreshold);
    }
    EXPECT_EQ(Held(bench.context), full);

    // Printer back on and the link renegotiated: the leftover goes out first.
    bench.printer.GoSilent(false);
    bench.Connect();
    ASSERT_EQ(DataSend(bench.context, more), result::kSuccess);

    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{full});
    EXPECT_EQ(Held(bench.context), Bytes{0xEE});
}

}  // namespace
}  // namespace dazeze::test
