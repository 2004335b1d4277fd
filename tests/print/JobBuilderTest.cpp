// The job builder: a job stops at its first failure and returns it
// unchanged, and a raster block can only ever hold what its header declares.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "print/JobBuilder.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::Op;

// ESC ( D for the standard resolution, then ESC i for a 10 x 2 black block.
const Bytes kSmallBlockStart = {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01,
                                0x1B, 0x69, 0x00, 0x01, 0x02, 0x0A, 0x00, 0x02, 0x00};

// ---- Blocks that would disagree with their header ----------------------------

struct BlockFaultCase {
    const char* name;
    std::function<void(JobBuilder&)> job;  // around a black block of 10 x 2
};

class RasterBlockDeathTest : public ConnectedBench, public ::testing::TestWithParam<BlockFaultCase> {};

// A generator fault ends the program before the printer could read past a
// block's end or take the next command for raster data.
TEST_P(RasterBlockDeathTest, EndsTheProgramInsteadOfSendingIt) {
    bench.screen.onMessage = EchoMessageToStderr;
    EXPECT_EXIT(
        {
            JobBuilder job(bench.context);
            GetParam().job(job);
            // Only reached when the fault went unnoticed.
            std::exit(0);
        },
        ::testing::ExitedWithCode(70), "text=RasterBlock\\(\\) error");
}

void Block(JobBuilder& job, const std::function<void(RasterBlock&)>& body) {
    job.Raster(0x00, 10, 2, body);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RasterBlockDeathTest,
    ::testing::Values(
        BlockFaultCase{"RecordPastTheEnd", [](JobBuilder& j) { Block(j, [](RasterBlock& b) { b.Run(21, 0x00); }); }},
        BlockFaultCase{"LastRecordPastTheEnd",
                       [](JobBuilder& j) { Block(j, [](RasterBlock& b) { b.BlankLines(1).Run(9, 0xFF).Run(2, 0x00); }); }},
        BlockFaultCase{"LineOfTheWrongWidth",
                       [](JobBuilder& j) { Block(j, [](RasterBlock& b) { b.Line({Literal(0xC0), Zeros(8)}); }); }},
        BlockFaultCase{"LiteralsPastTheEnd",
                       [](JobBuilder& j) {
                           Block(j, [](RasterBlock& b) {
                               const std::uint8_t bytes[21] = {};
                               b.Literals(bytes);
                           });
                       }},
        BlockFaultCase{"ClosedWithBytesMissing", [](JobBuilder& j) { Block(j, [](RasterBlock& b) { b.BlankLines(1); }); }},
        BlockFaultCase{"ClosedEmpty", [](JobBuilder& j) { Block(j, [](RasterBlock&) {}); }},
        BlockFaultCase{"ClosedOneByteShort",
                       [](JobBuilder& j) { Block(j, [](RasterBlock& b) { b.Run(19, 0x55); }); }},
        BlockFaultCase{"CommandInsideTheBlock",
                       [](JobBuilder& j) {
                           Block(j, [&j](RasterBlock& b) {
                               b.BlankLines(1);
                               j.VerticalCR(0);
                               b.BlankLines(1);
                           });
                       }},
        BlockFaultCase{"BlockInsideTheBlock",
                       [](JobBuilder& j) {
                           Block(j, [&j](RasterBlock&) { Block(j, [](RasterBlock& inner) { inner.BlankLines(2); }); });
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

class JobBuilderTest : public ConnectedBench, public ::testing::Test {};

TEST_F(JobBuilderTest, ABlockMayRunAcrossLineEnds) {
    ASSERT_EQ(JobBuilder(bench.context).Raster(0x00, 10, 2, [](RasterBlock& b) { b.Run(15, 0xAA).Run(5, 0x00); }).Result(),
              result::kSuccess);
    EXPECT_EQ(Held(bench.context), Concat({kSmallBlockStart, {0xF2, 0xAA, 0xFC, 0x00}}));
}

TEST_F(JobBuilderTest, AFullBlockIsClosedAndTheJobGoesOn) {
    JobBuilder job(bench.context);
    job.Raster(0x00, 10, 2, [](RasterBlock& b) {
           EXPECT_EQ(b.Remaining(), 20);
           b.Line({Literal(0xC0), Zeros(9)}).BlankLines(1);
           EXPECT_EQ(b.Remaining(), 0);
       })
        .Text("A");
    ASSERT_EQ(job.Result(), result::kSuccess);
    EXPECT_EQ(Held(bench.context), Concat({kSmallBlockStart, {0x00, 0xC0, 0xF8, 0x00, 0xF7, 0x00, 'A', 0x00}}));
}

// ---- The first failure ends the job ---------------------------------------------

TEST_F(JobBuilderTest, AFailingStepStopsEveryLaterStepAndItsResultComesBackUnchanged) {
    constexpr ResultCode kFirst = 0x1234;
    constexpr ResultCode kLater = 0x5678;
    int calls = 0;
    bool blockBodyRan = false;
    const auto counted = [&calls](AdjustContext&, ResultCode result) {
        ++calls;
        return result;
    };

    JobBuilder job(bench.context);
    job.Text("before").Call(counted, kFirst);
    EXPECT_FALSE(job.Ok());
    std::uint8_t read = 0x77;
    job.Call(counted, kLater)
        .Call(counted, result::kSuccess)
        .Text("after")
        .Reset()
        .FormFeed()
        .ReadByte(117, read)
        .WaitUntilReady()
        .Raster(0x00, 10, 2, [&blockBodyRan](RasterBlock&) { blockBodyRan = true; });

    EXPECT_EQ(job.Result(), kFirst);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(blockBodyRan);
    EXPECT_EQ(read, 0x77);
    // Only the step before the failure reached the buffer; nothing reached the printer.
    EXPECT_EQ(Held(bench.context), (Bytes{'b', 'e', 'f', 'o', 'r', 'e', 0x00}));
    EXPECT_TRUE(bench.printer.Calls().empty());
}

TEST_F(JobBuilderTest, AFailedReadStopsTheJobBeforeAnythingIsSent) {
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
    std::uint8_t value = 0;
    int laterCalls = 0;
    JobBuilder job(bench.context);
    job.ReadByte(117, value).Text("never").Flush().Call([&laterCalls](AdjustContext&) {
        ++laterCalls;
        return result::kSuccess;
    });

    EXPECT_EQ(job.Result(), result::kLinkError);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_TRUE(Held(bench.context).empty());
    EXPECT_TRUE(SendCalls(bench.printer).empty());
}

// A send that fails inside a block ends the job with the link's result: the
// rest of the block and everything after it are left out, and the short block
// is not taken for a generator fault.
TEST_F(JobBuilderTest, ASendFailingInsideABlockEndsTheJobWithTheLinksResult) {
    bench.printer.FailCall(Op::SendDataChannel, 1, result::kPortIoFailure);
    int linesTried = 0;
    JobBuilder job(bench.context);
    job.Raster(0x00, 720, 90,
               [&linesTried](RasterBlock& b) {
                   for (int line = 0; line < 90; ++line) {
                       ++linesTried;
                       b.Line({Literal(0xC0), Zeros(719)});
                   }
               })
        .Text("after")
        .Flush();

    EXPECT_EQ(job.Result(), result::kPortIoFailure);
    EXPECT_EQ(linesTried, 90);  // the body runs on, but its records do nothing
    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].result, result::kPortIoFailure);
}

}  // namespace
}  // namespace dazeze::test
