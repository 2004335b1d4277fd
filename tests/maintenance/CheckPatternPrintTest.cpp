// The check pattern tab and the APG check on the virtual printer with the
// recording screen: each print button's texts and the bytes of its job (the
// media tables and the nozzle check written out byte for byte), a printer in
// an error state left alone, a declined preview sending nothing, the nozzle
// check's paper feed, and the APG check's four confirmations with the head
// moved only after each, cut short by a lost link at every step.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../adjust/SentByHandlers.h"
#include "TestBench.h"
#include "maintenance/DazezeCheckPatternPrint.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {
namespace {

using test::Hex;
using test::TestBench;
using vprinter::Op;

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    std::istringstream words(hex);
    for (std::string word; words >> word;) bytes.push_back(static_cast<std::uint8_t>(std::stoi(word, nullptr, 16)));
    return bytes;
}

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Bytes kRemoteEnter = Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Ascii("REMOTE1")});
const Bytes kRemoteExit = {0x1B, 0x00, 0x00, 0x00};

// The media parameter tables of the two A4 photo sheets, as the printer
// documentation lists them.
const Bytes kMediaTable5 = FromHex(
    "0d 00 00 00 00 00 00 00 00 00 01 00 58 02 96 04 0b 01 40 02 00 00 00 00 50 08 84 10 18 15 c8 19 e0 3d a0 0f "
    "8c 0a 30 05 8c 00 0a 01 2c 01 00 00 00 00 0f 0f 0f 0f 0f 0f 0f 0f 04 0a 04 0f 0f 0f 0f 0f 06 04 0f 0f 00 01 "
    "01 01 00 02");
const Bytes kMediaTable6 = FromHex(
    "17 00 00 00 00 00 00 00 00 00 01 00 58 02 96 04 f3 00 49 02 00 00 00 00 50 08 84 10 18 15 c8 19 e0 3d a0 0f "
    "8c 0a 30 05 8c 00 0a 01 2c 01 00 00 00 00 0f 0f 0f 0f 0f 0f 0f 0f 09 0a 04 0f 0f 0f 0f 0f 06 04 0f 0f 00 01 "
    "01 01 00 01");

// Remote mode, "SN" with its 80 bytes: the two-byte head, the table, its sum.
Bytes MediaTablePacket(const Bytes& table) {
    const unsigned sum = std::accumulate(table.begin(), table.end(), 0u);
    return Concat({kRemoteEnter, Ascii("SN"), {0x50, 0x00, 0x00, 0x0C}, table,
                   {static_cast<std::uint8_t>(sum & 0xFF), static_cast<std::uint8_t>(sum >> 8)}, kRemoteExit});
}

constexpr const char* kPaperOut = "Paper out error.\nClear the error and click the [Get Status] button.";
constexpr const char* kLinkLost =
    "Communication error occurred.\nRestart the printer and click the [Get Status] button.";

class CheckPattern : public ::testing::Test {
protected:
    CheckPattern() { bench.Connect(); }

    // Every data packet the printer accepted, in order.
    std::vector<Bytes> Packets() const { return bench.printer.DataPackets(); }

    TestBench bench;
};

// ------------------------------------------------------------ print buttons

struct PrintCase {
    const char* name;
    Outcome (*click)(AdjustContext&);
    ResultCode (*job)(AdjustContext&);  // the sheet's own job, after what the button sends first
    Bytes firstPacket;                  // sent and flushed before the job; empty: none
    const char* title;
    const char* completion;
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

const PrintCase kPrints[] = {
    {"A4NormalPaper", G0SCheckPrintBtnClick, G0SCheckJob, {}, "A4 normal paper print",
     "The A4 normal paper print has been completed."},
    {"A4PhotoQualityInkJet", A4PrintBtnClick, A4PatternJob, MediaTablePacket(kMediaTable5),
     "A4 photo quality ink jet paper print", "The A4 photo quality ink jet paper print has been completed."},
    {"A4PhotoPaper", A4PhotoPrintBtnClick, A4PhotoJob, MediaTablePacket(kMediaTable6),
     "A4 photo paper/glossy photo paper print", "The A4 photo paper/glossy photo paper print has been completed."},
    {"CdR", CDRPrintBtnClick, CdrPrintJob, {}, "CD-R print", "The CD-R print has been completed."},
    {"NozzleCheck", NozzleCheckPatternPrintBtnClick, nullptr, {}, "Nozzle check pattern print",
     "The nozzle check pattern print has been completed."},
};

class CheckPrint : public CheckPattern, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(CheckPrint, SendsTheSheetsJobAndSaysItIsDoneOnceThePrinterIsReady) {
    const PrintCase& c = GetParam();
    Bytes expected = c.firstPacket;
    if (c.job != nullptr) {
        TestBench reference;
        reference.Connect();
        ASSERT_EQ(c.job(reference.context), result::kSuccess);
        const Bytes job = reference.SentBytes();
        expected.insert(expected.end(), job.begin(), job.end());
    } else {
        // The printer's own nozzle check: its caption, the remote command,
        // two line feeds, flushed; then the form feed that ejects the sheet.
        expected = Concat({Ascii(std::string("Nozzle check pattern\r\n") + '\0'), kRemoteEnter,
                           {'N', 'C', 0x02, 0x00, 0x00, 0x00}, kRemoteExit, {0x0D, 0x0A, 0x0D, 0x0A}, {0x0C}});
    }

    EXPECT_EQ(c.click(bench.context), Outcome::Succeeded);

    EXPECT_EQ(bench.screen.CallsNamed("ApprovePrint"), std::vector<std::string>{c.title});
    EXPECT_TRUE(test::JobThenResets(bench.SentBytes(), expected));
    if (!c.firstPacket.empty()) {
        // The media table goes out on its own, before the sheet's first byte.
        ASSERT_FALSE(Packets().empty());
        EXPECT_EQ(Hex(Packets()[0]), Hex(c.firstPacket));
    }
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), (std::vector<std::string>{"Printing now...", c.completion}));
    EXPECT_EQ(bench.screen.CallsNamed("SetMemoColor"), (std::vector<std::string>{"blue", "black"}));
    EXPECT_EQ(bench.screen.Cursor(), CursorShape::Normal);
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
}

TEST_P(CheckPrint, APrinterInAnErrorStateGetsNothing) {
    bench.printer.SetState(printer_state::kError, 6);

    EXPECT_EQ(GetParam().click(bench.context), Outcome::Failed);

    EXPECT_TRUE(Packets().empty());
    EXPECT_EQ(bench.screen.MemoText(), kPaperOut);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
}

TEST_P(CheckPrint, APrintTheTechnicianDeclinesSendsNothing) {
    bench.screen.approvePrints = false;

    EXPECT_EQ(GetParam().click(bench.context), Outcome::Failed);

    EXPECT_TRUE(Packets().empty());
    EXPECT_EQ(test::StatusInquiries(bench.printer), 0);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), std::vector<std::string>{"The print was cancelled."});
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
}

// A link lost with the first packet: the failure instead of the completion.
TEST_P(CheckPrint, ALinkLostAtTheFirstPacketIsReported) {
    bench.printer.FailCall(Op::SendDataChannel, 1, result::kLinkError);

    EXPECT_EQ(GetParam().click(bench.context), Outcome::Failed);

    EXPECT_TRUE(Packets().empty());
    EXPECT_EQ(bench.screen.MemoText(), kLinkLost);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
}

INSTANTIATE_TEST_SUITE_P(TheTabsButtons, CheckPrint, ::testing::ValuesIn(kPrints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckPattern, NozzleCheckPaperFeedSendsFifteenLineFeedsAndNoText) {
    EXPECT_EQ(NozzleCheckPaperFeedBtnClick(bench.context), Outcome::Succeeded);

    Bytes feeds;
    for (int i = 0; i < 15; ++i) feeds.insert(feeds.end(), {0x0D, 0x0A});
    ASSERT_EQ(Packets().size(), 1u);
    EXPECT_EQ(Hex(Packets()[0]), Hex(feeds));
    EXPECT_TRUE(bench.screen.CallsNamed("ApprovePrint").empty());
    EXPECT_TRUE(bench.screen.CallsNamed("MemoReplace").empty());
}

TEST_F(CheckPattern, NozzleCheckPaperFeedReportsALostLink) {
    bench.printer.FailCall(Op::SendDataChannel, 1, result::kLinkError);

    EXPECT_EQ(NozzleCheckPaperFeedBtnClick(bench.context), Outcome::Failed);

    EXPECT_EQ(bench.screen.MemoText(), kLinkLost);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// ------------------------------------------------------------ APG check

// The first eleven bytes of the APG frame for a step, on the M700; the
// command goes out with 30 bytes, the rest being what earlier frames left.
std::string ApgFrame(int step) {
    return "1B 7C 00 06 00 0C 52 D5 2A EA 0" + std::to_string(step);
}

// A box as it was shown: its text, how many frames had gone out before it,
// and the memo behind it.
struct Shown {
    std::string text;
    std::size_t framesBefore;
    std::string memo;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.text << ", " << s.framesBefore << " frames before, memo " << s.memo << "}";
}

struct SentFrame {
    std::string head;  // the first eleven bytes
    std::size_t length;
    bool accepted;
};

class ApgCheck : public CheckPattern {
protected:
    std::vector<SentFrame> FactoryFrames() const {
        std::vector<SentFrame> frames;
        for (const vprinter::CallRecord& call : bench.printer.Calls()) {
            if (call.op != Op::SendDataChannel || call.bytes.size() < 11 || call.bytes[0] != 0x1B ||
                call.bytes[1] != 0x7C) {
                continue;
            }
            frames.push_back({Hex(Bytes(call.bytes.begin(), call.bytes.begin() + 11)), call.bytes.size(),
                              call.result == result::kSuccess});
        }
        return frames;
    }
    void NoteBoxes() {
        bench.screen.onMessage = [this](const MessageRequest& request) {
            shown_.push_back({request.text, FactoryFrames().size(), bench.screen.MemoText()});
        };
    }
    std::vector<Shown> shown_;
};

TEST_F(ApgCheck, EachPositionIsAnnouncedAndTheHeadMovesOnlyOnceItIsConfirmed) {
    NoteBoxes();

    EXPECT_EQ(APGCheckBtnClick(bench.context), Outcome::Succeeded);

    EXPECT_EQ(shown_, (std::vector<Shown>{{"Move to PG++ (4.2mm)", 0, "Checking now..."},
                                          {"Move to PG+ (2.35mm)", 1, "Checking now..."},
                                          {"Move to PG Typical (1.7mm)", 2, "Checking now..."},
                                          {"Move to PG- (1.2mm)", 3, "Checking now..."}}));
    for (const MessageRequest& box : bench.screen.Messages()) {
        EXPECT_EQ(box.caption, "confirm");
        EXPECT_EQ(box.icon, MessageIcon::Information);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.owner, MessageOwner::MainWindow);
    }
    const std::vector<SentFrame> frames = FactoryFrames();
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].head, ApgFrame(4 - static_cast<int>(i))) << i;
        EXPECT_EQ(frames[i].length, 30u) << i;
        EXPECT_TRUE(frames[i].accepted) << i;
    }
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"),
              (std::vector<std::string>{"Checking now...", "APG check has completed."}));
    EXPECT_EQ(bench.screen.CallsNamed("SetMemoColor"), (std::vector<std::string>{"blue", "black"}));
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
}

// A link lost at the move of step `failedMove` (1 to 4): that move is
// reported, and no position after it is announced or sent.
class ApgCheckCutShort : public ApgCheck, public ::testing::WithParamInterface<int> {};

TEST_P(ApgCheckCutShort, StopsAtTheFailedMove) {
    const int failedMove = GetParam();
    NoteBoxes();
    bench.printer.FailCall(Op::SendDataChannel, failedMove, result::kLinkError);

    EXPECT_EQ(APGCheckBtnClick(bench.context), Outcome::Failed);

    EXPECT_EQ(shown_.size(), static_cast<std::size_t>(failedMove));
    const std::vector<SentFrame> frames = FactoryFrames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(failedMove));
    EXPECT_FALSE(frames.back().accepted);
    EXPECT_EQ(frames.back().head, ApgFrame(5 - failedMove));
    EXPECT_EQ(bench.screen.MemoText(), kLinkLost);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_EQ(bench.screen.RadioItemEnabled("AppendixRdoGrp", 1), false);
}

INSTANTIATE_TEST_SUITE_P(AtEachMove, ApgCheckCutShort, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Move" + std::to_string(info.param); });

TEST_F(ApgCheck, APrinterInAnErrorStateIsNeitherAskedNorMoved) {
    bench.printer.SetState(printer_state::kError, 4);

    EXPECT_EQ(APGCheckBtnClick(bench.context), Outcome::Failed);

    EXPECT_TRUE(bench.screen.Messages().empty());
    EXPECT_TRUE(FactoryFrames().empty());
    EXPECT_EQ(bench.screen.MemoText(), "Paper jam error.\nClear the error and click the [Get Status] button.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

}  // namespace
}  // namespace dazeze
