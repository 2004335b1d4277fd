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

class PrnFileSendTest : public ConnectedBench, public ::testing::Test {
protected:
    std::filesystem::path Write(const Bytes& content, const std::string& name = "job.prn") {
        const auto path = files.Path() / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return path;
    }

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
    const Bytes held = {0x1B, 0x40};
    ASSERT_EQ(DataSend(bench.context, held), result::kSuccess);
    ASSERT_EQ(PrnFileSend(bench.context, Write(Pattern(10))), result::kSuccess);
    EXPECT_EQ(bench.SentBytes(), Pattern(10));
    EXPECT_EQ(Held(bench.context), held);
}

TEST_F(PrnFileSendTest, FileThatCannotBeOpenedSendsNothing) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(Pattern(1700));
        bench.printer.ClearLog();
        bench.printer.RefuseData(1);
        bench.printer.FailCall(c.op, c.nth, result::kLinkDown);

        EXPECT_EQ(PrnFileSend(bench.context, file), result::kLinkDown);
        EXPECT_EQ(bench.printer.DataPackets().size(), c.piecesTaken);
        EXPECT_EQ(bench.printer.Calls().back().op, c.op);
    }
}

TEST(PreparedFileTest, WorkingDirectoryFirstThenBesideTheExecutable) {
    TempDir working;
    TempDir beside;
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
    std::filesystem::create_directory(working.Path() / "CD-R2.prn");
    std::ofstream(beside.Path() / "CD-R2.prn") << "x";
    EXPECT_EQ(FindPreparedFile(kCdrPrintFile, working.Path(), beside.Path()), beside.Path() / "CD-R2.prn");
}

TEST(PreparedFileTest, ExecutableDirectoryHoldsThisTestProgram) {
    const auto directory = ExecutableDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_TRUE(std::filesystem::exists(directory / "print_tests"));
}

}  // namespace
}  // namespace dazeze::test
