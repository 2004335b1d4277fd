// dazeze-job, run as a technician runs it to export a pattern or inspect a job.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TestBench.h"
#include "ToolProcess.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::test {
namespace {

std::size_t ByteCount(const std::string& hexLine) { return (hexLine.size() + 1) / 3; }

std::string FromHexLines(const std::string& text) {
    std::string bytes;
    std::istringstream in(text);
    for (std::string hex; in >> hex;) bytes.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
    return bytes;
}

class JobTool : public ::testing::Test {
protected:
    ToolRun Job(std::vector<std::string> arguments, const std::string& workingDirectory = {}) {
        return RunTool(DAZEZE_JOB_TOOL, std::move(arguments), {"DAZEZE_VPRINTER_DIR=" + scratch.Path().string()},
                       workingDirectory);
    }

    std::string WriteImage(const std::array<std::uint8_t, 256>& image, std::size_t size = 256) {
        const auto path = scratch.Path() / "image.eep";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                    static_cast<std::streamsize>(size));
        return path.string();
    }

    TempDir scratch;
};

TEST_F(JobTool, FirstDotGoesOutAsItsFourPackets) {
    const ToolRun run = Job({"--packets", "first-dot"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto packets = Lines(run.out);
    ASSERT_EQ(packets.size(), 4u);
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
    EXPECT_EQ(raw.out, FromHexLines(packets.out));
}

TEST_F(JobTool, FactoryFramesCarryTheModelsCode) {
    // Head angular 0 is stored before the pattern: command 0x05 with value 0.
    struct Case { const char* model; const char* frame; };
    for (Case c : {Case{"M700", "1B 7C 00 06 00 0C 52 05 FA 82 00"}, Case{"M720", "1B 7C 00 06 00 0E 52 05 FA 82 00"}}) {
        const ToolRun run = Job({"--model", c.model, "--packets", "head-angular"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out).at(0), c.frame) << c.model;
    }
}

TEST_F(JobTool, RunsOnTheGivenEepromImage) {
    auto image = vprinter::FactoryEeprom(vprinter::Model::M700);
    image[52] = 0xF6;  // VSD1 black, Typ set: -10
    const ToolRun run = Job({"--eeprom", WriteImage(image), "--packets", "bid", "--items", "vsd1-black"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The last factory frame of the job sets the stored value back.
    std::string lastFrame;
    for (const auto& packet : Lines(run.out)) {
        if (packet.rfind("1B 7C", 0) == 0) lastFrame = packet;
    }
    EXPECT_EQ(lastFrame, "1B 7C 00 09 00 0C 52 00 FF 00 01 01 F6 FF");
}

TEST_F(JobTool, FindsTheCdrFileBesideItself) {
    const ToolRun run = Job({"cdr"}, scratch.Path().string());
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream file(std::string(DAZEZE_SOURCE_DIR) + "/resources/CD-R2.prn", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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
    const ToolRun run = Job({"--eeprom", WriteImage(blank), "inspection"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("inspection failed with result 0x5000"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST_F(JobTool, RefusesBadCommandLines) {
    struct Case { std::vector<std::string> arguments; int status; const char* says; };
    const std::array<std::uint8_t, 256> image{};
    const std::string shortImage = WriteImage(image, 10);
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

TEST_F(JobTool, EveryJobRunsCleanOnEveryModel) {
    const std::vector<std::vector<std::string>> jobs = {
        {"head-angular"}, {"first-dot"}, {"top-margin"}, {"head-check"}, {"a4"}, {"a4-photo"}, {"inspection"},
        {"cdr"}, {"pw-sensor"}, {"nozzle-check"}, {"firmware-version"}, {"feed", "12"},
        {"bid", "--set", "pg", "--items", "vsd1-black,vsd2-color,vsd3-black,eco-color"}};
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

}  // namespace
}  // namespace dazeze::test
