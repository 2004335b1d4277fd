// Sending a prepared print file: pieces of at most 1000 bytes straight to the
// data channel, the retries of a printer that refuses a piece, and where the
// file is looked for.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestBench.h"
#include "link/DazezeStatusControl.h"
#include "print/DazezeCheckPattern.h"
#include "print/SendLog.h"

namespace dazeze::test {
namespace {

using vprinter::Op;

// Fixture that writes real files into a temporary directory and sends them to the connected
// virtual printer. It counts every send call, whether refused or taken.
class PrnFileSendTest : public ConnectedBench, public ::testing::Test {
protected:
    // Writes the content byte for byte in binary mode, replacing any earlier file of the same
    // name, and returns its path.
    std::filesystem::path Write(const Bytes& content, const std::string& name = "job.prn") {
        const auto path = files.Path() / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return path;
    }

    // Counts send calls rather than packets taken, so a refused piece that is sent again counts
    // twice.
    std::size_t SendCount() const { return SendCalls(bench.printer).size(); }

    TempDir files;
};

TEST_F(PrnFileSendTest, SendsTheFileUnchangedInPiecesOfAtMostThousandBytes) {
    struct Case {
        int size;
        std::vector<std::size_t> pieces;
    };
    // A file of exactly 1000 bytes ends with a read of nothing, which sends nothing.
    const Case cases[] = {{0, {}}, {1, {1}}, {999, {999}}, {1000, {1000}}, {1001, {1000, 1}},
                          {2500, {1000, 1000, 500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("file of " + std::to_string(c.size) + " bytes");
        // Each case compares both the sizes of the packets the printer took and the bytes
        // themselves. A split in the wrong place or a lost byte therefore fails; for example, 2500
        // bytes must go out as 1000, 1000 and 500.
        const Bytes content = Pattern(c.size, 3);
        const auto file = Write(content);
        bench.printer.ClearLog();

        ASSERT_EQ(PrnFileSend(bench.context, file), result::kSuccess);

        const auto packets = bench.printer.DataPackets();
        ASSERT_EQ(packets.size(), c.pieces.size());
        for (std::size_t i = 0; i < packets.size(); ++i) EXPECT_EQ(packets[i].size(), c.pieces[i]);
        EXPECT_EQ(bench.SentBytes(), content);
        EXPECT_EQ(SendCount(), c.pieces.size());  // nothing refused, nothing empty
    }
}

TEST_F(PrnFileSendTest, BypassesTheCommandBuffer) {
    // Bytes held in the command buffer before the file is sent. The file goes straight out, and
    // these bytes stay held instead of being flushed ahead of it.
    const Bytes held = {0x1B, 0x40};
    ASSERT_EQ(DataSend(bench.context, held), result::kSuccess);
    ASSERT_EQ(PrnFileSend(bench.context, Write(Pattern(10))), result::kSuccess);
    EXPECT_EQ(bench.SentBytes(), Pattern(10));
    EXPECT_EQ(Held(bench.context), held);
}

TEST_F(PrnFileSendTest, FileThatCannotBeOpenedSendsNothing) {
    // A directory with a .prn name cannot be opened as a file, so it ends exactly as a missing
    // path does: kFileOpen and no send.
    std::filesystem::create_directory(files.Path() / "folder.prn");
    for (const auto& path : {files.Path() / "missing.prn", files.Path() / "folder.prn"}) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_EQ(PrnFileSend(bench.context, path), result::kFileOpen);
        EXPECT_EQ(SendCount(), 0u);
    }
}

TEST_F(PrnFileSendTest, BusyPrinterGetsTheSamePieceAgainAfterHalfASecondEachTime) {
    const Bytes content = Pattern(1500, 5);
    const auto file = Write(content);
    // The printer refuses the first three sends. Each refusal of the 1000-byte first piece brings
    // a 500 ms sleep and one repaint, then the same piece again. That makes four sends of it plus
    // one of the last 500 bytes, five in all, with 1500 ms slept and no message shown.
    bench.printer.RefuseData(3);
    const auto sleptBefore = bench.clock.SleptMs();

    ASSERT_EQ(PrnFileSend(bench.context, file), result::kSuccess);

    const auto sends = SendCalls(bench.printer);
    ASSERT_EQ(sends.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sends[i].bytes, Bytes(content.begin(), content.begin() + 1000));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sends[i].result, result::kLinkError);
    EXPECT_EQ(bench.SentBytes(), content);
    EXPECT_EQ(bench.clock.SleptMs() - sleptBefore, 3 * 500);
    EXPECT_EQ(bench.screen.CallsNamed("Repaint").size(), 3u);
    EXPECT_TRUE(bench.screen.Messages().empty());
}

TEST_F(PrnFileSendTest, PaperOutPromptsOncePerRefusalThenResends) {
    const Bytes content = Pattern(300, 9);
    const auto file = Write(content);
    // While paper is out each send is refused and the operator is prompted. The handler makes the
    // printer ready only at the second prompt, so two refusals, two prompts and two sleeps come
    // before the third send is taken.
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);
    int prompts = 0;
    bench.screen.onMessage = [&](const MessageRequest&) {
        if (++prompts == 2) bench.printer.SetState(printer_state::kReady);
    };

    ASSERT_EQ(PrnFileSend(bench.context, file), result::kSuccess);

    ASSERT_EQ(bench.screen.Messages().size(), 2u);
    for (const MessageRequest& message : bench.screen.Messages()) {
        EXPECT_EQ(message.text, kPaperNotLoadedText);
        EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Error);
    }
    EXPECT_EQ(SendCount(), 3u);
    EXPECT_EQ(bench.SentBytes(), content);
    EXPECT_EQ(bench.clock.SleepCount(), 2);
}

TEST_F(PrnFileSendTest, OtherPrinterErrorEndsTheSend) {
    const auto file = Write(Pattern(1200));
    // Any printer error other than paper out ends the send after the first refused piece,
    // returning kPrinterError with no prompt and no retry.
    bench.printer.SetState(printer_state::kError, 4);  // paper jam
    EXPECT_EQ(PrnFileSend(bench.context, file), result::kPrinterError);
    EXPECT_EQ(SendCount(), 1u);
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_TRUE(bench.screen.Messages().empty());
}

TEST_F(PrnFileSendTest, LinkFailuresAreReturnedUnchanged) {
    struct Case {
        const char* name;
        Op op;
        int nth;
        std::size_t piecesTaken;
    };
    // The status inquiry only runs after a refusal, so every case refuses the first piece once.
    const Case cases[] = {
        {"second piece not sent", Op::SendDataChannel, 3, 1},
        {"status inquiry fails", Op::InquireStatus, 1, 0},
    };
    // In the first case, send 1 is refused, send 2 resends the first piece and is taken, and send
    // 3, the second piece, fails, so one piece was taken. In the second case the status inquiry
    // after the first refusal fails before any piece is taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(Pattern(1700));
        bench.printer.ClearLog();
        bench.printer.RefuseData(1);
        bench.printer.FailCall(c.op, c.nth, result::kLinkDown);

        EXPECT_EQ(PrnFileSend(bench.context, file), result::kLinkDown);
        EXPECT_EQ(bench.printer.DataPackets().size(), c.piecesTaken);
        // The failing call is the last one logged, so nothing more is tried after a link failure.
        EXPECT_EQ(bench.printer.Calls().back().op, c.op);
    }
}

TEST(PreparedFileTest, WorkingDirectoryFirstThenBesideTheExecutable) {
    TempDir working;
    TempDir beside;
    // Each case first removes the file from both places, then writes it only where the case says.
    const auto put = [](const TempDir& dir) { std::ofstream(dir.Path() / "CD-R2.prn") << "x"; };
    struct Case {
        const char* name;
        bool inWorking;
        bool besideExecutable;
        const TempDir* expected;
    };
    const Case cases[] = {
        {"both", true, true, &working},
        {"working directory only", true, false, &working},
        {"beside the executable only", false, true, &beside},
        {"nowhere", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(working.Path() / "CD-R2.prn");
        std::filesystem::remove(beside.Path() / "CD-R2.prn");
        if (c.inWorking) put(working);
        if (c.besideExecutable) put(beside);

        // With two places, the working directory is searched before the executable's directory,
        // and the result is empty when neither holds the file.
        const auto found = FindPreparedFile(kCdrPrintFile, working.Path(), beside.Path());
        if (c.expected) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, c.expected->Path() / "CD-R2.prn");
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
}

TEST(PreparedFileTest, DirectoryOfTheSameNameIsPassedOver) {
    TempDir working;
    TempDir beside;
    // A directory named like the file does not count as found, so the search moves on to the next
    // place.
    std::filesystem::create_directory(working.Path() / "CD-R2.prn");
    std::ofstream(beside.Path() / "CD-R2.prn") << "x";
    EXPECT_EQ(FindPreparedFile(kCdrPrintFile, working.Path(), beside.Path()), beside.Path() / "CD-R2.prn");
}

TEST(PreparedFileTest, InstalledPlacesFollowTheWorkingDirectoryAndTheExecutable) {
    // Going by the result, the environment gives the user data home, a colon-separated list of
    // data directories and the home directory. The places come out as: working directory,
    // executable directory, share/dazeze beside the executable's parent (/opt/dazeze/bin gives
    // /opt/dazeze/share/dazeze), data home + /dazeze, then each listed directory + /dazeze in list
    // order.
    const DataEnvironment environment{"/home/tech/data", "/opt/a/share:/usr/share", "/home/tech"};
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(PreparedFileDirectories("/work", "/opt/dazeze/bin", environment),
              (Paths{"/work", "/opt/dazeze/bin", "/opt/dazeze/share/dazeze", "/home/tech/data/dazeze",
                     "/opt/a/share/dazeze", "/usr/share/dazeze"}));
}

TEST(PreparedFileTest, UnsetOrRelativeXdgValuesFallBackToTheirDefaults) {
    using Paths = std::vector<std::filesystem::path>;
    // An empty working directory adds no entry. An unset data home becomes home + .local/share,
    // and an unset list becomes /usr/local/share then /usr/share. /usr/share/dazeze appears twice,
    // once from beside /usr/bin and once from the default list, so repeats are kept.
    const Paths defaults{"/usr/bin", "/usr/share/dazeze", "/home/tech/.local/share/dazeze",
                         "/usr/local/share/dazeze", "/usr/share/dazeze"};
    EXPECT_EQ(PreparedFileDirectories("", "/usr/bin", {"", "", "/home/tech"}), defaults);
    // A relative data home ("data") is treated like an unset one.
    EXPECT_EQ(PreparedFileDirectories("", "/usr/bin", {"data", "", "/home/tech"}), defaults);
    // Relative entries of the list are passed over, the others kept.
    EXPECT_EQ(PreparedFileDirectories("", "/usr/bin", {"", "share::/srv/share", "/home/tech"}),
              (Paths{"/usr/bin", "/usr/share/dazeze", "/home/tech/.local/share/dazeze", "/srv/share/dazeze"}));
    // No home and no data home: no user data directory at all.
    EXPECT_EQ(PreparedFileDirectories("", "", {"", "/srv/share", ""}), (Paths{"/srv/share/dazeze"}));
}

// The real files in every place: each run takes away the first one found,
// so the next place in the order must answer.
TEST(PreparedFileTest, FirstPlaceHoldingTheFileWins) {
    // Every place sits under one temporary root, so the search order is checked against real
    // files.
    TempDir root;
    const auto dir = [&](const std::string& relative) {
        const auto path = root.Path() / relative;
        std::filesystem::create_directories(path);
        return path;
    };
    const auto working = dir("work");
    const auto bin = dir("prefix/bin");
    const auto installed = dir("prefix/share/dazeze");
    const auto userData = dir("home/.local/share/dazeze");
    const auto first = dir("first/dazeze");
    const auto second = dir("second/dazeze");
    const DataEnvironment environment{"", (root.Path() / "first").string() + ":" + (root.Path() / "second").string(),
                                      (root.Path() / "home").string()};
    const auto directories = PreparedFileDirectories(working, bin, environment);
    const std::vector<std::filesystem::path> order{working, bin, installed, userData, first, second};
    // Every place gets the file. Removing the expected copy after each check makes the next place
    // in the order the first one that holds it.
    for (const auto& place : order) std::ofstream(place / "CD-R2.prn") << "x";
    for (const auto& expected : order) {
        SCOPED_TRACE(expected.string());
        EXPECT_EQ(FindPreparedFile(kCdrPrintFile, directories), expected / "CD-R2.prn");
        std::filesystem::remove(expected / "CD-R2.prn");
    }
    // Once every copy is gone, nothing is found.
    EXPECT_FALSE(FindPreparedFile(kCdrPrintFile, directories).has_value());
}

TEST(PreparedFileTest, ExecutableDirectoryHoldsThisTestProgram) {
    // ExecutableDirectory gives the directory of the running program, and this test program is
    // named print_tests.
    const auto directory = ExecutableDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_TRUE(std::filesystem::exists(directory / "print_tests"));
}

}  // namespace
}  // namespace dazeze::test
