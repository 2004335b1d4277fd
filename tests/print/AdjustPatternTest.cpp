// The head angular, first dot and top margin patterns, the adjustment panels'
// paper feed, and how every adjustment print job stops on a failure.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "print/DazezeAdjustPattern.h"
#include "print/Dazezebid.h"
#include "print/Dazezepwadjust.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::Op;
using vprinter::StreamCommand;

// Run-length records of `count` bytes of `value`, written out from the coding
// rule: records of 120 while more than 120 remain, then the rest.
Bytes Records(int count, std::uint8_t value) {
    Bytes bytes;
    // Each full record covers 120 bytes under the header 0x89. For example, a count of 250 gives
    // two full records, then 10 bytes left, which get the header 257 - 10 = 247. A count of zero
    // gives no records at all.
    for (; count > 120; count -= 120) bytes.insert(bytes.end(), {0x89, value});
    // A single byte takes the header 0x00, since 257 - 1 = 256 does not fit in a byte.
    if (count == 1) bytes.insert(bytes.end(), {0x00, value});
    if (count > 1) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(257 - count), value});
    return bytes;
}

// The string's bytes followed by one 0x00; captions are compared in this form.
Bytes Text(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0x00);
    return bytes;
}

// Keeps the decoded stream commands with this name, in stream order.
std::vector<StreamCommand> Named(const vprinter::VirtualPrinter& printer, const std::string& name) {
    std::vector<StreamCommand> found;
    for (const auto& command : printer.Commands()) {
        if (command.name == name) found.push_back(command);
    }
    return found;
}

// Byte positions of a decoded raster line that are not blank.
std::vector<int> InkedBytes(const Bytes& data, int width, int line) {
    std::vector<int> inked;
    for (int i = 0; i < width; ++i) {
        if (data[static_cast<std::size_t>(line * width + i)] != 0) inked.push_back(i);
    }
    return inked;
}

class AdjustPatternTest : public ConnectedBench, public ::testing::Test {
protected:
    // Returns a reference, so SetUp can preset a cell before the job runs.
    std::uint8_t& Eeprom(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    // The whole stream decoded without a structural fault and nothing left open.
    void ExpectCleanStream() {
        // FinishStream reports whether the stream ended with nothing left open. Each recorded
        // decoding error is then added as its own failure, so all of them show.
        EXPECT_TRUE(bench.printer.FinishStream());
        for (const auto& error : bench.printer.StreamErrors()) ADD_FAILURE() << error.message;
    }
};

// ---- First dot ----------------------------------------------------------------

TEST_F(AdjustPatternTest, FirstDotReachesThePrinterAsItsFourPackets) {
    ASSERT_EQ(FirstDotPattern(bench.context), result::kSuccess);

    Bytes first = {
        0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01, 0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A,
        0x1B, 0x55, 0x01, 0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x10, 0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x01,
        0x1B, 0x28, 0x53, 0x08, 0x00, 0xA0, 0x0B, 0x00, 0x00, 0x70, 0x10, 0x00, 0x00,
        0x1B, 0x28, 0x63, 0x04, 0x00, 0x2A, 0x00, 0x47, 0x10,
        0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01,
        0x1B, 0x69, 0x00, 0x01, 0x02, 0xD0, 0x02, 0x5A, 0x00,
    };
    // By the Records rule, 0x8A is 257 - 119, so each line is 1 + 5 * 120 + 119 = 720 bytes.
    for (int line = 0; line < 29; ++line) {
        first.insert(first.end(), {0x00, 0xC0});
        for (int i = 0; i < 5; ++i) first.insert(first.end(), {0x89, 0x00});
        first.insert(first.end(), {0x8A, 0x00});
    }
    Bytes blank;
    for (int i = 0; i < 366; ++i) blank.insert(blank.end(), {0x89, 0x00});
    // The first packet holds 1000 bytes. After the header and the 29 lines, 523 are left for blank
    // records. As each record is two bytes, the cut falls after 261 records and one header byte.
    const std::size_t taken = 1000 - first.size();
    ASSERT_EQ(taken, 523u);
    first.insert(first.end(), blank.begin(), blank.begin() + static_cast<std::ptrdiff_t>(taken));
    // The other 209 blank bytes plus the two-byte command that follows make the second packet's
    // 211.
    Bytes second(blank.begin() + static_cast<std::ptrdiff_t>(taken), blank.end());
    second.insert(second.end(), {0x1B, 0x40});
    // 24 characters plus the terminator, then CR LF, give the third packet's 27 bytes.
    Bytes third = Text("    First dot adjustment");
    third.insert(third.end(), {0x0D, 0x0A});

    const std::vector<Bytes> expected = {first, second, third, {0x0C}};
    const auto packets = bench.printer.DataPackets();
    ASSERT_EQ(packets.size(), 4u);
    for (std::size_t i = 0; i < packets.size(); ++i) {
        SCOPED_TRACE("packet " + std::to_string(i));
        EXPECT_EQ(packets[i].size(), (std::vector<std::size_t>{1000, 211, 27, 1})[i]);
        EXPECT_EQ(packets[i], expected[i]);
    }
    ExpectCleanStream();
}

// ---- Top margin ---------------------------------------------------------------

TEST_F(AdjustPatternTest, TopMarginPatternIsExactAndItsPageIsOneLongerThanTheFirstDotPage) {
    ASSERT_EQ(TopMarginPattern(bench.context), result::kSuccess);

    Bytes graphics = {
        0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01,
        0x1B, 0x28, 0x53, 0x08, 0x00, 0xA0, 0x0B, 0x00, 0x00, 0x71, 0x10, 0x00, 0x00,  // length 4209
        0x1B, 0x28, 0x63, 0x04, 0x00, 0x2A, 0x00, 0x47, 0x10,
        0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A, 0x1B, 0x55, 0x01,
        0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x10, 0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x01,
        0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01,
        0x1B, 0x69, 0x00, 0x01, 0x02, 0x6A, 0x00, 0x5A, 0x00,  // 106 x 90
    };
    // 106 + 9434 = 9540 = 106 * 90 raster bytes: one line of 0xFF, then the rest blank.
    graphics = Concat({graphics, Records(106, 0xFF), Records(9434, 0x00), {0x1B, 0x40}});
    Bytes caption = Text("                                            Top Margin Adjustment");
    // 65 characters plus the terminator.
    ASSERT_EQ(caption.size(), 66u);
    caption.insert(caption.end(), {0x0D, 0x0A, 0x0D, 0x0A});

    EXPECT_EQ(bench.printer.DataPackets(), (std::vector<Bytes>{graphics, caption}));
    ExpectCleanStream();
}

TEST_F(AdjustPatternTest, TopMarginButtonSendsTheMediaTableWithThePatternThenEjects) {
    ASSERT_EQ(TopMarginPrintButtonJob(bench.context), result::kSuccess);

    // Exactly one media table is sent, and it travels in packet 0 with the pattern.
    const auto tables = Named(bench.printer, "remote SN");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].packetIndex, 0u);  // goes out with the pattern's first flush
    EXPECT_EQ(tables[0].parameters[2 + 72], 0x01);  // table 4
    EXPECT_EQ(tables[0].parameters[2 + 75], 0x01);
    EXPECT_EQ(bench.printer.DataPackets().back(), Bytes{0x0C});
    ExpectCleanStream();
}

// ---- Head angular -------------------------------------------------------------

class HeadAngularTest : public AdjustPatternTest {
protected:
    // Stores 0xFE before each test, so restoring the value can be told apart from the zero written
    // for the print.
    void SetUp() override { Eeprom(117) = 0xFE; }  // -2
};

TEST_F(HeadAngularTest, SetsZeroForThePrintAndRestoresTheStoredValue) {
    ASSERT_EQ(HeadAngularPrintButtonJob(bench.context), result::kSuccess);

    // Collects the factory frames in order. The expected list is the same three-frame sequence
    // twice, first with 0x00 and then with the stored 0xFE.
    std::vector<std::pair<std::string, Bytes>> frames;
    for (const auto& command : bench.printer.Commands()) {
        if (command.name.starts_with("factory")) frames.emplace_back(command.name, command.parameters);
    }
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"factory 0x05", {0x00}}, {"factory 0x42", {117, 0x00}}, {"factory 0x50", {}},
        {"factory 0x05", {0xFE}}, {"factory 0x42", {117, 0xFE}}, {"factory 0x50", {}},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Eeprom(eeprom::kHeadAngular), 0xFE);
    // The zero goes out before the first buffered byte: the media table waits
    // in the buffer until the caption is flushed.
    const auto packets = bench.printer.DataPackets();
    ASSERT_GE(packets.size(), 4u);
    // The fourth packet is 101 bytes followed by the 26-byte caption: 23 characters, CR LF and the
    // terminator.
    EXPECT_EQ(packets[3].size(), 101u + 26u);
    EXPECT_EQ(Bytes(packets[3].end() - 26, packets[3].end()), Text("Head angular adjustment\r\n"));
    EXPECT_EQ(Named(bench.printer, "remote SN")[0].parameters[2 + 75], 0x02);  // table 2
    EXPECT_EQ(packets.back(), Bytes{0x0C});
    ExpectCleanStream();
}

TEST_F(HeadAngularTest, EveryBlockIsFullAndTheTestMarksStepAlongTheReference) {
    ASSERT_EQ(HeadAngularPattern(bench.context), result::kSuccess);
    ExpectCleanStream();

    // Three reference bands followed by fifteen test-mark blocks.
    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 3u + 15u);
    for (const auto& block : blocks) {
        EXPECT_EQ(block.parameters, (Bytes{0x00, 0x01, 0x02, 0xD0, 0x02, 0x5A, 0x00}));
        // 64800 = 720 * 90, the same line width InkedBytes is given below.
        ASSERT_EQ(block.data.size(), 64800u);
        // Small dots mark the two ends of the first line.
        EXPECT_EQ(block.data[0], 0x40);
        EXPECT_EQ(block.data[719], 0x01);
    }
    // Three consecutive byte positions per mark. The reference holds five marks, starting at 270,
    // 306, 342, 378 and 414.
    const auto markBytes = [](int start) { return std::vector<int>{start, start + 1, start + 2}; };
    std::vector<int> reference;
    for (int k = 0; k < 5; ++k) {
        const auto mark = markBytes(270 + 36 * k);
        reference.insert(reference.end(), mark.begin(), mark.end());
    }
    for (int band = 0; band < 3; ++band) {
        SCOPED_TRACE("band " + std::to_string(band));
        for (int line = 1; line < 90; ++line) ASSERT_EQ(InkedBytes(blocks[band].data, 720, line), reference);
    }
    // The test blocks cycle through the five mark positions three times, so block i uses mark i %
    // 5.
    for (int i = 0; i < 15; ++i) {
        const int m = i % 5;
        SCOPED_TRACE("test mark " + std::to_string(m));
        const Bytes& data = blocks[3 + static_cast<std::size_t>(i)].data;
        EXPECT_EQ(Bytes(data.begin() + 270 + 36 * m, data.begin() + 273 + 36 * m), (Bytes{0xFF, 0x0F, 0xF0}));
        for (int line = 1; line < 90; ++line) ASSERT_EQ(InkedBytes(data, 720, line), markBytes(270 + 36 * m));
    }
    // Reference from 6, the five test marks from 0, 3, 6, 9, 12 (1/2880 inch).
    Bytes positions;
    // Collects the first parameter of every ESC ( $ command in stream order.
    for (const auto& command : Named(bench.printer, "ESC ( $")) positions.push_back(command.parameters[0]);
    Bytes expected = {6, 6, 6};
    for (int row = 0; row < 3; ++row) expected.insert(expected.end(), {0, 3, 6, 9, 12});
    EXPECT_EQ(positions, expected);
    // The last text command is the scale printed under the marks.
    EXPECT_EQ(Named(bench.printer, "text").back().data, Text("                             NG  -3   0   3  NG"));
}

TEST_F(HeadAngularTest, InterruptedAfterTheZeroIsStoredLeavesZero) {
    // Sends 1-3 store the zero; the fourth is the caption's flush.
    bench.printer.FailCall(Op::SendDataChannel, 4, result::kPortIoFailure);

    EXPECT_EQ(HeadAngularPattern(bench.context), result::kPortIoFailure);

    // The failure came before the stored value could be written back, so the zero stays.
    EXPECT_EQ(Eeprom(eeprom::kHeadAngular), 0x00);
    // Exactly four sends took place, the failed one being the last.
    EXPECT_EQ(SendCalls(bench.printer).size(), 4u);
}

TEST_F(HeadAngularTest, FailedReadSendsNothing) {
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);

    // The read comes first, so its failure ends the job before any send and before the zero is
    // stored.
    EXPECT_EQ(HeadAngularPattern(bench.context), result::kLinkError);

    EXPECT_TRUE(SendCalls(bench.printer).empty());
    EXPECT_EQ(Eeprom(eeprom::kHeadAngular), 0xFE);
}

// ---- Paper feed ---------------------------------------------------------------

struct PaperFeedCase {
    const char* button;
    int lineFeeds;
};

class PaperFeedTest : public ConnectedBench, public ::testing::TestWithParam<PaperFeedCase> {};

// Looks up the count by button name, then expects all its CR LF pairs in one packet.
TEST_P(PaperFeedTest, SendsItsLineFeedsInOneFlush) {
    const std::optional<int> lineFeeds = PaperFeedLineFeeds(GetParam().button);
    ASSERT_EQ(lineFeeds, GetParam().lineFeeds);

    ASSERT_EQ(AdjustPaperFeed(bench.context, *lineFeeds), result::kSuccess);

    Bytes expected;
    for (int i = 0; i < GetParam().lineFeeds; ++i) expected.insert(expected.end(), {0x0D, 0x0A});
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<Bytes>{expected});
}

INSTANTIATE_TEST_SUITE_P(Buttons, PaperFeedTest,
                         ::testing::Values(PaperFeedCase{"HeadAngularPaperFeedBtn", 20},
                                           PaperFeedCase{"HeadCheckPaperFeedBtn", 20},
                                           PaperFeedCase{"LandMarginFeedBtn", 5},
                                           PaperFeedCase{"BidPrintPaperFeedBtn", 12},
                                           PaperFeedCase{"NozzleCheckPaperFeedBtn", 15}),
                         [](const auto& info) { return std::string(info.param.button); });

// The table holds exactly five buttons; any other name gives nullopt.
TEST(PaperFeedTable, KnowsNoOtherButton) {
    EXPECT_EQ(PaperFeedButtons().size(), 5u);
    EXPECT_FALSE(PaperFeedLineFeeds("FirmCheckBtn").has_value());
}

// ---- Failures, for every print job --------------------------------------------

struct FailureCase {
    const char* name;
    // A std::function, so each case can bind its own arguments, such as the bid job's.
    std::function<ResultCode(AdjustContext&)> job;
    std::vector<Op> ops;  // the link operations the job uses
};

class PatternJobFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    // How often the job calls `op` when nothing fails.
    static int CallsOf(const FailureCase& job, Op op) {
        // Counts on a separate fresh bench, so the count needs no state from the failing runs.
        TestBench clean;
        clean.Connect();
        EXPECT_EQ(job.job(clean.context), result::kSuccess);
        int count = 0;
        // The bool adds one for each matching call.
        for (const auto& call : clean.printer.Calls()) count += call.op == op;
        return count;
    }

    // The nth call of `op` fails: the job returns that result and calls
    // nothing after it.
    static void ExpectStopsAt(const FailureCase& job, Op op, int nth, ResultCode injected) {
        SCOPED_TRACE(std::string(vprinter::OpName(op)) + " " + std::to_string(nth));
        TestBench bench;
        bench.Connect();
        bench.printer.FailCall(op, nth, injected);

        EXPECT_EQ(job.job(bench.context), injected);

        const auto& calls = bench.printer.Calls();
        ASSERT_FALSE(calls.empty());
        // The last logged call is the failed one, so nothing was called after it.
        EXPECT_EQ(calls.back().op, op);
        EXPECT_EQ(calls.back().result, injected);
        int count = 0;
        for (const auto& call : calls) count += call.op == op;
        // Exactly nth calls of op were made, so every earlier call of it went through.
        EXPECT_EQ(count, nth);
    }
};

// For each listed op, the failure is put on the first, middle and last call. The middle is (calls
// + 1) / 2, so 7 calls give 4. Sends fail with kPortIoFailure, the other ops with kLinkError.
TEST_P(PatternJobFailureTest, TheFirstFailedCallEndsTheJobAtOnceWithItsResult) {
    for (const Op op : GetParam().ops) {
        const int calls = CallsOf(GetParam(), op);
        // Guards against listing an op the job never uses, which would leave nothing to fail.
        ASSERT_GT(calls, 0) << vprinter::OpName(op);
        const ResultCode injected = op == Op::SendDataChannel ? result::kPortIoFailure : result::kLinkError;
        for (const int nth : {1, (calls + 1) / 2, calls}) ExpectStopsAt(GetParam(), op, nth, injected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, PatternJobFailureTest,
    ::testing::Values(
        FailureCase{"HeadAngular", [](AdjustContext& c) { return HeadAngularPrintButtonJob(c); },
                    {Op::SendDataChannel, Op::ReadEeprom}},
        FailureCase{"FirstDot", [](AdjustContext& c) { return FirstDotPattern(c); }, {Op::SendDataChannel}},
        FailureCase{"TopMargin", [](AdjustContext& c) { return TopMarginPrintButtonJob(c); }, {Op::SendDataChannel}},
        FailureCase{"BidTypBlackAndColour",
                    [](AdjustContext& c) { return BidPrintButtonJob(c, 1, {0, 0, 1, 1, 0, 0, 0, 0}); },
                    {Op::SendDataChannel, Op::ReadEeprom, Op::InquireStatus}},
        FailureCase{"PwSensor", [](AdjustContext& c) { return PwSensorPatternJob(c); }, {Op::SendDataChannel}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::test
