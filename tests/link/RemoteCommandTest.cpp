// Remote-mode commands: the media tables with their header and checksum, the
// report prints and the default load, byte for byte; the printer leaves
// remote mode after each; failures stop them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeRaster.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

// Checks the byte streams of the remote-mode commands against fixed expectations: each command
// wraps its body between the enter sequence kEnter and the exit sequence kExit, so the fake
// printer must finish each stream out of remote mode without errors. Media tables are only
// appended to the send buffer with a header and a 16-bit checksum and wait for the next flush,
// while the report prints flush at once. When the data channel send fails, each command stops with
// that result and leaves what it had appended held. An unknown table number ends the process
// through an error message box.
const Bytes kEnter = {0x1B, 0x28, 0x52, 0x08, 0x00, 0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'};
const Bytes kExit = {0x1B, 0x00, 0x00, 0x00};

const Bytes kTable2 = {
    0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x58, 0x02, 0xa0, 0x04,
    0x3d, 0x01, 0x3b, 0x02, 0x00, 0x00, 0x00, 0x00, 0x50, 0x08, 0x84, 0x10, 0x18, 0x15, 0xc8, 0x19,
    0xe0, 0x3d, 0xa0, 0x0f, 0x8c, 0x0a, 0x30, 0x05, 0x8c, 0x00, 0x0a, 0x01, 0x2c, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x04, 0x0a, 0x04, 0x0f, 0x0f, 0x0f,
    0x0f, 0x0f, 0x06, 0x04, 0x0f, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};

// Table 3 is table 2 ending in 01; table 4 is table 3 ending in 00 01 01 01 00 01.
Bytes Table3() {
    // Only the last byte changes, from 0x02 to 0x01, so table 3's checksum is table 2's minus one:
    // 0x07D9 becomes 0x07D8.
    Bytes table = kTable2;
    table[75] = 0x01;
    return table;
}
Bytes Table4() {
    Bytes table = Table3();
    // Three bytes go from 0x00 to 0x01, so the checksum rises by three: 0x07D8 becomes 0x07DB.
    table[71] = table[72] = table[73] = 0x01;
    return table;
}

const Bytes kTable5 = {
    0x0d, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x58, 0x02, 0x96, 0x04,
    0x0b, 0x01, 0x40, 0x02, 0x00, 0x00, 0x00, 0x00, 0x50, 0x08, 0x84, 0x10, 0x18, 0x15, 0xc8, 0x19,
    0xe0, 0x3d, 0xa0, 0x0f, 0x8c, 0x0a, 0x30, 0x05, 0x8c, 0x00, 0x0a, 0x01, 0x2c, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x04, 0x0a, 0x04, 0x0f, 0x0f, 0x0f,
    0x0f, 0x0f, 0x06, 0x04, 0x0f, 0x0f, 0x00, 0x01, 0x01, 0x01, 0x00, 0x02};

const Bytes kTable6 = {
    0x17, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x58, 0x02, 0x96, 0x04,
    0xf3, 0x00, 0x49, 0x02, 0x00, 0x00, 0x00, 0x00, 0x50, 0x08, 0x84, 0x10, 0x18, 0x15, 0xc8, 0x19,
    0xe0, 0x3d, 0xa0, 0x0f, 0x8c, 0x0a, 0x30, 0x05, 0x8c, 0x00, 0x0a, 0x01, 0x2c, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x09, 0x0a, 0x04, 0x0f, 0x0f, 0x0f,
    0x0f, 0x0f, 0x06, 0x04, 0x0f, 0x0f, 0x00, 0x01, 0x01, 0x01, 0x00, 0x01};

struct TableCase {
    int number;
    Bytes table;
    Bytes checksum;  // 16-bit sum of the table, low byte first
};

// ConnectedBench supplies a bench that is already connected, so only the remote command's own
// traffic is seen.
class RemoteTableTest : public ConnectedBench, public ::testing::TestWithParam<TableCase> {};

TEST_P(RemoteTableTest, AppendsHeaderTableChecksumAndExitWithoutSending) {
    const TableCase& c = GetParam();
    // Every table is 76 bytes; a wrong length would make the expected stream meaningless, so the
    // test stops here.
    ASSERT_EQ(c.table.size(), 76u);

    ASSERT_EQ(RemoteTableSend(bench.context, c.number), result::kSuccess);

    // The 13-byte kEnter plus six header bytes makes the 19 bytes checked below.
    const Bytes header = Concat({kEnter, {'S', 'N', 0x50, 0x00, 0x00, 0x0C}});
    ASSERT_EQ(header.size(), 19u);
    // 19 header bytes, 76 table bytes, 2 checksum bytes and the 4-byte kExit give 101 held bytes.
    const Bytes expected = Concat({header, c.table, c.checksum, kExit});
    EXPECT_EQ(Held(bench.context), expected);
    // RemoteTableSend only appends to the buffer, so no send call may have reached the printer
    // yet.
    EXPECT_TRUE(SendCalls(bench.printer).empty());

    // Once the job that follows flushes, the printer takes it and is out of remote mode.
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);
    // The whole 101-byte stream leaves in one packet at the flush.
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{expected});
    // FinishStream reports whether the fake printer ended the stream outside remote mode, and
    // StreamErrors collects anything it could not parse.
    EXPECT_TRUE(bench.printer.FinishStream());
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Tables, RemoteTableTest,
                         ::testing::Values(TableCase{2, kTable2, {0xD9, 0x07}},
                                           TableCase{3, Table3(), {0xD8, 0x07}},
                                           TableCase{4, Table4(), {0xDB, 0x07}},
                                           TableCase{5, kTable5, {0xA7, 0x07}},
                                           TableCase{6, kTable6, {0xA5, 0x08}}),
                         [](const auto& info) { return std::to_string(info.param.number); });

// One remote command row: the call to run, the packets the printer must have received during the
// call, and the bytes still held in the buffer afterwards.
struct RemoteCase {
    const char* name;
    std::function<ResultCode(AdjustContext&)> run;
    std::vector<Bytes> packets;  // what the printer received
    Bytes held;                  // what waits in the buffer afterwards
};

class RemoteCommandTest : public ConnectedBench, public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteCommandTest, ProducesExactlyItsStreamAndLeavesRemoteMode) {
    // Packets and held bytes are compared right after the call and before the flush below, which
    // separates commands that send at once from those that only append.
    ASSERT_EQ(GetParam().run(bench.context), result::kSuccess);

    EXPECT_EQ(bench.printer.DataPackets(), GetParam().packets);
    EXPECT_EQ(Held(bench.context), GetParam().held);

    // The later flush sends whatever was held, so the printer's parse covers every command,
    // including those that only appended bytes.
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);
    EXPECT_TRUE(bench.printer.FinishStream());
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
}

Bytes Caption(const std::string& text) {
    // The caption text followed by one NUL byte.
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0x00);
    return bytes;
}

const Bytes kTwoLineFeeds = {0x0D, 0x0A, 0x0D, 0x0A};

INSTANTIATE_TEST_SUITE_P(
    Commands, RemoteCommandTest,
    ::testing::Values(
        RemoteCase{"EnterThenExit",
                   [](auto& c) { return FirstFailure([&] { return RemoteEnter(c); },
                                                      [&] { return RemoteExit(c); }); },
                   {},
                   Concat({kEnter, kExit})},
        RemoteCase{"LoadDefault", [](auto& c) { return RemoteLoadDefault(c); }, {},
                   Concat({kEnter, {'L', 'D', 0x00, 0x00, 'J', 'E', 0x01, 0x00, 0x00}, kExit})},
        RemoteCase{"NozzleCheck", [](auto& c) { return NozzleCheckPrint(c); },
                   {Concat({Caption("Nozzle check pattern\r\n"), kEnter,
                            {'N', 'C', 0x02, 0x00, 0x00, 0x00}, kExit, kTwoLineFeeds})},
                   {}},
        RemoteCase{"FirmwareVersion", [](auto& c) { return FirmwareVersionPrint(c); },
                   {Concat({Caption("Firmware virsion\r\n"), kEnter,
                            {'V', 'I', 0x02, 0x00, 0x00, 0x00}, kExit, kTwoLineFeeds})},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One failure row: how many filler bytes are held before the command, the command, and the bytes
// it appended before the send that fails.
struct RemoteFailureCase {
    const char* name;
    int prefill;
    std::function<ResultCode(AdjustContext&)> run;
    Bytes heldTail;  // what the command appended before the failing send
};

class RemoteFailureTest : public ConnectedBench,
                          public ::testing::TestWithParam<RemoteFailureCase> {};

TEST_P(RemoteFailureTest, StopsAtTheFailingSendWithItsResult) {
    const Bytes prefill = Pattern(GetParam().prefill);
    // The filler is held, not sent, so it takes up buffer space and moves the command's send point
    // forward.
    ASSERT_EQ(DataSend(bench.context, prefill), result::kSuccess);
    // Only the first data channel send fails, with kLinkDown, and the command must return that
    // same code.
    bench.printer.FailCall(vprinter::Op::SendDataChannel, 1, result::kLinkDown);

    EXPECT_EQ(GetParam().run(bench.context), result::kLinkDown);

    // Exactly one send attempt proves the command stopped at its first failing send instead of
    // going on.
    EXPECT_EQ(SendCalls(bench.printer).size(), 1u);
    // A failed send leaves the filler and the appended bytes held in the buffer.
    EXPECT_EQ(Held(bench.context), Concat({prefill, GetParam().heldTail}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RemoteFailureTest,
    ::testing::Values(
        RemoteFailureCase{"NozzleCheckAtItsFlush", 0, [](auto& c) { return NozzleCheckPrint(c); },
                          Concat({Caption("Nozzle check pattern\r\n"), kEnter,
                                  {'N', 'C', 0x02, 0x00, 0x00, 0x00}, kExit, kTwoLineFeeds})},
        RemoteFailureCase{"TableInsideTheEnterSequence", 990,
                          [](auto& c) { return RemoteTableSend(c, 2); },
                          Bytes(kEnter.begin(), kEnter.begin() + 10)},
        RemoteFailureCase{"LoadDefaultInsideTheCommands", 985,
                          [](auto& c) { return RemoteLoadDefault(c); },
                          Concat({kEnter, {'L', 'D'}})}),
    [](const auto& info) { return std::string(info.param.name); });

class RemoteCommandDeathTest : public ConnectedBench, public ::testing::TestWithParam<int> {};

TEST_P(RemoteCommandDeathTest, UnknownTableIsAnInternalError) {
    // The message box request is echoed to stderr, so the death test can match its text in the
    // dying process's output.
    bench.screen.onMessage = EchoMessageToStderr;
    // Table numbers outside 2 to 6 must show the error box and exit with code 70.
    EXPECT_EXIT(RemoteTableSend(bench.context, GetParam()), ::testing::ExitedWithCode(70),
                "box owner=None caption=Error icon=Error buttons=Ok text=RemoteTableSend\\(\\) error");
}

INSTANTIATE_TEST_SUITE_P(Numbers, RemoteCommandDeathTest, ::testing::Values(1, 7));

}  // namespace
}  // namespace dazeze::test
