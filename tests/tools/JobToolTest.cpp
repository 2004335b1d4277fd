// dazeze-job, run as a technician runs it to export a pattern or inspect a job.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "TestBench.h"
#include "ToolProcess.h"
#include "common/PageFiles.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::test {
namespace {

// A hex line gives each byte two digits with a space between, so n bytes take 3n - 1 characters.
// "1B 40" (5) gives 2, and an empty line gives 0.
std::size_t ByteCount(const std::string& hexLine) { return (hexLine.size() + 1) / 3; }

// Turns the hex lines back into raw bytes. Spaces, line ends and empty lines only separate the
// tokens, so an empty packet adds nothing.
std::string FromHexLines(const std::string& text) {
    std::string bytes;
    std::istringstream in(text);
    for (std::string hex; in >> hex;) bytes.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
    return bytes;
}

class JobTool : public ::testing::Test {
protected:
    // Each run gets DAZEZE_VPRINTER_DIR pointing at the fixture's scratch folder, so no test sees
    // another test's printer state.
    ToolRun Job(std::vector<std::string> arguments, const std::string& workingDirectory = {}) {
        return RunTool(DAZEZE_JOB_TOOL, std::move(arguments), {"DAZEZE_VPRINTER_DIR=" + scratch.Path().string()},
                       workingDirectory);
    }

    // Writes only the first size bytes, so a size under 256 makes a short image. Each call
    // overwrites the same image.eep.
    std::string WriteImage(const std::array<std::uint8_t, 256>& image, std::size_t size = 256) {
        const auto path = scratch.Path() / "image.eep";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                    static_cast<std::streamsize>(size));
        return path.string();
    }

    TempDir scratch;
};

// --packets prints each packet as one line of hex bytes, read back here with Lines.
TEST_F(JobTool, FirstDotGoesOutAsItsFourPackets) {
    const ToolRun run = Job({"--packets", "first-dot"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto packets = Lines(run.out);
    ASSERT_EQ(packets.size(), 4u);
    // Byte counts by ByteCount: a 1000-byte line is 2999 characters long.
    EXPECT_EQ(ByteCount(packets[0]), 1000u);
    EXPECT_EQ(ByteCount(packets[1]), 211u);
    EXPECT_EQ(ByteCount(packets[2]), 27u);
    EXPECT_EQ(packets[0].substr(0, 35), "1B 40 1B 28 47 01 00 01 1B 28 55 01");
    EXPECT_EQ(packets[2],
              "20 20 20 20 46 69 72 73 74 20 64 6F 74 20 61 64 6A 75 73 74 6D 65 6E 74 00 0D 0A");
    EXPECT_EQ(packets[3], "0C");
}

TEST_F(JobTool, RawOutputIsThePacketsBackToBack) {
    // The head check flushes an empty buffer on its way: an empty line there.
    const ToolRun packets = Job({"--packets", "head-check"});
    const ToolRun raw = Job({"head-check"});
    ASSERT_EQ(packets.status, 0) << packets.err;
    ASSERT_EQ(raw.status, 0) << raw.err;
    const auto lines = Lines(packets.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), ""), lines.end());
    // The raw output must be exactly the packets' bytes back to back, with no separator, so it
    // equals the hex lines decoded and joined.
    EXPECT_EQ(raw.out, FromHexLines(packets.out));
}

TEST_F(JobTool, FactoryFramesCarryTheModelsCode) {
    // Head angular 0 is stored before the pattern: command 0x05 with value 0.
    struct Case { const char* model; const char* frame; };
    // The two frames differ only in the model's code byte: 0C for the first model, 0E for the
    // last.
    for (Case c : {Case{"M700", "1B 7C 00 06 00 0C 52 05 FA 82 00"}, Case{"M720", "1B 7C 00 06 00 0E 52 05 FA 82 00"}}) {
        const ToolRun run = Job({"--model", c.model, "--packets", "head-angular"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out).at(0), c.frame) << c.model;
    }
}

TEST_F(JobTool, RunsOnTheGivenEepromImage) {
    // A factory image with only cell 52 changed, so a frame carrying F6 can only have come from
    // this file.
    auto image = vprinter::FactoryEeprom(vprinter::Model::M700);
    image[52] = 0xF6;  // VSD1 black, Typ set: -10
    // vsd1-black is the only item, so the job's factory frames deal with that one value.
    const ToolRun run = Job({"--eeprom", WriteImage(image), "--packets", "bid", "--items", "vsd1-black"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The last factory frame of the job sets the stored value back.
    std::string lastFrame;
    for (const auto& packet : Lines(run.out)) {
        // rfind with position 0 tests whether the line starts with "1B 7C", a factory frame, and
        // the loop keeps the last one.
        if (packet.rfind("1B 7C", 0) == 0) lastFrame = packet;
    }
    // It carries F6, the byte planted at cell 52, so the job read the given image and not a
    // factory default.
    EXPECT_EQ(lastFrame, "1B 7C 00 09 00 0C 52 00 FF 00 01 01 F6 FF");
}

TEST_F(JobTool, FindsTheCdrFileBesideItself) {
    // Run with the scratch folder as working directory, which holds no .prn file, so the file is
    // not found relative to where the tool was started.
    const ToolRun run = Job({"cdr"}, scratch.Path().string());
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream file(std::string(DAZEZE_SOURCE_DIR) + "/resources/CD-R2.prn", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Guards against two empty strings comparing equal when the resource is missing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(run.out, expected);
}

TEST_F(JobTool, VersionIsTheRelease) {
    const ToolRun run = Job({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("dazeze-job ") + DAZEZE_VERSION + "\n");
}

TEST_F(JobTool, AFailingJobSaysSoAndWritesNothing) {
    // A blank board holds no valid head ID, which the inspection sheet prints.
    std::array<std::uint8_t, 256> blank{};
    // The value-initialised array is 256 zero bytes.
    const ToolRun run = Job({"--eeprom", WriteImage(blank), "inspection"});
    // Exit 1 marks a job that ran and failed, unlike the 2 of a refused command line below.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("inspection failed with result 0x5000"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST_F(JobTool, RefusesBadCommandLines) {
    struct Case { std::vector<std::string> arguments; int status; const char* says; };
    const std::array<std::uint8_t, 256> image{};
    // Ten bytes of a zero image, for the size check's message.
    const std::string shortImage = WriteImage(image, 10);
    // Every usage mistake exits 2, and the two EEPROM image problems exit 1. In every case nothing
    // reaches standard output.
    for (const Case& c : {Case{{"bogus"}, 2, "unknown job \"bogus\""},
                          Case{{}, 2, "no job given"},
                          Case{{"--model", "M800", "first-dot"}, 2, "unknown model \"M800\""},
                          Case{{"--destination", "2", "first-dot"}, 2, "not a market of the M700"},
                          Case{{"--model", "M710", "--destination", "4", "first-dot"}, 2, "from 0 to 3"},
                          Case{{"first-dot", "extra"}, 2, "first-dot takes no arguments"},
                          Case{{"feed", "many"}, 2, "feed \"many\" is not a number"},
                          Case{{"bid"}, 2, "bid needs --items"},
                          Case{{"bid", "--items", "vsd4-black"}, 2, "unknown item \"vsd4-black\""},
                          Case{{"bid", "--set", "xx", "--items", "vsd1-black"}, 2, "--set is typ or pg"},
                          Case{{"--eeprom", shortImage, "first-dot"}, 1, "holds 10 bytes, not 256"},
                          Case{{"--eeprom", "/nonexistent/image", "first-dot"}, 1, "cannot open the EEPROM image"}}) {
        const ToolRun run = Job(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.says;
    }
}

// Thirteen jobs on three models make 39 runs, and each must exit 0 and print something.
TEST_F(JobTool, EveryJobRunsCleanOnEveryModel) {
    const std::vector<std::vector<std::string>> jobs = {
        {"head-angular"}, {"first-dot"}, {"top-margin"}, {"head-check"}, {"a4"}, {"a4-photo"}, {"inspection"},
        {"cdr"}, {"pw-sensor"}, {"nozzle-check"}, {"firmware-version"}, {"feed", "12"},
        {"bid", "--set", "pg", "--items", "vsd1-black,vsd2-color,vsd3-black,eco-color"}};
    // The three names accepted by --model, next to the unknown M800 refused above.
    for (const char* model : {"M700", "M710", "M720"}) {
        for (const auto& job : jobs) {
            std::vector<std::string> arguments = {"--model", model};
            arguments.insert(arguments.end(), job.begin(), job.end());
            const ToolRun run = Job(arguments);
            EXPECT_EQ(run.status, 0) << model << " " << job[0] << ": " << run.err;
            EXPECT_FALSE(run.out.empty()) << model << " " << job[0];
        }
    }
}

// The width and height of a PNG file from its IHDR chunk, after checking the
// signature; nothing when the file is no PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 33 bytes covers the 8-byte PNG signature, the IHDR chunk's length and type (8), its 13 data
    // bytes and its 4-byte CRC, the least a valid file holds.
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // Reads a big-endian 32-bit word, the way PNG stores its numbers.
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    // Width at byte 16 and height at byte 20, straight after the chunk type.
    return std::make_pair(word(16), word(20));
}

TEST_F(JobTool, WritesEachPageAsAPngOfThePapersSize) {
    // Sizes scale from 1/360 inch: 2976 / 360 × 90 = 744 and 4208 / 4 = 1052. At 180 dpi, 4209 / 2
    // = 2104.5 becomes 2105. A4 at 90 dpi, about 744.1 by 1052.4, becomes 745 by 1053, so
    // fractions are rounded up.
    struct Case { std::vector<std::string> job; int dpi; std::uint32_t width, height; };
    // first-dot and top-margin declare 2976 wide, 4208 and 4209 long in
    // 1/360 inch; the head check declares nothing: A4.
    for (const Case& c : {Case{{"first-dot"}, 90, 744, 1052}, Case{{"top-margin"}, 180, 1488, 2105},
                          Case{{"head-check"}, 90, 745, 1053}}) {
        // One PNG per job, in the scratch folder. The tool's only output line is the path it
        // wrote.
        const auto file = scratch.Path() / (c.job[0] + ".png");
        std::vector<std::string> arguments = {"--png", file.string(), "--dpi", std::to_string(c.dpi)};
        arguments.insert(arguments.end(), c.job.begin(), c.job.end());
        const ToolRun run = Job(arguments);
        ASSERT_EQ(run.status, 0) << c.job[0] << ": " << run.err;
        EXPECT_EQ(Lines(run.out), std::vector<std::string>{file.string()});
        const auto size = PngSize(file);
        ASSERT_TRUE(size) << c.job[0];
        EXPECT_EQ(size->first, c.width) << c.job[0];
        EXPECT_EQ(size->second, c.height) << c.job[0];
    }
}

TEST_F(JobTool, NumbersThePagesOfAJobOfSeveralPages) {
    // Every job of the table puts one page out; the naming is dazeze-job's
    // own, tried here with pages made for it.
    struct Case { std::size_t pages; std::vector<std::string> names; };
    for (const Case& c : {Case{1, {"out.png"}}, Case{2, {"out-1.png", "out-2.png"}},
                          Case{3, {"out-1.png", "out-2.png", "out-3.png"}}}) {
        std::vector<vprinter::RgbImage> pages;
        // Page i is i + 1 pixels wide and 2 high, so the width read back tells which page landed
        // in which file.
        for (std::size_t i = 0; i < c.pages; ++i) pages.emplace_back(static_cast<int>(i) + 1, 2);
        // A folder of its own for each case, so files from the previous case can't be mistaken for
        // new ones.
        const TempDir dir;
        // One page keeps the given name. Several pages get -1, -2, and so on before the extension.
        const auto written = tools::WritePageFiles(dir.Path() / "out.png", pages);
        ASSERT_EQ(written.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(written[i], dir.Path() / c.names[i]);
            const auto size = PngSize(written[i]);
            ASSERT_TRUE(size) << written[i];
            EXPECT_EQ(size->first, i + 1);  // each page in its own file, in order
        }
    }
    // With no extension, the number goes at the very end of the name.
    EXPECT_EQ(tools::PageFileNames("dir/page", 2),
              (std::vector<std::filesystem::path>{"dir/page-1", "dir/page-2"}));
}

TEST_F(JobTool, PngOptionsAreCheckedAndAJobWithoutAPageSaysSo) {
    // x.png must never appear, whether the command line is refused (exit 2) or the run fails (exit
    // 1).
    const auto file = (scratch.Path() / "x.png").string();
    struct Case { std::vector<std::string> arguments; int status; const char* says; };
    // 5000 is refused as an option value, while 2880 passes the option check but makes a page too
    // big to write. A feed job puts no page out at all.
    for (const Case& c : {Case{{"--png", file, "--packets", "first-dot"}, 2, "do not go together"},
                          Case{{"--dpi", "90", "first-dot"}, 2, "need --png"},
                          Case{{"--png", file, "--dpi", "5000", "first-dot"}, 2, "--dpi"},
                          Case{{"--png", file, "--area", "1,2,3", "first-dot"}, 2, "--area takes four"},
                          Case{{"--png", file, "--dpi", "2880", "first-dot"}, 1, "too big"},
                          Case{{"--png", file, "feed", "3"}, 1, "feed put no page out"}}) {
        const ToolRun run = Job(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.says << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.says;
    }
}

TEST_F(JobTool, AnAreaAtHighResolutionShowsAPartOfThePage) {
    // The first dot line's top: 48/360 inch from the left, 42/360 from the top.
    const auto file = scratch.Path() / "close.png";
    // 48/360 inch is about 3.4 mm and 42/360 inch about 3.0 mm, both within 2 mm of the area's
    // first two numbers.
    const ToolRun run = Job({"--png", file.string(), "--dpi", "1440", "--area", "3,2.5,2,2", "first-dot"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto size = PngSize(file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 114u);  // 2 mm at 1440 dpi, rounded up
    EXPECT_EQ(size->second, 114u);
}

}  // namespace
}  // namespace dazeze::test
