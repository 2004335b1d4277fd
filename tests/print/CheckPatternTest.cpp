// The check prints through the virtual printer's decoder: every job's stream
// is structurally sound, each raster block holds what its header declares,
// the marker and head angular positions, the inspection sheet's text lines,
// the Bi-D check values, and a job stops at the first failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TestBench.h"
#include "link/DataConversion.h"
#include "link/Dazezeremotecomm.h"
#include "print/DazezeCheckPattern.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::Model;
using vprinter::Op;
using Job = ResultCode (*)(AdjustContext&);

// One decoded raster block: the colour byte, the width in bytes per line, the line count, and its
// data stored line after line.
struct Block {
    std::uint8_t colour;
    int width;
    int lines;
    Bytes data;

    // Raster line `line` of the block.
    Bytes Line(int line) const {
        // Slices line `line` out of the data: bytes from line × width up to (line + 1) × width.
        return Bytes(data.begin() + line * width, data.begin() + (line + 1) * width);
    }
};

// Unlike Caption, Text adds no terminating zero; Caption("Head ID = ") ends in 0x00.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }
Bytes Caption(std::string_view text) {
    Bytes bytes = Text(text);
    bytes.push_back(0);
    return bytes;
}

// A bench on one printer with helpers that read the decoded stream.
class JobBench {
public:
    // The bench has one printer, "USB001", of the given model. The destination index is the list
    // position the connection uses, which the market line depends on.
    explicit JobBench(Model model = Model::M700, int destinationIndex = 0) : bench({{"USB001", model}}) {
        bench.Connect("USB001", destinationIndex);
    }

    // The unit's 256-byte EEPROM image; tests write into it before running a job.
    std::array<std::uint8_t, 256>& Eeprom() { return bench.printer.Unit("USB001").eeprom; }

    // The stream ends as the printer needs it: no structural fault anywhere,
    // no raster block or remote mode left open.
    void ExpectCleanStream() {
        EXPECT_TRUE(bench.printer.FinishStream());
        for (const auto& error : bench.printer.StreamErrors()) {
            ADD_FAILURE() << "packet " << error.packetIndex << ": " << error.message;
        }
    }

    // Width and lines are little-endian pairs from the header: bytes D0 02 give 720 and 5A 00 give
    // 90.
    std::vector<Block> Blocks() const {
        std::vector<Block> blocks;
        for (const auto& command : bench.printer.Commands()) {
            if (command.name != "ESC i") continue;
            const auto& h = command.parameters;  // c k b wL wH nL nH
            blocks.push_back({h.at(0), h.at(3) | (h.at(4) << 8), h.at(5) | (h.at(6) << 8), command.data});
        }
        return blocks;
    }

    std::vector<vprinter::StreamCommand> CommandsNamed(std::string_view name) const {
        std::vector<vprinter::StreamCommand> found;
        for (const auto& command : bench.printer.Commands()) {
            if (command.name == name) found.push_back(command);
        }
        return found;
    }

    // The `count` bytes that follow the first occurrence of `marker` in the
    // stream; empty when the marker is not there.
    Bytes After(const Bytes& marker, std::size_t count) const {
        // If fewer than `count` bytes follow the marker, only the bytes that are left are
        // returned.
        const Bytes all = bench.SentBytes();
        const auto at = std::search(all.begin(), all.end(), marker.begin(), marker.end());
        if (at == all.end()) return {};
        const auto from = at + static_cast<std::ptrdiff_t>(marker.size());
        const auto left = static_cast<std::size_t>(all.end() - from);
        return Bytes(from, from + static_cast<std::ptrdiff_t>(std::min(count, left)));
    }

    bool Contains(const Bytes& marker) const {
        const Bytes all = bench.SentBytes();
        return std::search(all.begin(), all.end(), marker.begin(), marker.end()) != all.end();
    }

    TestBench bench;
};

// ---------------------------------------------------------------- whole jobs

struct JobCase {
    const char* name;
    Job job;
    // The number of "ESC i" blocks the job sends. The nozzle check and firmware version buttons
    // send text only, so they expect 0.
    std::size_t blocks;
};

// The print button jobs ride along: they are what the windows and the export tool run.
const JobCase kJobs[] = {
    {"HeadCheckJob", HeadCheckJob, 72 + 30 + 3},
    {"A4PatternJob", A4PatternJob, 1 + 12 + 4 * 2 * 12 + 1},
    {"A4PhotoJob", A4PhotoJob, 1 + 3 * 2 * 12 + 1},
    {"G0SCheckJob", G0SCheckJob, 1 + 2 + 18 + 24 + 1},
    {"CdrPrintJob", CdrPrintJob, 1},
    {"A4PrintButtonJob", A4PrintButtonJob, 1 + 12 + 4 * 2 * 12 + 1},
    {"A4PhotoPrintButtonJob", A4PhotoPrintButtonJob, 1 + 3 * 2 * 12 + 1},
    {"NozzleCheckPrintButtonJob", NozzleCheckPrintButtonJob, 0},
    {"FirmwareVersionPrintButtonJob", FirmwareVersionPrintButtonJob, 0},
};

// Lets googletest print a failing parameter by its job name.
void PrintTo(const JobCase& job, std::ostream* out) { *out << job.name; }

class WholeJobTest : public ::testing::TestWithParam<JobCase> {};

// Each block's data length must equal width × lines; the command buffer must be empty; and FF must
// be the last command.
TEST_P(WholeJobTest, EveryBlockHoldsWhatItsHeaderDeclaresAndThePageIsEjected) {
    JobBench b;
    ASSERT_EQ(GetParam().job(b.bench.context), result::kSuccess);
    b.ExpectCleanStream();

    const auto blocks = b.Blocks();
    EXPECT_EQ(blocks.size(), GetParam().blocks);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].data.size(), static_cast<std::size_t>(blocks[i].width * blocks[i].lines)) << "block " << i;
    }
    // Everything reached the printer and the sheet came out last.
    EXPECT_EQ(b.bench.context.commandBuffer.length, 0);
    const auto& commands = b.bench.printer.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().name, "FF");
}

INSTANTIATE_TEST_SUITE_P(Jobs, WholeJobTest, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh bench sends RemoteTableSend and BufferFlush alone to give the expected first packet,
// table 5 for A4 and table 6 for photo. The button job's first packet must match it byte for byte,
// and at least one more packet must follow.
TEST(PrintButtonTest, A4SheetsSendTheirMediaTableAloneBeforeThePattern) {
    struct Case {
        Job steps;
        int table;
    };
    for (const Case c : {Case{A4PrintButtonJob, 5}, Case{A4PhotoPrintButtonJob, 6}}) {
        SCOPED_TRACE("table " + std::to_string(c.table));
        JobBench expected;
        ASSERT_EQ(RemoteTableSend(expected.bench.context, c.table), result::kSuccess);
        ASSERT_EQ(BufferFlush(expected.bench.context), result::kSuccess);

        JobBench b;
        ASSERT_EQ(c.steps(b.bench.context), result::kSuccess);
        const auto packets = b.bench.printer.DataPackets();
        ASSERT_GE(packets.size(), 2u);
        EXPECT_EQ(packets.front(), expected.bench.printer.DataPackets().front());
    }
}

// Each report button must send exactly this command sequence, with nothing else before, between or
// after.
TEST(PrintButtonTest, ReportPrintsEjectTheSheet) {
    struct Case {
        Job steps;
        const char* remote;
    };
    for (const Case c : {Case{NozzleCheckPrintButtonJob, "remote NC"}, Case{FirmwareVersionPrintButtonJob, "remote VI"}}) {
        SCOPED_TRACE(c.remote);
        JobBench b;
        ASSERT_EQ(c.steps(b.bench.context), result::kSuccess);
        b.ExpectCleanStream();
        std::vector<std::string> names;
        for (const auto& command : b.bench.printer.Commands()) names.push_back(command.name);
        const std::vector<std::string> expected = {"text", "remote enter", c.remote, "remote exit", "text", "FF"};
        EXPECT_EQ(names, expected);
    }
}

// ---------------------------------------------------------------- CD-R

TEST(CdrPrintTest, ShippedFileIsOurCompositionAndGoesOutUnchanged) {
    // The file found beside the executables must equal what CdrCheckFileCompose sends now.
    // CdrPrintJob must send the same bytes, in packets of at most 1000 bytes.
    const auto file = FindPreparedFile(kCdrPrintFile);
    ASSERT_TRUE(file.has_value()) << "the build copies resources/CD-R2.prn beside the executables";
    std::ifstream in(*file, std::ios::binary);
    const Bytes shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    JobBench composed;
    ASSERT_EQ(CdrCheckFileCompose(composed.bench.context), result::kSuccess);
    EXPECT_EQ(composed.bench.SentBytes(), shipped) << "regenerate with make-cdr-prn resources/CD-R2.prn";

    JobBench b;
    ASSERT_EQ(CdrPrintJob(b.bench.context), result::kSuccess);
    EXPECT_EQ(b.bench.SentBytes(), shipped);
    for (const auto& packet : b.bench.printer.DataPackets()) EXPECT_LE(packet.size(), 1000u);
    b.ExpectCleanStream();
}

TEST(CdrPrintTest, CircleIsRoundAndClosed) {
    JobBench b;
    ASSERT_EQ(CdrCheckFileCompose(b.bench.context), result::kSuccess);
    const auto blocks = b.Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    // The composed CD-R file holds this single raster block.
    const Block& circle = blocks[0];
    // Every line between the top and the bottom of the circle carries ink at
    // both sides, at places mirrored about the block's middle.
    int inkedLines = 0;
    long widest = 0;
    for (int line = 0; line < circle.lines; ++line) {
        const Bytes row = circle.Line(line);
        const auto first = std::find_if(row.begin(), row.end(), [](std::uint8_t v) { return v != 0; });
        if (first == row.end()) continue;
        ++inkedLines;
        const auto last = std::find_if(row.rbegin(), row.rend(), [](std::uint8_t v) { return v != 0; });
        // The leftmost inked byte's distance from the start must equal the rightmost inked byte's
        // distance from the end.
        EXPECT_EQ(first - row.begin(), last - row.rbegin()) << "line " << line;
        // This span counts the inked bytes inclusively: if the first ink is at byte 10 and the
        // last at byte 20, rend() - last is 21, and 21 - 10 gives 11.
        widest = std::max<long>(widest, row.rend() - last - (first - row.begin()));
    }
    // 16 mm across the middle of its 0.3 mm line: 120 lines per inch down,
    // 360 dots (90 bytes) per inch across.
    EXPECT_NEAR(inkedLines, 16.3 / 25.4 * 120, 1.5);
    // 16.3 / 25.4 × 120 is about 77.0 lines, and 16.3 / 25.4 × 90 is about 57.8 bytes; each may be
    // off by up to 1.5.
    EXPECT_NEAR(widest, 16.3 / 25.4 * 90, 1.5);
}

// ---------------------------------------------------------------- markers

// The marked line of a mark column block: the large dot's first bit.
int MarkBit(const Block& block) {
    for (int line = 0; line < 40; ++line) {
        const Bytes row = block.Line(line);
        if (std::any_of(row.begin(), row.end(), [](std::uint8_t v) { return v != 0; })) return -1;
    }
    const Bytes marked = block.Line(40);
    for (int line = 41; line < 90; ++line) {
        if (block.Line(line) != marked) return -2;
    }
    int first = -3;
    int bits = 0;
    // Scans 224 bits, 28 bytes, most significant bit first: bit 142 is byte 17 with mask 0x02.
    for (int bit = 0; bit < 224; ++bit) {
        if (marked[bit / 8] & (0x80 >> (bit % 8))) {
            if (bits++ == 0) first = bit;
        }
    }
    return bits == 2 && (marked[(first + 1) / 8] & (0x80 >> ((first + 1) % 8))) ? first : -4;
}

TEST(MarkColumnTest, DotMovesTwoPositionsPerUnitAndStaysOnItsScale) {
    struct Case {
        int marker;
        int bit;
    };
    // Each marker unit moves the dot four bits from 142, so marker 1 gives 146 and -20 gives 62.
    // Markers past ±20 stay at 62 or 222.
    const Case cases[] = {{0, 142}, {1, 146}, {-1, 138}, {-20, 62}, {20, 222}, {21, 222}, {-80, 62}, {500, 222}};
    for (const Case& c : cases) {
        SCOPED_TRACE("marker " + std::to_string(c.marker));
        JobBench b;
        ASSERT_EQ(MarkColumnPattern(b.bench.context, c.marker), result::kSuccess);
        ASSERT_EQ(BufferFlush(b.bench.context), result::kSuccess);
        b.ExpectCleanStream();
        const auto blocks = b.Blocks();
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(MarkBit(blocks[0]), c.bit);
    }
}

TEST(MarkColumnTest, ExactStreamForMarkerZero) {
    Bytes expected = {0x1B, 0x28, 0x47, 0x01, 0x00, 0x01,          // graphics mode
                      0x1B, 0x28, 0x55, 0x01, 0x00, 0x0A,          // unit 1/360
                      0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, 0x01,    // monochrome
                      0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, 0x10,    // dot size 16
                      0x1B, 0x28, 0x44, 0x04, 0x00, 0x68, 0x01, 0x03, 0x01,
                      0x1B, 0x69, 0x00, 0x01, 0x02, 0x1C, 0x00, 0x5A, 0x00};
    // The 40 blank lines come first. In the 50 marked lines each data byte is preceded by 0x00,
    // and byte 17 is 0x03: the dot at bits 142 and 143.
    for (int line = 0; line < 40; ++line) expected.insert(expected.end(), {0xE5, 0x00});  // 28 zero bytes
    for (int line = 0; line < 50; ++line) {
        for (int i = 0; i < 28; ++i) expected.insert(expected.end(), {0x00, std::uint8_t(i == 17 ? 0x03 : 0x00)});
    }
    expected.insert(expected.end(), {0x1B, 0x28, 0x76, 0x02, 0x00, 0x00, 0x00, 0x0D, 0x1B, 0x40});

    JobBench b;
    ASSERT_EQ(MarkColumnPattern(b.bench.context, 0), result::kSuccess);
    ASSERT_EQ(BufferFlush(b.bench.context), result::kSuccess);
    EXPECT_EQ(b.bench.SentBytes(), expected);
}

// Index of the one inked line of a bar block, -1 if there is not exactly one.
int BarLine(const Block& block) {
    // If a second inked line turns up, the result is -1 at once.
    int found = -1;
    for (int line = 0; line < block.lines; ++line) {
        const Bytes row = block.Line(line);
        if (std::any_of(row.begin(), row.end(), [](std::uint8_t v) { return v != 0; })) {
            if (found != -1) return -1;
            found = line;
        }
    }
    return found;
}

TEST(BarLineTest, BarMovesOneLinePerUnitAndStaysInItsBlock) {
    struct Case {
        int marker;
        int barLine;
        int mirrorLine;
    };
    const Case cases[] = {{0, 47, 47}, {-20, 27, 67}, {20, 67, 27}, {5, 52, 42}, {25, 67, 27}, {-200, 27, 67}};
    for (const Case& c : cases) {
        SCOPED_TRACE("marker " + std::to_string(c.marker));
        JobBench b;
        ASSERT_EQ(BarLinePattern(b.bench.context, c.marker), result::kSuccess);
        ASSERT_EQ(BarLineMirrorPattern(b.bench.context, c.marker), result::kSuccess);
        ASSERT_EQ(BufferFlush(b.bench.context), result::kSuccess);
        b.ExpectCleanStream();
        const auto blocks = b.Blocks();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(BarLine(blocks[0]), c.barLine);
        EXPECT_EQ(BarLine(blocks[1]), c.mirrorLine);
        // Every bar row is 727 bytes. The bar inks the first and last 42 bytes; the mirror inks
        // bytes 5 to 46 and the 42 bytes that end 5 before the row's end.
        Bytes bar(727, 0);
        std::fill_n(bar.begin(), 42, 0xFF);
        std::fill_n(bar.end() - 42, 42, 0xFF);
        EXPECT_EQ(blocks[0].Line(c.barLine), bar);
        Bytes mirror(727, 0);
        std::fill_n(mirror.begin() + 5, 42, 0xFF);
        std::fill_n(mirror.end() - 47, 42, 0xFF);
        EXPECT_EQ(blocks[1].Line(c.mirrorLine), mirror);
    }
}

// The inspection sheet reads the four stored PW sensor values and divides them
// down to marker units (toward zero); values off the scale stay at its end.
TEST(InspectionSheetTest, MarkersFollowTheStoredPwSensorValues) {
    struct Case {
        const char* name;
        std::uint8_t top, right, left, bottom;  // EEPROM 113, 112, 114, 115
        int topBar, rightBit, leftBit, bottomBar;
    };
    // In the first case, top 12 puts the bar at 49 = 47 + 2, and right 0xF8 (-8) puts the dot at
    // bit 134 = 142 - 8, that is marker -2. Bottom 0xEE (-18) lands on 50, on the side of 47
    // opposite the top's sign.
    const Case cases[] = {
        {"in range", 12, 0xF8, 4, 0xEE, 27 + 22, 62 + 4 * 18, 62 + 4 * 21, 27 + 23},
        {"truncated toward zero", 0xFB, 0xFD, 3, 5, 47, 142, 142, 47},
        {"beyond the scale", 0x7F, 0x80, 0x7F, 0x81, 67, 62, 222, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobBench b;
        b.Eeprom()[113] = c.top;
        b.Eeprom()[112] = c.right;
        b.Eeprom()[114] = c.left;
        b.Eeprom()[115] = c.bottom;
        ASSERT_EQ(G0SCheckJob(b.bench.context), result::kSuccess);
        b.ExpectCleanStream();
        const auto blocks = b.Blocks();
        // 1 + 2 + 18 + 24 + 1 blocks: the top bar first, then the right and left dots, and the
        // bottom bar last.
        ASSERT_EQ(blocks.size(), 46u);
        EXPECT_EQ(BarLine(blocks[0]), c.topBar);
        EXPECT_EQ(MarkBit(blocks[1]), c.rightBit);
        EXPECT_EQ(MarkBit(blocks[2]), c.leftBit);
        EXPECT_EQ(BarLine(blocks[45]), c.bottomBar);
    }
}

// ---------------------------------------------------------------- head angular

TEST(HeadAngularCheckTest, TestMarksSitAtTheBaseOfTheStoredValue) {
    struct Case {
        std::uint8_t stored;
        std::uint8_t base;
        std::uint8_t minusThree;
    };
    // Only the low byte of a position goes out: base 0 puts X-3 at 253.
    const Case cases[] = {{253, 3, 0}, {0, 6, 3}, {3, 9, 6}, {1, 0, 253}, {0x80, 0, 253}, {255, 0, 253}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        EXPECT_EQ(HeadAngularBasePosition(c.stored), c.base);

        JobBench b;
        b.Eeprom()[117] = c.stored;
        ASSERT_EQ(HeadAngularCheckPattern(b.bench.context, 1), result::kSuccess);
        b.ExpectCleanStream();
        std::vector<std::uint8_t> positions;
        for (const auto& command : b.CommandsNamed("ESC ( $")) positions.push_back(command.parameters.at(0));
        // Three leading positions of 6. Then, in each band, every mark is a position-0 command
        // followed by the mark's own position: base, base + 3 and the low byte of base - 3.
        std::vector<std::uint8_t> expected = {6, 6, 6};
        for (int band = 0; band < 3; ++band) {
            const std::uint8_t marks[] = {c.base, std::uint8_t(c.base + 3), c.minusThree};
            for (const std::uint8_t mark : marks) expected.insert(expected.end(), {0, mark});
        }
        EXPECT_EQ(positions, expected);
        EXPECT_EQ(b.Blocks().size(), 12u);
    }
}

// ---------------------------------------------------------------- Bi-D check

TEST(BidCheckTest, PrintsXThenXPlusOneThenXMinusOneAndRestoresX) {
    struct Case {
        const char* name;
        int set;
        int mode;
        bool black;
        std::uint8_t address;
        std::uint8_t itemCode;  // as the factory frame carries it
    };
    // Modes 16 to 19 are VSD1, VSD2, VSD3 and ECO. The frame's item code is 1, 2 or 0 under set 1
    // and gains 0x10 under set 0, as 17 and 19 show.
    const Case cases[] = {
        {"Typ VSD1 black", 1, 16, true, 52, 1},   {"Typ VSD2 colour", 1, 17, false, 55, 2},
        {"Typ ECO black", 1, 19, true, 50, 0},    {"Typ ECO colour", 1, 19, false, 51, 0},
        {"PG- VSD1 colour", 0, 16, false, 213, 17}, {"PG- VSD3 black", 0, 18, true, 216, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobBench b;
        b.Eeprom()[c.address] = 0xFC;  // -4
        const ResultCode printed = c.black ? BidCheckBlackPattern(b.bench.context, c.set, c.mode)
                                           : BidCheckColorPattern(b.bench.context, c.set, c.mode);
        ASSERT_EQ(printed, result::kSuccess);
        b.ExpectCleanStream();

        std::vector<int> values;
        for (const auto& frame : b.CommandsNamed("factory 0x00")) {
            const auto& p = frame.parameters;  // item, colour, value low, sign
            EXPECT_EQ(p.at(0), c.itemCode);
            EXPECT_EQ(p.at(1), c.black ? 1 : 2);
            values.push_back(static_cast<std::int8_t>(p.at(2)));
        }
        // Three passes of X, X + 1, X - 1, then X once more, so the EEPROM byte 0xFC is unchanged
        // afterwards.
        EXPECT_EQ(values, (std::vector<int>{-4, -3, -5, -4, -3, -5, -4, -3, -5, -4}));
        EXPECT_EQ(b.Eeprom()[c.address], 0xFC);

        const auto blocks = b.Blocks();
        ASSERT_EQ(blocks.size(), 12u);
        for (const Block& block : blocks) EXPECT_EQ(block.colour, c.black ? 0x00 : 0x01);
        // The label carries X as "-4" in its four-byte field, that is two zero bytes after the
        // text.
        const Bytes label = Concat({Caption(c.black ? " Black = " : " Color = "), Text("-4"), Bytes(2, 0),
                                    Caption(" = X\r")});
        EXPECT_TRUE(b.Contains(label));
    }
}

TEST(BidCheckTest, TestPassMarksItsOwnColumn) {
    JobBench b;
    ASSERT_EQ(BidCheckBlackPattern(b.bench.context, 1, 18), result::kSuccess);
    const auto blocks = b.Blocks();
    ASSERT_EQ(blocks.size(), 12u);
    // Reference, then the passes for X, X+1, X-1 in columns 10, 14, 15.
    const int columns[] = {-1, 10, 14, 15};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        const Bytes row = blocks[static_cast<std::size_t>(i)].Line(i == 0 ? 40 : 30);
        for (int column = 0; column < 18; ++column) {
            const bool inked = std::any_of(row.begin() + column * 40, row.begin() + column * 40 + 40,
                                           [](std::uint8_t v) { return v != 0; });
            const bool marked = i == 0 ? (column == 10 || column == 14 || column == 15) : column == columns[i];
            EXPECT_EQ(inked, marked) << "column " << column;
        }
    }
}

// ---------------------------------------------------------------- inspection sheet text

TEST(InspectionSheetTest, MarketLineByMarketByteAndListPosition) {
    struct Case {
        Model model;
        std::uint8_t marketByte;
        int listPosition;
        std::string_view name;
    };
    // Destination 0 gives US, EURO or an empty name by list position; 4 gives PACIFIC, KOREA,
    // CHINA or TAIWAN; 6 gives "JAPAN  " at any position; and any other byte gives "unknown".
    const Case cases[] = {
        {Model::M700, 0, 0, "US"},      {Model::M700, 0, 1, "EURO"},     {Model::M710, 0, 2, ""},
        {Model::M710, 4, 0, "PACIFIC"}, {Model::M710, 4, 1, "KOREA"},    {Model::M710, 4, 2, "CHINA"},
        {Model::M710, 4, 3, "TAIWAN"},  {Model::M700, 6, 0, "JAPAN  "},  {Model::M710, 6, 3, "JAPAN  "},
        {Model::M700, 9, 0, "unknown"}, {Model::M720, 255, 1, "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.marketByte) + " at " + std::to_string(c.listPosition));
        JobBench b(c.model, c.listPosition);
        b.Eeprom()[110] = c.marketByte;
        ASSERT_EQ(G0SCheckJob(b.bench.context), result::kSuccess);

        Bytes field = Text(c.name);
        field.resize(30, 0);
        // The name is zero-filled to 30 bytes and followed by two CR LF pairs.
        EXPECT_EQ(b.After(Caption("Market Destination is "), 30 + 4), Concat({field, Text("\r\n\r\n")}));
    }
}

TEST(InspectionSheetTest, PrintsCounterHeadIdAndUsbIdInTheirFields) {
    JobBench b;
    // The counter is read low byte first from 12 and 13: 0x10E1 = 4321.
    b.Eeprom()[12] = 0xE1;  // 4321
    b.Eeprom()[13] = 0x10;
    // Head ID 1A4C07K3MP7QUC5, its body bytes out of position order.
    const std::pair<int, std::uint8_t> headId[] = {{66, 0x1A}, {67, 0x4C}, {68, 0x07}, {73, 2},  {74, 41}, {75, 59},
                                                   {76, 45},   {77, 46},   {78, 43},   {79, 63}, {80, 50}};
    for (const auto& [address, value] : headId) b.Eeprom()[address] = value;
    const std::string_view usbId = "Q7W2E9R4T1A3S5D7F9";
    // The eighteen USB ID characters go into addresses 92 to 109 and come back printed verbatim.
    std::copy(usbId.begin(), usbId.end(), b.Eeprom().begin() + 92);
    ASSERT_EQ(G0SCheckJob(b.bench.context), result::kSuccess);
    const Bytes expected = Concat({Caption("Waste Ink Pad counter value = "), Text("4321"), Bytes(1, 0),
                                   Text("\r\n\r\n"), Caption("Head ID = "), Text("1A4C07K3MP7QUC5"), Text("\r\n\r\n"),
                                   Caption("USB ID = "), Text(usbId), Text("\r\n\r\n"),
                                   Caption("Market Destination is ")});
    EXPECT_TRUE(b.Contains(expected));
}

TEST(InspectionSheetTest, InkLinesOnlyWhenEveryInkFieldCarriesAnAmount) {
    const Bytes printed = Concat({Caption("Black = "), Text("82"), Bytes(2, 0), Text("%"),
                                  Caption("        Cyan = "), Text("74"), Bytes(2, 0), Text("%"),
                                  Caption("              Magenta = "), Text("100"), Bytes(1, 0), Text("%"),
                                  Text("\r\n"),
                                  Caption("Yellow = "), Text("0"), Bytes(3, 0), Text("%"),
                                  Caption("       Light Cyan = "), Text("91"), Bytes(2, 0), Text("%"),
                                  Caption("        Light Magenta = "), Text("88"), Bytes(2, 0), Text("%")});
    struct Case {
        const char* name;
        std::size_t field;        // raw field index K C LC M LM Y, or 6 for none
        std::int16_t marker;
    };
    const Case cases[] = {
        {"all amounts", 6, 0},
        {"black 0x4349", 0, 0x4349},
        {"light cyan 0x4E41", 2, 0x4E41},
        {"magenta 0x5245", 3, 0x5245},
        {"yellow 0x5745", 5, 0x5745},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobBench b;
        auto& ink = b.bench.printer.Unit("USB001").ink;
        // Raw field order K, C, LC, M, LM, Y, so black 82, cyan 74, light cyan 91, magenta 100,
        // light magenta 88, yellow 0; the sheet prints them as black, cyan, magenta, then yellow,
        // light cyan, light magenta.
        ink = {82, 74, 91, 100, 88, 0};
        // A single field holding one of these marker values is enough to suppress both ink lines.
        if (c.field < ink.size()) ink[c.field] = c.marker;
        ASSERT_EQ(G0SCheckJob(b.bench.context), result::kSuccess);

        // After the market line: the ink lines or nothing, then one line feed
        // and the next factory frame.
        const Bytes expected = Concat({c.field < ink.size() ? Bytes{} : printed, Text("\r\n"), Bytes{0x1B, 0x7C}});
        EXPECT_EQ(b.After(Concat({Caption("Market Destination is ")}), 30 + 4 + expected.size()),
                  Concat({Text("US"), Bytes(28, 0), Text("\r\n\r\n"), expected}));
    }
}

TEST(InspectionSheetTest, StopsWhenAStoredIdIsInvalid) {
    // `detail` is the refusal's detail code: 1 for a head ID and 16 for a USB ID. `lastRead` is
    // the address of the job's final EEPROM read.
    const struct {
        const char* name;
        std::uint8_t address;
        std::uint8_t value;
        ResultCode result;
        bool headId;
        std::uint8_t lastRead;
    } cases[] = {
        {"head ID position 13", 80, 0, result::kHeadIdInvalid, true, 80},
        // The ID is refused once all eleven cells are read.
        {"head ID body without a character", 76, 0, result::kHeadIdInvalid, true, 80},
        {"USB ID character", 95, '-', result::kUsbIdInvalid, false, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobBench b;
        b.Eeprom()[c.address] = c.value;
        EXPECT_EQ(G0SCheckJob(b.bench.context), c.result);
        // Besides the result code, the job leaves a refusal in the context, and the printer's last
        // call is the read that exposed the bad ID. The counter line is never sent.
        ASSERT_TRUE(b.bench.context.refusal.has_value());
        EXPECT_EQ(b.bench.context.refusal->detail, c.headId ? 1 : 16);
        EXPECT_EQ(b.bench.printer.Calls().back().op, Op::ReadEeprom);
        EXPECT_EQ(b.bench.printer.Calls().back().bytes.at(0), c.lastRead);
        EXPECT_FALSE(b.Contains(Caption("Waste Ink Pad counter value = ")));
    }
}

TEST(DecimalFieldTest, DecimalTextInFourZeroFilledBytes) {
    struct Case {
        int value;
        std::array<char, 4> field;
    };
    const Case cases[] = {
        {0, {'0', 0, 0, 0}},      {-3, {'-', '3', 0, 0}},     {100, {'1', '0', '0', 0}},
        {-128, {'-', '1', '2', '8'}}, {9999, {'9', '9', '9', '9'}}, {10000, {'*', '*', '*', '*'}},
        {-1000, {'*', '*', '*', '*'}},
    };
    // Same field rule as ValueField: 9999 still fits, while 10000 and -1000 need five characters
    // and become "****".
    for (const Case& c : cases) EXPECT_EQ(DecimalField4(c.value), c.field) << c.value;
}

// ---------------------------------------------------------------- failures

// A failure injected into the nth call of an operation is the job's result,
// and the job makes no call after it.
TEST(JobFailureTest, InjectedFailureStopsTheJobAtOnce) {
    constexpr ResultCode kInjected = result::kLinkDown;
    const Op ops[] = {Op::SendDataChannel, Op::ReadEeprom, Op::InquireStatus};
    // The A4 print buttons only add a media table to the A4 jobs.
    const JobCase jobs[] = {kJobs[0], kJobs[1], kJobs[2], kJobs[3], kJobs[4], kJobs[7], kJobs[8]};
    for (const JobCase& job : jobs) {
        for (const Op op : ops) {
            JobBench clean;
            // A clean run of the same job counts that operation's calls, so the injection points
            // below always fall within the job's real calls.
            clean.bench.printer.KeepRasterData(false);
            ASSERT_EQ(job.job(clean.bench.context), result::kSuccess) << job.name;
            const auto calls = clean.bench.printer.Calls();
            const int total = static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                                             [op](const auto& call) { return call.op == op; }));
            if (total == 0) continue;
            // Fails the first, the middle and the last call: a total of 7 gives calls 1, 4 and 7,
            // and a total of 1 fails call 1 three times.
            for (const int nth : {1, (total + 1) / 2, total}) {
                SCOPED_TRACE(std::string(job.name) + " " + std::string(vprinter::OpName(op)) + " call " +
                             std::to_string(nth) + " of " + std::to_string(total));
                JobBench b;
                b.bench.printer.KeepRasterData(false);
                b.bench.printer.FailCall(op, nth, kInjected);
                EXPECT_EQ(job.job(b.bench.context), kInjected);
                ASSERT_FALSE(b.bench.printer.Calls().empty());
                // The failed call must be the last one, so the job made no call after the failure.
                EXPECT_EQ(b.bench.printer.Calls().back().op, op);
                EXPECT_EQ(b.bench.printer.Calls().back().result, kInjected);
            }
        }
    }
}

}  // namespace
}  // namespace dazeze::test
