// The Bi-D pattern job: which items it prints, the candidate values it sets in
// the printer and their order, the labels under the marks, and the geometry
// of the reference and test blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestBench.h"
#include "print/DazezeAdjustPattern.h"
#include "print/Dazezebid.h"
#include "print/JobBuilder.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::StreamCommand;

// Appends a zero byte after the text, the form in which captions and labels are sent; for example
// Text("\n") gives {0x0A, 0x00}.
Bytes Text(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0x00);
    return bytes;
}

// True when the needle occurs anywhere in the haystack as one unbroken run of bytes.
bool Contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Copies every decoded command with this exact name, in stream order.
std::vector<StreamCommand> Named(const vprinter::VirtualPrinter& printer, const std::string& name) {
    std::vector<StreamCommand> found;
    for (const auto& command : printer.Commands()) {
        if (command.name == name) found.push_back(command);
    }
    return found;
}

// A label: the pad (spaces and a zero byte), then the zero-filled 4-byte value field.
Bytes Label(int spaces, const std::string& value) {
    // Label(11, "-16") gives eleven spaces and a zero byte, then '-', '1', '6', 0x00; a value of
    // exactly four characters fills the field with no zero.
    Bytes bytes = Text(std::string(static_cast<std::size_t>(spaces), ' '));
    Bytes field(value.begin(), value.end());
    field.resize(4, 0x00);
    return Concat({bytes, field});
}

// The stored values differ per address so that the job's choice shows.
class BidPatternTest : public ConnectedBench, public ::testing::Test {
protected:
    // Addresses 50 to 57 hold 0 to 7 and addresses 212 to 217 hold 12 to 17. Every stored value is
    // different, so the frames show which address the job read its X from.
    void SetUp() override {
        for (int address = 50; address <= 57; ++address) Eeprom(address) = static_cast<std::uint8_t>(address - 50);
        for (int address = 212; address <= 217; ++address) Eeprom(address) = static_cast<std::uint8_t>(address - 200);
    }

    // A reference into the unit's EEPROM image; writing through it before a job changes what the
    // job reads.
    std::uint8_t& Eeprom(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    // Parameters of every Bi-D frame: item code, ink, value low byte, sign.
    std::vector<Bytes> BidFrames() const {
        // Frames come back in the order they were sent, so the tests can compare whole sequences
        // of candidate values.
        std::vector<Bytes> frames;
        for (const auto& frame : Named(bench.printer, "factory 0x00")) frames.push_back(frame.parameters);
        return frames;
    }

    // Each stream error is reported as its own failure, so all of them are listed, not only the
    // first.
    void ExpectCleanStream() {
        EXPECT_TRUE(bench.printer.FinishStream());
        for (const auto& error : bench.printer.StreamErrors()) ADD_FAILURE() << error.message;
    }
};

// ---- Which items print --------------------------------------------------------

struct ItemCase {
    const char* name;
    // Passed to the job as its set; in these cases 1 makes the job read 50 to 57 and 2 makes it
    // read 212 to 217.
    std::uint8_t set;
    // Eight request flags, one per tick box of the window.
    BidRequests requests;
    std::string captions;           // the item captions, zero bytes as sent
    std::vector<std::uint8_t> inks;  // raster colour of each block after the start line
    std::uint8_t itemCode;           // in the Bi-D frames
    // The EEPROM addresses the job reads, in the order it reads them.
    std::vector<std::uint8_t> readAddresses;
};

class BidItemTest : public BidPatternTest, public ::testing::WithParamInterface<ItemCase> {};

// One run checks the captions that are sent, the captions that must not appear, the raster blocks
// and their inks, the item code in every frame, the addresses read, and a single form feed at the
// end.
TEST_P(BidItemTest, PrintsTheRequestedHalvesOnly) {
    const ItemCase& c = GetParam();
    ASSERT_EQ(BidPatternJob(bench.context, c.set, c.requests), result::kSuccess);
    ExpectCleanStream();

    const Bytes sent = bench.SentBytes();
    // The page caption and the item captions follow one another in one packet.
    EXPECT_TRUE(Contains(sent, Concat({Text("Bi-D adjustment"), {0x0D, 0x0A},
                                       Bytes(c.captions.begin(), c.captions.end())})));
    // Each caption that the expected text lacks must not be sent at all. With empty captions all
    // four must be absent.
    for (const char* other : {"ECO  ", "Bi-D Black", "Bi-D Color ", "PG-"}) {
        if (c.captions.find(other) == std::string::npos) {
            EXPECT_FALSE(Contains(sent, Bytes(other, other + std::char_traits<char>::length(other)))) << other;
        }
    }
    // The first "ESC i" block is the start line, so each case expects one block more than it has
    // inks.
    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 1 + c.inks.size());
    std::vector<std::uint8_t> inks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Only the colour byte varies. The rest is the fixed header, read as 0x02D0 = 720 bytes
        // per line and 0x005A = 90 lines, and 720 × 90 = 64800 bytes of data.
        EXPECT_EQ(blocks[i].parameters, (Bytes{blocks[i].parameters[0], 0x01, 0x02, 0xD0, 0x02, 0x5A, 0x00}));
        EXPECT_EQ(blocks[i].data.size(), 64800u);
        // The start line is not counted, so inks lists only the item blocks.
        if (i > 0) inks.push_back(blocks[i].parameters[0]);
    }
    EXPECT_EQ(inks, c.inks);
    // A case that sends no frames passes this loop with no checks.
    for (const Bytes& frame : BidFrames()) EXPECT_EQ(frame[0], c.itemCode);

    // The first byte of each EEPROM read is the address, so reads keeps the job's read order.
    std::vector<std::uint8_t> reads;
    for (const auto& call : bench.printer.Calls()) {
        if (call.op == vprinter::Op::ReadEeprom) reads.push_back(call.bytes[0]);
    }
    EXPECT_EQ(reads, c.readAddresses);
    // The last data packet ends with 0x0C, and that is the only form feed in the stream.
    EXPECT_EQ(bench.printer.DataPackets().back().back(), 0x0C);
    EXPECT_EQ(Named(bench.printer, "FF").size(), 1u);
}

// A Typ run reads 52 to 57 first and then 50 and 51. Each half of an item is twelve raster blocks
// of one colour, so an item with both halves is 24 blocks.
const std::vector<std::uint8_t> kTypReads = {52, 53, 54, 55, 56, 57, 50, 51};
const std::vector<std::uint8_t> kPgReads = {212, 213, 214, 215, 216, 217};
const std::vector<std::uint8_t> kBlackBlocks(12, 0x00);
const std::vector<std::uint8_t> kColourBlocks(12, 0x01);

// The last case ticks only flags 6 and 7 under set 2. It sends no item caption, no block except
// the start line and no frame, yet it still reads all six PG addresses.
INSTANTIATE_TEST_SUITE_P(
    Items, BidItemTest,
    ::testing::Values(
        ItemCase{"Vsd1BlackOnly", 1, {1, 0, 0, 0, 0, 0, 0, 0},
                 std::string("VSD1 \0Bi-D Black \0\r\0", 20), kBlackBlocks, 0x01, kTypReads},
        ItemCase{"Vsd2ColourOnly", 1, {0, 0, 0, 1, 0, 0, 0, 0},
                 std::string("VSD2 \0Bi-D Color \0\r\0", 20), kColourBlocks, 0x02, kTypReads},
        ItemCase{"Vsd3Both", 1, {0, 0, 0, 0, 1, 1, 0, 0},
                 std::string("VSD3 \0Bi-D Black/Color \0\r\0", 26),
                 Concat({kBlackBlocks, kColourBlocks}), 0x03, kTypReads},
        ItemCase{"EcoBlackInTyp", 1, {0, 0, 0, 0, 0, 0, 1, 0},
                 std::string("ECO  \0Bi-D Black \0\r\0", 20), kBlackBlocks, 0x00, kTypReads},
        ItemCase{"PgMinusVsd1Black", 2, {1, 0, 0, 0, 0, 0, 0, 0},
                 std::string("VSD1 \0Bi-D Black \0PG-\0\r\0", 24), kBlackBlocks, 0x11, kPgReads},
        ItemCase{"PgMinusWithEcoTickedPrintsNoEcoItem", 2, {0, 0, 0, 0, 0, 0, 1, 1},
                 std::string(), {}, 0x00, kPgReads}),
    [](const auto& info) { return std::string(info.param.name); });

struct NothingCase {
    const char* name;
    std::uint8_t set;
};

class BidNothingTickedTest : public BidPatternTest, public ::testing::WithParamInterface<NothingCase> {};

// With every flag clear, the job touches neither the printer nor the command buffer and still
// returns success.
TEST_P(BidNothingTickedTest, SendsAndReadsNothing) {
    EXPECT_EQ(BidPatternJob(bench.context, GetParam().set, BidRequests{}), result::kSuccess);
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_EQ(bench.context.commandBuffer.length, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, BidNothingTickedTest,
                         ::testing::Values(NothingCase{"Typ", 1}, NothingCase{"PgMinus", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Candidates and labels ----------------------------------------------------

struct CandidateCase {
    const char* name;
    BidRequests requests;
    int address;
    // The raw EEPROM byte, read as signed: 0xF6 is -10 and 0x03 is 3.
    std::uint8_t stored;
    std::uint8_t ink;  // in the frames: 1 black, 2 colour
    std::vector<int> values;  // every value set, in order
};

class BidCandidateTest : public BidPatternTest, public ::testing::WithParamInterface<CandidateCase> {};

// Each expected frame is {0x01, ink, low byte, sign}. For -10 that is {0x01, 0x01, 0xF6, 0xFF};
// for 3 it is {0x01, 0x02, 0x03, 0x00}. After the last candidate, the stored EEPROM byte must
// still be unchanged.
TEST_P(BidCandidateTest, SetsEachCandidateInTurnAndRestoresTheStoredValue) {
    const CandidateCase& c = GetParam();
    Eeprom(c.address) = c.stored;

    ASSERT_EQ(BidPatternJob(bench.context, 1, c.requests), result::kSuccess);

    std::vector<Bytes> expected;
    for (const int value : c.values) {
        expected.push_back({0x01, c.ink, static_cast<std::uint8_t>(value & 0xFF),
                            static_cast<std::uint8_t>(value < 0 ? 0xFF : 0x00)});
    }
    EXPECT_EQ(BidFrames(), expected);
    EXPECT_EQ(Eeprom(c.address), c.stored);
    ExpectCleanStream();
}

// Section 0 at X - 1, section 1 from X + 6 down to X - 6, section 2 at X + 1;
// every section's reference at X, and X again at the end.
std::vector<int> Candidates(int x) {
    // Candidates(-10) gives -10, -11, -10, -4, -6, -8, -10, -12, -14, -16, -10, -9, -10.
    return {x, x - 1, x, x + 6, x + 4, x + 2, x, x - 2, x - 4, x - 6, x, x + 1, x};
}

// In the two edge cases the list is Candidates(X) with each value held inside -128 to 127. For
// 127, X + 6, X + 4, X + 2 and X + 1 all become 127; for -128, X - 1 to X - 6 all become -128.
INSTANTIATE_TEST_SUITE_P(
    Values, BidCandidateTest,
    ::testing::Values(
        CandidateCase{"BlackMinusTen", {1, 0, 0, 0, 0, 0, 0, 0}, 52, 0xF6, 1, Candidates(-10)},
        CandidateCase{"ColourThree", {0, 1, 0, 0, 0, 0, 0, 0}, 53, 0x03, 2, Candidates(3)},
        // A stored byte far outside the adjustment range: the candidates stay
        // signed bytes, which is all the command can carry.
        CandidateCase{"Largest", {1, 0, 0, 0, 0, 0, 0, 0}, 52, 0x7F, 1,
                      {127, 126, 127, 127, 127, 127, 127, 125, 123, 121, 127, 127, 127}},
        CandidateCase{"Smallest", {1, 0, 0, 0, 0, 0, 0, 0}, 52, 0x80, 1,
                      {-128, -128, -128, -122, -124, -126, -128, -128, -128, -128, -128, -127, -128}}),
    [](const auto& info) { return std::string(info.param.name); });

// With X = -10, every label's pad matches LabelPadSend's pads. For example, column 1 with "-11"
// and "-10" gets 42 spaces and column 1 with "-9" gets 43.
TEST_F(BidPatternTest, LabelsStandUnderTheirMarks) {
    Eeprom(52) = 0xF6;  // -10
    ASSERT_EQ(BidPatternJob(bench.context, 1, {1, 0, 0, 0, 0, 0, 0, 0}), result::kSuccess);

    const Bytes sent = bench.SentBytes();
    // After section 1: section 0's X - 1 in column 1.
    EXPECT_TRUE(Contains(sent, Concat({Label(42, "-11"), Text("\n")})));
    // After section 2: section 1's seven values; -16 in column 2 gets 11 spaces.
    EXPECT_TRUE(Contains(sent, Concat({Label(11, "-16"), Label(19, "-14"), Label(2, "-12"), Label(1, "-10"),
                                       Label(3, "-8"), Label(11, "-6"), Label(3, "-4"), Text("\n")})));
    // At the end: section 2's X + 1 in column 1.
    EXPECT_TRUE(Contains(sent, Concat({Text("\n"), Label(43, "-9"), Text("\r         ")})));
}

// ---- Geometry -----------------------------------------------------------------

TEST_F(BidPatternTest, TestBarsFallBetweenTheReferenceBarsOfTheirMark) {
    // Only flag 4 is requested, so there is one item: the start line plus twelve blocks in three
    // sections.
    ASSERT_EQ(BidPatternJob(bench.context, 1, {0, 0, 0, 0, 1, 0, 0, 0}), result::kSuccess);
    ExpectCleanStream();
    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 13u);

    // Blocks after the start line: ref, test | ref, 7 tests | ref, test.
    struct Section {
        std::size_t reference;
        int passes;
        std::vector<int> markStarts;  // reference marks, left to right
    };
    const Section sections[] = {
        {1, 1, {410}},
        {3, 7, {130, 330, 370, 410, 450, 570, 610}},
        {11, 1, {410}},
    };
    // Returns the columns of one 720-byte raster line that hold a non-zero byte.
    const auto inked = [](const Bytes& data, int line) {
        std::vector<int> positions;
        for (int i = 0; i < 720; ++i) {
            if (data[static_cast<std::size_t>(line * 720 + i)] != 0) positions.push_back(i);
        }
        return positions;
    };
    for (const Section& section : sections) {
        const Bytes& reference = blocks[section.reference].data;
        EXPECT_EQ(reference.front(), 0x40);
        EXPECT_EQ(reference.back(), 0x01);
        std::vector<int> referenceBars;
        // Each reference mark is three 4-column bars at offsets 0, 8 and 16. The mark at 410 inks
        // columns 410–413, 418–421 and 426–429.
        for (const int start : section.markStarts) {
            for (const int bar : {0, 8, 16}) {
                for (int i = 0; i < 4; ++i) referenceBars.push_back(start + bar + i);
            }
        }
        for (const int line : {31, 45, 58}) {
            EXPECT_EQ(inked(reference, line), referenceBars);
            EXPECT_EQ(reference[static_cast<std::size_t>(line * 720 + section.markStarts[0])], 0xFF);  // VSD3
        }
        EXPECT_TRUE(inked(reference, 30).empty());
        EXPECT_TRUE(inked(reference, 59).empty());
        for (int pass = 0; pass < section.passes; ++pass) {
            SCOPED_TRACE("pass " + std::to_string(pass));
            const Bytes& test = blocks[section.reference + 1 + static_cast<std::size_t>(pass)].data;
            // Passes run from the rightmost mark to the leftmost. In section 1, pass 0 uses the
            // mark at 610 and pass 6 the mark at 130.
            const int mark = section.markStarts[static_cast<std::size_t>(section.passes - 1 - pass)];
            std::vector<int> testBars;
            // Test bars at offsets 4 and 12 land in the two 4-column gaps between the reference
            // bars. For the mark at 610 they are columns 614–617 and 622–625.
            for (const int bar : {4, 12}) {
                for (int i = 0; i < 4; ++i) testBars.push_back(mark + bar + i);
            }
            for (const int line : {26, 63}) EXPECT_EQ(inked(test, line), testBars);
            EXPECT_TRUE(inked(test, 25).empty());
            EXPECT_TRUE(inked(test, 64).empty());
        }
    }
}

// ---- Pieces -------------------------------------------------------------------

struct PadCase {
    int column;
    int value;
    int spaces;
};

class LabelPadTest : public ConnectedBench, public ::testing::TestWithParam<PadCase> {};

// LabelPadSend only holds its spaces and a zero byte in the buffer. The count depends on the
// column and on the width of the value's text: in column 1, "0" gets 44, "-1" or "10" gets 43 and
// "-10" gets 42. Column 0 and column 8 are padded as column 2, for example 3 gets 13 spaces as 9
// does there.
TEST_P(LabelPadTest, SendsSpacesByColumnAndTextWidth) {
    ASSERT_EQ(LabelPadSend(bench.context, GetParam().column, GetParam().value), result::kSuccess);
    EXPECT_EQ(Held(bench.context), Text(std::string(static_cast<std::size_t>(GetParam().spaces), ' ')));
}

INSTANTIATE_TEST_SUITE_P(Columns, LabelPadTest,
                         ::testing::Values(PadCase{1, 0, 44}, PadCase{1, -1, 43}, PadCase{1, 10, 43},
                                           PadCase{1, -10, 42}, PadCase{2, 9, 13}, PadCase{2, -16, 11},
                                           PadCase{3, -9, 20}, PadCase{3, -35, 19}, PadCase{4, 5, 4},
                                           PadCase{4, -128, 2}, PadCase{5, 35, 2}, PadCase{5, -10, 1},
                                           PadCase{6, 0, 4}, PadCase{7, 12, 11}, PadCase{7, -11, 10},
                                           // outside 1 to 7: as column 2
                                           PadCase{0, 3, 13}, PadCase{8, -10, 11}));

struct FieldCase {
    int value;
    Bytes field;
};

class ValueFieldTest : public ConnectedBench, public ::testing::TestWithParam<FieldCase> {};

// The value's decimal text is zero-filled to four bytes. -128 fills all four, and any value
// needing a fifth character becomes "****".
TEST_P(ValueFieldTest, IsAlwaysFourZeroFilledBytes) {
    ASSERT_EQ(JobBuilder(bench.context).ValueField(GetParam().value).Result(), result::kSuccess);
    EXPECT_EQ(Held(bench.context), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueFieldTest,
                         ::testing::Values(FieldCase{0, {'0', 0, 0, 0}}, FieldCase{-16, {'-', '1', '6', 0}},
                                           FieldCase{133, {'1', '3', '3', 0}},
                                           FieldCase{-128, {'-', '1', '2', '8'}},
                                           // too wide for the field: marked, never longer
                                           FieldCase{12345, {'*', '*', '*', '*'}},
                                           FieldCase{-1000, {'*', '*', '*', '*'}}));

// ---- The Print button ---------------------------------------------------------

struct SequenceCase {
    const char* name;
    std::uint8_t set;
    std::uint8_t tableLastByte;  // 2 for table 2, 1 for table 3
    // The number of items the job prints for this set with every flag ticked; each item adds 24
    // raster blocks.
    std::size_t items;
};

class BidPrintButtonJobTest : public BidPatternTest, public ::testing::WithParamInterface<SequenceCase> {};

// With all eight flags ticked, exactly one media table goes out as the first packet (101 bytes,
// sent alone), and then the item blocks follow.
TEST_P(BidPrintButtonJobTest, SendsTheSetsMediaTableAloneThenTheJob) {
    ASSERT_EQ(BidPrintButtonJob(bench.context, GetParam().set, {1, 1, 1, 1, 1, 1, 1, 1}), result::kSuccess);

    const auto tables = Named(bench.printer, "remote SN");
    ASSERT_EQ(tables.size(), 1u);
    // The byte at offset 77 of the table command's parameters tells the tables apart: 2 for the
    // Typ set and 1 for the PG- set.
    EXPECT_EQ(tables[0].parameters[2 + 75], GetParam().tableLastByte);
    EXPECT_EQ(bench.printer.DataPackets()[0].size(), 101u);  // flushed on its own
    // Start line, then 24 blocks per item (black and colour).
    EXPECT_EQ(Named(bench.printer, "ESC i").size(), 1 + 24 * GetParam().items);
    ExpectCleanStream();
}

INSTANTIATE_TEST_SUITE_P(Sets, BidPrintButtonJobTest,
                         ::testing::Values(SequenceCase{"Typ", 1, 0x02, 4}, SequenceCase{"PgMinus", 0, 0x01, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under set 0 with only flags 6 and 7 ticked, no item prints, yet the media table is still sent,
// as the single packet.
TEST_F(BidPatternTest, PrintButtonWithNothingTickedSendsOnlyTheMediaTable) {
    ASSERT_EQ(BidPrintButtonJob(bench.context, 0, {0, 0, 0, 0, 0, 0, 1, 1}), result::kSuccess);

    ASSERT_EQ(bench.printer.DataPackets().size(), 1u);
    EXPECT_EQ(Named(bench.printer, "remote SN").size(), 1u);
    ExpectCleanStream();
}

}  // namespace
}  // namespace dazeze::test
