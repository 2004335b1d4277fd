// The PW sensor pattern job and its pieces (step marks, big digits,
// staircases).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TestBench.h"
#include "print/Dazezepwadjust.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::Op;
using vprinter::StreamCommand;

// Returns the commands the virtual printer parsed from the data stream whose name matches exactly,
// in stream order.
std::vector<StreamCommand> Named(const vprinter::VirtualPrinter& printer, const std::string& name) {
    std::vector<StreamCommand> found;
    for (const auto& command : printer.Commands()) {
        if (command.name == name) found.push_back(command);
    }
    return found;
}

// Two-byte little-endian word, as used in the factory frames: 279 gives {0x17, 0x01} and 1650
// gives {0x72, 0x06}.
Bytes Word(int value) { return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)}; }

// ---- Reading big digits back off the raster -----------------------------------

// Cell kinds as nine raster bytes.
const std::array<Bytes, 5> kCellBytes = {
    Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0},
    Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0},
    Bytes{0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0},
    Bytes{0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
    Bytes{0, 0, 0, 0, 0, 0xFF, 0, 0, 0},
};

// The five rows of each glyph; a blank cell in all five is a space.
const std::map<std::string, char> kGlyphByRows = {
    {"12221", '0'}, {"44444", '1'}, {"14131", '2'}, {"14141", '3'}, {"22144", '4'},
    {"13141", '5'}, {"13121", '6'}, {"14444", '7'}, {"12121", '8'}, {"12141", '9'},
    {"00100", '-'}, {"00000", ' '},
};

// Raster line of each glyph row within the 22 lines of one label; every
// repeated line must match the first.
constexpr std::array<std::pair<int, int>, 5> kRowLines = {{{4, 1}, {5, 5}, {10, 1}, {11, 5}, {16, 1}}};

// Compares the nine bytes of one character cell on one raster line, at offset line * width +
// character * 9, with each cell kind in turn. It returns the index of the match, or -1. In a row
// string -1 becomes '/' ('0' - 1), which no glyph uses, so the character reads as '?'.
int CellKind(const Bytes& data, std::size_t width, int line, std::size_t character) {
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(line * width + character * 9);
    const Bytes cell(begin, begin + 9);
    for (std::size_t kind = 0; kind < kCellBytes.size(); ++kind) {
        if (cell == kCellBytes[kind]) return static_cast<int>(kind);
    }
    return -1;
}

// The four label lines a big-digit block shows; '?' where no glyph matches.
std::vector<std::string> ReadBigDigits(const Bytes& data, std::size_t width) {
    std::vector<std::string> labels;
    for (int label = 0; label < 4; ++label) {
        const int top = 22 * label;
        std::string text;
        for (std::size_t character = 0; character < width / 9; ++character) {
            std::string rows;
            bool steady = true;
            for (const auto& [first, count] : kRowLines) {
                const int kind = CellKind(data, width, top + first, character);
                for (int i = 1; i < count; ++i) steady &= CellKind(data, width, top + first + i, character) == kind;
                rows += static_cast<char>('0' + kind);
            }
            for (const int blank : {0, 1, 2, 3, 17, 18, 19, 20, 21}) {
                steady &= CellKind(data, width, top + blank, character) == 0;
            }
            const auto glyph = kGlyphByRows.find(rows);
            text += steady && glyph != kGlyphByRows.end() ? glyph->second : '?';
        }
        labels.push_back(text);
    }
    return labels;
}

// " -8", 71 spaces, "-8": the step right-aligned in three characters, then
// again at the end of 76.
std::string ExpectedLabel(int step) {
    // Worked examples: step -8 gives " -8", then 76 - 3 - 2 = 71 spaces, then "-8". Step 5 gives "
    // 5", 72 spaces and "5". Every label is 76 characters, which is 684 / 9.
    char head[8];
    std::snprintf(head, sizeof head, "%3d", step);
    const std::string tail = std::to_string(step);
    return head + std::string(76 - 3 - tail.size(), ' ') + tail;
}

class PwSensorTest : public ConnectedBench, public ::testing::Test {
protected:
    // Returns a reference, so a test can seed a cell before the job and read back what the job
    // left there.
    std::uint8_t& Eeprom(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    // FinishStream must report that the stream ended properly. Each parse error the virtual
    // printer collected becomes a separate test failure carrying its message.
    void ExpectCleanStream() {
        EXPECT_TRUE(bench.printer.FinishStream());
        for (const auto& error : bench.printer.StreamErrors()) ADD_FAILURE() << error.message;
    }

    // Every factory frame as name and parameters.
    std::vector<std::pair<std::string, Bytes>> FactoryFrames() const {
        std::vector<std::pair<std::string, Bytes>> frames;
        for (const auto& command : bench.printer.Commands()) {
            // Only commands whose name starts with "factory" are kept, in the order they were
            // sent.
            if (command.name.starts_with("factory")) frames.emplace_back(command.name, command.parameters);
        }
        return frames;
    }
};

// ---- The job ------------------------------------------------------------------

TEST_F(PwSensorTest, JobClearsTheStoredValuesAndSendsItsFactoryCommandsInOrder) {
    // The cells are seeded with a nonzero value so the test can show the job zeroes them. Each
    // cell is cleared by its own factory 0x42 frame carrying the address and 0.
    for (const int address : {112, 113, 114, 115, 206, 207, 208, 209}) Eeprom(address) = 0x14;

    ASSERT_EQ(PwSensorPatternJob(bench.context), result::kSuccess);
    ExpectCleanStream();

    using Frame = std::pair<std::string, Bytes>;
    std::vector<Frame> expected;
    for (const int address : {112, 113, 114, 115, 206, 207, 208, 209}) {
        expected.push_back({"factory 0x42", {static_cast<std::uint8_t>(address), 0}});
    }
    // Frame builders. cd packs a code, 0 and a word. f1 packs a byte, two words and a byte, so
    // f1(1, 2880, 50, 1) is 1, 0x40 0x0B, 0x32 0x00, 1.
    const auto cd = [](int code, int value) { return Frame{"factory 0xCD", Concat({{static_cast<std::uint8_t>(code), 0}, Word(value)})}; };
    const auto f1 = [](int a, int b, int c, int d) {
        return Frame{"factory 0xF1", Concat({{static_cast<std::uint8_t>(a)}, Word(b), Word(c), {static_cast<std::uint8_t>(d)}})};
    };
    expected.push_back({"factory 0x50", {}});
    expected.push_back(cd(0, 279));
    expected.push_back(f1(1, 2880, 50, 1));
    expected.push_back(f1(0, 2880, 775, 0));
    // One group of six frames per step row, seven groups in all, matching the seven rows of blocks
    // checked in the next test.
    for (int row = 0; row < 7; ++row) {
        expected.push_back(cd(1, 1650));
        expected.push_back(cd(20, 1750));
        expected.push_back({"factory 0xF2", {1, 1}});
        expected.push_back(cd(1, 250));
        expected.push_back(cd(20, 170));
        expected.push_back({"factory 0xF2", {0, 1}});
    }
    expected.push_back(cd(1, 279));
    expected.push_back(f1(0, 10000, 208, 1));
    expected.push_back({"factory 0xC5", Concat({{34, 0}, Word(300)})});
    expected.push_back(cd(1, 279));
    EXPECT_EQ(FactoryFrames(), expected);

    for (const int address : {112, 113, 114, 115, 206, 207, 208, 209}) EXPECT_EQ(Eeprom(address), 0) << address;
    // Defaults loaded and media table 4 before anything is printed, in one packet.
    const auto remote = Named(bench.printer, "remote LD");
    ASSERT_EQ(remote.size(), 1u);
    ASSERT_EQ(Named(bench.printer, "remote SN").size(), 1u);
    EXPECT_EQ(Named(bench.printer, "remote SN")[0].parameters[2 + 72], 0x01);  // table 4
    EXPECT_EQ(remote[0].packetIndex, Named(bench.printer, "remote SN")[0].packetIndex);
    // A single form feed for the whole job.
    EXPECT_EQ(Named(bench.printer, "FF").size(), 1u);
}

TEST_F(PwSensorTest, JobPrintsEveryStepOnceWithItsBigLabel) {
    ASSERT_EQ(PwSensorPatternJob(bench.context), result::kSuccess);
    ExpectCleanStream();

    const auto blocks = Named(bench.printer, "ESC i");
    // Twenty-three blocks: an opening block, then three per step row (two mark blocks and a digit
    // block) for seven rows, then a closing block whose header equals the opening one.
    ASSERT_EQ(blocks.size(), 1u + 7u * 3u + 1u);
    EXPECT_EQ(blocks.front().parameters, (Bytes{0x00, 0x01, 0x02, 0xD0, 0x02, 58, 0x00}));
    EXPECT_EQ(blocks.back().parameters, blocks.front().parameters);

    std::vector<int> markedSteps;
    std::vector<std::string> labels;
    for (int row = 0; row < 7; ++row) {
        // A row's blocks start at 1 + 3 * row, after the opening block.
        const auto& first = blocks[1 + 3 * static_cast<std::size_t>(row)];
        const auto& second = blocks[2 + 3 * static_cast<std::size_t>(row)];
        const auto& digits = blocks[3 + 3 * static_cast<std::size_t>(row)];
        EXPECT_EQ(first.parameters, (Bytes{0x00, 0x01, 0x02, 29, 0x00, 90, 0x00}));
        EXPECT_EQ(second.data, first.data);  // the same marks under both settings
        EXPECT_EQ(digits.parameters, (Bytes{0x02, 0x01, 0x02, 0xAC, 0x02, 88, 0x00}));  // cyan, 684 x 88
        // Each of the four groups of 21 lines shows one step: two large dots
        // at dot 55 + 2 x step.
        for (int group = 0; group < 4; ++group) {
            const std::size_t line = 1 + 22 * static_cast<std::size_t>(group);
            const Bytes mark(first.data.begin() + static_cast<std::ptrdiff_t>(line * 29),
                             first.data.begin() + static_cast<std::ptrdiff_t>((line + 1) * 29));
            int dot = -1;
            // Each byte holds four 2-bit dots, the leftmost in the top bits, and the first dot of
            // value 3 is the mark. For example, s = 0 puts it at dot 55, which gives (55 - 55) / 2
            // - 8 = -8.
            for (int d = 0; d < 116; ++d) {
                if (((mark[static_cast<std::size_t>(d / 4)] >> (6 - 2 * (d % 4))) & 3) == 3) {
                    dot = d;
                    break;
                }
            }
            markedSteps.push_back((dot - 55) / 2 - 8);
        }
        // The digit block's four labels belong to the row's four steps, giving 28 labels in all.
        for (const std::string& label : ReadBigDigits(digits.data, 684)) labels.push_back(label);
    }
    std::vector<int> steps;
    std::vector<std::string> expectedLabels;
    // Seven rows of four steps run from -8 to 19, and each step is marked once and labelled once.
    for (int step = -8; step <= 19; ++step) {
        steps.push_back(step);
        expectedLabels.push_back(ExpectedLabel(step));
    }
    EXPECT_EQ(markedSteps, steps);
    EXPECT_EQ(labels, expectedLabels);
}

// ---- Pieces -------------------------------------------------------------------

class StepPatternTest : public PwSensorTest, public ::testing::WithParamInterface<int> {};

// The bit string built as described: "00" 55 times, "0000" s times,
// "1111000000", "0000" (28 - s) times, packed eight to a byte.
Bytes StepRow(int s) {
    // The row is 110 zero bits (dots 0 to 54), then 4s zero bits, then "1111" (two dots of value 3
    // at 55 + 2s), six zero bits, then 4 * (28 - s) zero bits. That is 110 + 10 + 112 = 232 bits,
    // or 29 bytes, for any s from 0 to 28.
    std::string bits;
    for (int i = 0; i < 55; ++i) bits += "00";
    for (int i = 0; i < s; ++i) bits += "0000";
    bits += "1111000000";
    for (int i = 0; i < 28 - s; ++i) bits += "0000";
    Bytes row;
    // Each 8-character chunk is parsed as base 2. Since 232 is a multiple of 8, no chunk is short.
    for (std::size_t i = 0; i < bits.size(); i += 8) row.push_back(static_cast<std::uint8_t>(std::stoi(bits.substr(i, 8), nullptr, 2)));
    return row;
}

// The parameter r is the first of the four steps the block draws.
TEST_P(StepPatternTest, FourStepsOfTwentyOneLiteralLinesBetweenBlankLines) {
    const int r = GetParam();
    ASSERT_EQ(PwSensorStepPattern(bench.context, r), result::kSuccess);
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);
    ExpectCleanStream();

    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 1u);
    // Expected layout: one blank line, then for each step r to r + 3 twenty-one mark lines and a
    // blank line, then one more blank line. That is 1 + 4 * 22 + 1 = 90 lines of 29 bytes, as the
    // header says.
    Bytes expected(29, 0);
    for (int s = r; s < r + 4; ++s) {
        const Bytes row = StepRow(s);
        ASSERT_EQ(row.size(), 29u);
        for (int line = 0; line < 21; ++line) expected.insert(expected.end(), row.begin(), row.end());
        expected.insert(expected.end(), 29, 0);
    }
    expected.insert(expected.end(), 29, 0);
    EXPECT_EQ(blocks[0].data, expected);
    // Mark lines go out as literal records: 21 x 4 x 29 of them, 2 bytes each,
    // plus one run per blank line.
    const Bytes sent = bench.SentBytes();
    const Bytes header = {0x1B, 0x69, 0x00, 0x01, 0x02, 29, 0x00, 90, 0x00};
    const auto at = std::search(sent.begin(), sent.end(), header.begin(), header.end());
    ASSERT_NE(at, sent.end());
    // After the nine header bytes come 21 * 4 * 29 * 2 = 4872 bytes of literal records, plus 6
    // blank lines * 2 = 12 bytes of runs.
    EXPECT_EQ(sent.end() - (at + 9), 21 * 4 * 29 * 2 + 6 * 2);
}

// 0 and 24 are the first and last rows of the job. r = 24 reaches s = 27, which still leaves 28 -
// 27 = 1 trailing group of zeros.
INSTANTIATE_TEST_SUITE_P(Rows, StepPatternTest, ::testing::Values(0, 24));

struct GlyphCase {
    const char* name;
    char character;
    std::string rows;  // cell kind of rows 1 to 5
};

class BigDigitGlyphTest : public PwSensorTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(BigDigitGlyphTest, DrawsTheGlyphsRows) {
    const std::string text(1, GetParam().character);
    // The same one-character text on all four labels, in colour 0x02. That gives a single block 9
    // bytes wide with 88 lines, 22 per label.
    ASSERT_EQ(BigDigitLabels(bench.context, {text, text, text, text}, 0x02), result::kSuccess);
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);
    ExpectCleanStream();

    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].parameters, (Bytes{0x02, 0x01, 0x02, 9, 0x00, 88, 0x00}));
    for (int label = 0; label < 4; ++label) {
        std::string rows;
        // Only the first line of each glyph row is checked here; whether the repeated lines match
        // is left to ReadBigDigits.
        for (const auto& [first, count] : kRowLines) rows += static_cast<char>('0' + CellKind(blocks[0].data, 9, 22 * label + first, 0));
        EXPECT_EQ(rows, GetParam().rows) << "label " << label;
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, BigDigitGlyphTest,
                         ::testing::Values(GlyphCase{"Minus", '-', "00100"}, GlyphCase{"Space", ' ', "00000"},
                                           GlyphCase{"Zero", '0', "12221"}, GlyphCase{"One", '1', "44444"},
                                           GlyphCase{"Two", '2', "14131"}, GlyphCase{"Four", '4', "22144"},
                                           GlyphCase{"Six", '6', "13121"}, GlyphCase{"Nine", '9', "12141"},
                                           // no glyph: blank like the space
                                           GlyphCase{"Letter", 'A', "00000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PwSensorTest, BigDigitCellsAreCodedRecordByRecord) {
    // The labels alternate "-" and " ", and the block is checked while still held in the buffer,
    // before any flush.
    ASSERT_EQ(BigDigitLabels(bench.context, {"-", " ", "-", " "}, 0x02), result::kSuccess);

    const Bytes blank = {0xF8, 0x00};              // 9 x 00
    const Bytes bar = {0xFB, 0xFF, 0xFE, 0x00};    // 6 x FF, 3 x 00
    Bytes expected = {0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01,
                      0x1B, 0x69, 0x02, 0x01, 0x02, 0x09, 0x00, 0x58, 0x00};
    for (int label = 0; label < 4; ++label) {
        for (int line = 0; line < 22; ++line) {
            const Bytes& cell = label % 2 == 0 && line == 10 ? bar : blank;
            expected.insert(expected.end(), cell.begin(), cell.end());
        }
    }
    EXPECT_EQ(Held(bench.context), expected);
}

TEST_F(PwSensorTest, BigDigitLinesOfAnotherLengthAreDrawnAsWideAsTheFirst) {
    // The first label sets the width to three characters (27 bytes). Shorter labels are padded
    // with blanks, "12345" is cut to "123", and "" gives three blanks.
    ASSERT_EQ(BigDigitLabels(bench.context, {"  8", "-", "12345", ""}, 0x02), result::kSuccess);
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);
    ExpectCleanStream();

    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(ReadBigDigits(blocks[0].data, 27), (std::vector<std::string>{"  8", "-  ", "123", "   "}));
}

const Bytes kReset = {0x1B, 0x40};
const Bytes kGraphics = {0x1B, 0x28, 0x47, 0x01, 0x00, 0x01};
const Bytes kUniDirection = {0x1B, 0x55, 0x01};
const Bytes kUnit10 = {0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A};
const Bytes kVcr0 = {0x1B, 0x28, 0x76, 0x02, 0x00, 0x00, 0x00, 0x0D};

struct StaircaseCase {
    const char* name;
    StaircaseVariant variant;
    Bytes firstPacket;
    bool flushedAtEnd;  // otherwise the block and its closing commands wait for the caller's flush
};

class StaircaseTest : public PwSensorTest, public ::testing::WithParamInterface<StaircaseCase> {};

TEST_P(StaircaseTest, FlushesWhereItsVariantDoesAndDrawsTheSteps) {
    ASSERT_EQ(StaircasePattern(bench.context, GetParam().variant), result::kSuccess);

    const auto packets = bench.printer.DataPackets();
    ASSERT_FALSE(packets.empty());
    // The first packet the printer took shows where the variant flushed. The first variant's
    // packet holds reset and graphics mode; the second's adds more set-up commands.
    EXPECT_EQ(packets[0], GetParam().firstPacket);
    const Bytes held = Held(bench.context);
    if (GetParam().flushedAtEnd) {
        EXPECT_TRUE(held.empty());
    } else {
        // In the second variant only the opening packet went out. The block is still held, and the
        // buffer ends with kVcr0 then kReset, 8 + 2 = 10 bytes.
        EXPECT_EQ(packets.size(), 1u);
        ASSERT_GE(held.size(), 10u);
        EXPECT_EQ(Bytes(held.end() - 10, held.end()), Concat({kVcr0, kReset}));
    }
    ASSERT_EQ(BufferFlush(bench.context), result::kSuccess);
    ExpectCleanStream();

    const auto blocks = Named(bench.printer, "ESC i");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].parameters, (Bytes{0x00, 0x01, 0x02, 0xD0, 0x02, 58, 0x00}));
    const Bytes& data = blocks[0].data;
    EXPECT_EQ(std::count(data.begin(), data.begin() + 37 * 720, 0), 37 * 720);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        Bytes line(720, 0);
        std::fill(line.begin() + 34 * i + 1, line.begin() + 34 * i + 33, 0xFF);
        const auto begin = data.begin() + (37 + i) * 720;
        EXPECT_EQ(Bytes(begin, begin + 720), line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, StaircaseTest,
    ::testing::Values(
        StaircaseCase{"First", StaircaseVariant::First, Concat({kReset, kGraphics}), true},
        StaircaseCase{"Second", StaircaseVariant::Second,
                      Concat({kReset, kGraphics, kUniDirection, kUnit10,
                              {0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x01}, {0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x10}}),
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze::test
