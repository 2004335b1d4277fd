// Refurbishment for DOA on the virtual printer with the recording screen:
// every frame, box, status inquiry and EEPROM write of the sequence in
// order, pass 1's pieces of code 34, the delivery setting beside the cells
// it must not touch, the ways a printer goes off (or does not), failures
// part-way, and a second run in the same program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestBench.h"
#include "maintenance/DazezeRefurbishment.h"

namespace dazeze {
namespace {

using test::FakeOperatorScreen;
using test::TestBench;
using vprinter::Model;
using vprinter::Op;

// ---------------------------------------------------------------- frames written out by hand

std::string Hex(std::initializer_list<std::uint8_t> bytes) {
    // Builds the space-separated upper-case hex text the script compares against. For example,
    // {0x1B, 0x7C} gives "1B 7C", and an empty list gives "".
    std::string text;
    for (std::uint8_t byte : bytes) {
        char digits[4];
        // Four characters hold the two digits and the terminator. "%02X" of one byte never prints
        // more than two digits.
        std::snprintf(digits, sizeof digits, "%02X", byte);
        // A space goes before every byte but the first, so the text neither starts nor ends with
        // one.
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// Low byte of the 16-bit parameter. 30000 is 0x7530, so this gives 0x30 and Hi gives 0x75, sent in
// that order.
std::uint8_t Lo(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
// For -7 the shift keeps the sign bits, so Lo gives 0xF9 and Hi gives 0xFF. A negative value goes
// out as the same bytes as 0xFFF9.
std::uint8_t Hi(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }

// The frames of one model code: ESC | 00 n 00 code 'R' command ~command sub-code parameters.
struct Frames {
    // Sent as byte 6 of every frame. The whole-sequence cases use 12 and 14, which appear as 0C
    // and 0E.
    std::uint8_t code;
    // The 0x09 counts the nine bytes after the 00 that follows it: code, 'R', command, 3A, E2, c,
    // b and the two value bytes. C5 + 3A is FF, and each command here sums to FF with the byte
    // after it.
    std::string C5(int c, int b, int value) const {
        return Hex({0x1B, 0x7C, 0x00, 0x09, 0x00, code, 0x52, 0xC5, 0x3A, 0xE2, static_cast<std::uint8_t>(c),
                    static_cast<std::uint8_t>(b), Lo(value), Hi(value)});
    }
    // Same nine-byte shape as C5, with the b byte fixed at 0.
    std::string CD(int c, int value) const {
        return Hex({0x1B, 0x7C, 0x00, 0x09, 0x00, code, 0x52, 0xCD, 0x32, 0xE6, static_cast<std::uint8_t>(c), 0x00,
                    Lo(value), Hi(value)});
    }
    // Six bytes follow the length pair, so n is 0x06. The one parameter b is 80 (0x50) at the end
    // of pass 1 and 5 in each second half.
    std::string CA(int b) const {
        return Hex({0x1B, 0x7C, 0x00, 0x06, 0x00, code, 0x52, 0xCA, 0x35, 0x65, static_cast<std::uint8_t>(b)});
    }
    // No parameters, so n is 5: code, 'R', command, complement and sub-code.
    std::string Cmd81() const { return Hex({0x1B, 0x7C, 0x00, 0x05, 0x00, code, 0x52, 0x81, 0x7E, 0xC0}); }
    // Sent after the delivery writes. The store-failure case fails it as the 88th data-channel
    // frame.
    std::string Store() const { return Hex({0x1B, 0x7C, 0x00, 0x05, 0x00, code, 0x52, 0x50, 0xAF, 0x28}); }
};

// The delivery setting as the technician's documents list it: runs of cells
// and the value each gets, in order.
struct Run {
    // Both ends are inclusive, so {3, 11, 0} covers nine cells.
    int first, last, value;
};
// Kept in the documents' order, not by address: 42 comes after 120-125. The writes are expected in
// exactly this order. The twenty runs cover 112 cells, the count the delivery test checks.
constexpr Run kDeliveryRuns[] = {
    {2, 2, 16},    {3, 11, 0},    {14, 41, 0},   {60, 61, 0},     {64, 65, 0},   {82, 83, 0},   {120, 125, 0},
    {42, 42, 3},   {48, 48, 4},   {111, 111, 0}, {129, 129, 0},   {132, 135, 0}, {147, 147, 0}, {153, 153, 1},
    {154, 157, 48}, {158, 178, 0}, {180, 197, 0}, {200, 200, 49}, {201, 204, 0}, {218, 221, 0},
};

// Expands the runs one cell at a time, in table order. The fiftieth pair is (125, 0), the last
// cell of the seventh run (1+9+28+2+2+2+6 = 50), so failing the fiftieth write shows "write 125=0
// failed".
std::vector<std::pair<int, int>> DeliveryWrites() {
    std::vector<std::pair<int, int>> writes;
    for (const Run& run : kDeliveryRuns) {
        for (int a = run.first; a <= run.last; ++a) writes.push_back({a, run.value});
    }
    return writes;
}

// Same text Script() builds from a WriteEeprom call, so expected and recorded entries compare as
// plain strings.
std::string Write(int address, int value) { return "write " + std::to_string(address) + "=" + std::to_string(value); }
std::string Box(std::string_view text) { return "box: " + std::string(text); }
const std::string kInquire = "inquire";
const std::string kInquireFailed = "inquire failed";

// Everything the sequence should do, in order, for a printer switched off
// as soon as it is asked to be.
std::vector<std::string> ExpectedScript(const Frames& f) {
    std::vector<std::string> s;
    auto add = [&s](std::initializer_list<std::string> items) { s.insert(s.end(), items); };
    // The eight frames sent before each of the first two boxes.
    auto beforePrompt = [&] {
        add({f.C5(19, 0, 200), f.CD(20, -7), f.C5(19, 0, 200), f.CD(20, 0), f.C5(36, 0, 200), f.CD(20, 72),
             f.CD(16, 510), f.CD(16, 313)});
    };
    // One exchange pass: the 200 and 0xFFDF frames, `pieces` frames of 30000 with the given code,
    // a last piece of `rest`, the CA byte and a closing 200 frame. Pass 1 is 2 + 20 + 3 = 25
    // frames; the later passes are 5.
    auto sequenceA = [&](int code, int pieces, int rest, int finalByte) {
        add({f.C5(36, 0, 200), f.CD(20, 0xFFDF)});
        for (int i = 0; i < pieces; ++i) add({f.C5(code, 1, 30000)});
        add({f.C5(code, 1, rest), f.CA(finalByte), f.C5(36, 0, 200)});
    };
    // Second half of a pass. `first` goes in the code-34 frame after the 72 setting: 10000 in pass
    // 2 and 0 in passes 3 and 4.
    auto sequenceB = [&](int first, int second) {
        add({f.CD(20, 72), f.C5(34, 1, first), f.C5(36, 0, 200), f.CA(5), f.CD(16, 367), f.CD(20, 466),
             f.CD(16, 510), f.C5(34, 1, second), f.C5(36, 0, 200), f.CD(16, 118)});
    };

    add({kInquire});  // the progress text waits for a ready printer
    beforePrompt();
    add({kInquire, Box("Pull out the ink cartrige and continue!")});
    beforePrompt();
    add({kInquire, Box("Put on the Shipment Liquid jig and continue!")});
    // Pass 1: twenty pieces of 30000, a last piece of 0 and CA byte 80.
    sequenceA(34, 20, 0, 80);
    sequenceA(0, 0, 0, 0);
    sequenceB(10000, 0);
    for (int pass = 3; pass <= 4; ++pass) {
        sequenceA(0, 0, 0, 0);
        sequenceB(0, 0);
    }
    // With the two lines below, these are the fourth to sixth inquiries of the run, so failing the
    // fifth stops the run just after the exchange.
    add({f.CD(16, 313), kInquire});
    add({kInquire});  // "...has completed." once the printer is ready
    add({kInquire});  // "Resetting EEPROM data..." waits too
    // All 112 delivery writes go out with no inquiry between them.
    for (const auto& [address, value] : DeliveryWrites()) add({Write(address, value)});
    add({f.Store(), Box("Pull out the Shipment Liquid jig and continue!"), kInquire});
    for (int twice = 0; twice < 2; ++twice) add({f.C5(19, 0, 200), f.CD(20, -7), f.C5(19, 0, 200), f.CD(20, 0)});
    add({f.C5(36, 0, 200), f.CD(20, 72), f.CD(16, 510), f.CD(16, 313), f.Cmd81(), f.C5(34, 1, 120), f.CD(20, -7),
         f.C5(19, 1, 200), f.CD(20, 0)});
    // The default onTurnOff powers the printer off as this box appears, so the next inquiry fails
    // and the last box follows at once.
    add({kInquire, Box("Trun off the printer. Don't disconnect AC cable."), kInquireFailed,
         Box("Disconnect AC cable.")});
    return s;
}

// ---------------------------------------------------------------- the bench

constexpr const char* kTurnOff = "Trun off the printer. Don't disconnect AC cable.";

// Holds one bench per test, built in Connect. Around each box it records the number of printer
// calls made so far, the time and whether the window was enabled. Script() uses that record to put
// each box between the calls it came between.
class Refurbishment : public ::testing::Test {
protected:
    void Connect(Model model, int destination = 0) {
        // A fresh bench on each call. A test must call Connect before Bench(), which dereferences
        // bench_.
        bench_ = std::make_unique<TestBench>(std::vector<vprinter::PortConfig>{{"USB001", model}});
        bench_->Connect("USB001", destination);
        // Runs for every box. What it records lives in members, so it keeps growing across runs
        // unless a test clears it.
        Bench().screen.onMessage = [this](const MessageRequest& request) {
            boxesAt_.push_back({Bench().printer.Calls().size(), request.text});
            boxShownAtMs_[request.text] = Bench().clock.NowMs();
            windowEnabledAtBox_.push_back(Bench().screen.WindowEnabled());
            // onTurnOff is read when the box appears, not when the hook is set, so a test may
            // replace or clear it after Connect. If it is cleared, the printer stays on.
            if (request.text == kTurnOff && onTurnOff) onTurnOff();
        };
        // Default: the printer goes off the moment the technician is asked, the case
        // ExpectedScript describes.
        onTurnOff = [this] { Bench().printer.SetPower("USB001", false); };
    }
    TestBench& Bench() { return *bench_; }

    RefurbishmentResult RunSequence() { return ExchangeSequence1PnlClick(Bench().context); }

    // Frames, boxes, status inquiries and EEPROM writes in the order they came.
    std::vector<std::string> Script() const {
        std::vector<std::string> script;
        const auto& calls = bench_->printer.Calls();
        std::size_t box = 0;
        // Runs one step past the last call, so boxes shown after every printer call, such as the
        // final "Disconnect AC cable.", are still placed.
        for (std::size_t i = 0; i <= calls.size(); ++i) {
            while (box < boxesAt_.size() && boxesAt_[box].first == i) script.push_back(Box(boxesAt_[box++].second));
            if (i == calls.size()) break;
            const vprinter::CallRecord& call = calls[i];
            const bool ok = call.result == result::kSuccess;
            if (call.op == Op::InquireStatus) script.push_back(ok ? kInquire : kInquireFailed);
            if (call.op == Op::WriteEeprom) script.push_back(Write(call.bytes[0], call.bytes[1]) + (ok ? "" : " failed"));
            // Only data-channel sends starting with ESC | count as frames. Other data-channel
            // traffic is left out.
            if (call.op == Op::SendDataChannel && call.bytes.size() >= 2 && call.bytes[0] == 0x1B &&
                call.bytes[1] == 0x7C) {
                std::string frame;
                // Each byte goes through Hex, so the text matches what the Frames helpers produce.
                for (std::uint8_t byte : call.bytes) frame += (frame.empty() ? "" : " ") + Hex({byte});
                script.push_back(frame + (ok ? "" : " failed"));
            }
        }
        return script;
    }

    // The calls that reached the printer (the library's own left out).
    std::vector<vprinter::CallRecord> PrinterCalls() const {
        std::vector<vprinter::CallRecord> calls;
        for (const auto& call : bench_->printer.Calls()) {
            // Dropping the error-code queries makes the last entry the failed call itself, even
            // when codes are fetched after it.
            if (call.op != Op::GetD4ErrorCode && call.op != Op::GetIoErrorCode) calls.push_back(call);
        }
        return calls;
    }

    // The memo texts shown with each "Please wait..." and when.
    struct Shown {
        std::int64_t atMs;
        std::string memo;
    };
    // Each "Please wait..." starts a new entry stamped with the clock. Every later memo change
    // overwrites that entry's memo, so an entry ends with the memo as it stood before the next
    // "Please wait...".
    void NoteMemos() {
        Bench().screen.onCall = [this](const FakeOperatorScreen::Call& call) {
            if (call.name == "MemoReplace" && call.argument == "Please wait...") {
                pleaseWait_.push_back({Bench().clock.NowMs(), {}});
            }
            // Memo changes before the first "Please wait..." are ignored.
            if (!pleaseWait_.empty() && (call.name == "MemoReplace" || call.name == "MemoAddLine")) {
                pleaseWait_.back().memo = Bench().screen.MemoText();
            }
        };
    }
    std::vector<std::string> CountdownDigits() const {
        std::vector<std::string> digits;
        for (const Shown& shown : pleaseWait_) {
            // With no newline, rfind gives npos, and npos + 1 wraps to 0, so the whole memo counts
            // as the last line.
            const std::size_t cut = shown.memo.rfind('\n');
            const std::string last = shown.memo.substr(cut + 1);
            // Only entries whose last line is a single digit count. The digit-less entry shown
            // before a delayed countdown is skipped.
            if (last.size() == 1 && last[0] >= '0' && last[0] <= '9') digits.push_back(last);
        }
        return digits;
    }

    std::function<void()> onTurnOff;
    std::unique_ptr<TestBench> bench_;
    // Printer-call count at each box, with the box text, in the order shown.
    std::vector<std::pair<std::size_t, std::string>> boxesAt_;
    // Keyed by text, so a box shown twice keeps only its latest time.
    std::map<std::string, std::int64_t> boxShownAtMs_;
    std::vector<bool> windowEnabledAtBox_;
    std::vector<Shown> pleaseWait_;
};

// Each digit is shown with its own "Please wait...".
const std::vector<std::string> kCountdown = {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};

// ---------------------------------------------------------------- the whole sequence

struct ModelCase {
    const char* name;
    Model model;
    // Expected at byte 6 of every frame for this model.
    std::uint8_t commandCode;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class WholeSequence : public Refurbishment, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(WholeSequence, SendsEveryFrameBoxAndWriteInOrderAndAsksForTheWindowToClose) {
    const ModelCase& c = GetParam();
    Connect(c.model);
    NoteMemos();

    const RefurbishmentResult result = RunSequence();

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_TRUE(result.closeMainWindowKeepingLink);
    // {c.commandCode} builds the Frames with this model's code.
    EXPECT_EQ(Script(), ExpectedScript({c.commandCode}));
    EXPECT_TRUE(Bench().printer.StreamErrors().empty());

    // The texts, blue while working and black when done; the window is
    // usable again before the jig comes out, and the memo is empty at the end.
    const std::vector<std::string> replaced = Bench().screen.CallsNamed("MemoReplace");
    ASSERT_GE(replaced.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(replaced.begin(), replaced.begin() + 4),
              (std::vector<std::string>{"Performing the transportion liquid exchange function now.",
                                        "The transportion liquid exchange function has completed.",
                                        "Resetting EEPROM data to delivery setting now.",
                                        "The EEPROM data has been reset properly."}));
    // Five boxes. The ink-cartridge and jig-on boxes come while the window is disabled; the
    // jig-out, turn-off and disconnect boxes come after it is enabled again.
    EXPECT_EQ(windowEnabledAtBox_, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(CountdownDigits(), kCountdown);
    EXPECT_EQ(Bench().screen.MemoText(), "");

    // Every box is an information box with OK alone; the four that wait for
    // the technician's hands say so, the last one only informs.
    const auto& boxes = Bench().screen.Messages();
    ASSERT_EQ(boxes.size(), 5u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].caption, "Information");
        EXPECT_EQ(boxes[i].icon, MessageIcon::Information);
        EXPECT_EQ(boxes[i].buttons, MessageButtons::Ok);
        EXPECT_EQ(boxes[i].owner, MessageOwner::MainWindow);
        EXPECT_EQ(boxes[i].waitsForTechnician, i < 4) << boxes[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(BothCommandCodes, WholeSequence,
                         ::testing::Values(ModelCase{"M700", Model::M700, 12}, ModelCase{"M720", Model::M720, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Refurbishment, PassOneSendsTwentyOnePiecesOfCodeThirtyFourInItsFraming) {
    Connect(Model::M700);
    RunSequence();

    const std::vector<std::string> script = Script();
    const auto box = std::find(script.begin(), script.end(), Box("Put on the Shipment Liquid jig and continue!"));
    ASSERT_NE(box, script.end());
    // Takes 25 entries: the two opening frames, 20 pieces, the 0 piece, CA 80 and the closing
    // frame. In these frames 22 is 34, 24 is 36, C8 00 is 200 and 30 75 is 30000.
    const std::vector<std::string> pass(box + 1, box + 1 + 25);
    std::vector<std::string> expected = {"1B 7C 00 09 00 0C 52 C5 3A E2 24 00 C8 00",
                                         "1B 7C 00 09 00 0C 52 CD 32 E6 14 00 DF FF"};
    for (int i = 0; i < 20; ++i) expected.push_back("1B 7C 00 09 00 0C 52 C5 3A E2 22 01 30 75");
    expected.push_back("1B 7C 00 09 00 0C 52 C5 3A E2 22 01 00 00");
    expected.push_back("1B 7C 00 06 00 0C 52 CA 35 65 50");
    expected.push_back("1B 7C 00 09 00 0C 52 C5 3A E2 24 00 C8 00");
    EXPECT_EQ(pass, expected);

    int codeThirtyFour = 0;
    // Counts the C5 frames whose code byte is 22 (34): the twenty 30000 pieces plus the 0 piece
    // make 21.
    for (const std::string& frame : pass) codeThirtyFour += frame.rfind("1B 7C 00 09 00 0C 52 C5 3A E2 22 ", 0) == 0;
    EXPECT_EQ(codeThirtyFour, 21);
}

TEST_F(Refurbishment, DeliverySettingWritesItsCellsAndLeavesTheCountersAndMarketCheckBytesAlone) {
    // An M720 for the US: the one market that keeps 2 at 174.
    Connect(Model::M720, 0);
    auto& eeprom = Bench().printer.Unit("USB001").eeprom;
    // Cells outside every run get values unlike any delivery value, so a stray write would show.
    // For example, 12 gets 0xAC and 179 gets 0xA3.
    for (int a : {12, 13, 43, 62, 63, 179, 198, 199}) eeprom[a] = static_cast<std::uint8_t>(0xA0 + a % 16);
    Bench().printer.Save("USB001");
    const auto before = eeprom;
    ASSERT_EQ(before[174], 2);

    ASSERT_EQ(RunSequence().outcome, Outcome::Succeeded);

    std::vector<std::pair<int, int>> written;
    for (const auto& call : Bench().printer.Calls()) {
        if (call.op == Op::WriteEeprom) written.push_back({call.bytes[0], call.bytes[1]});
    }
    EXPECT_EQ(written, DeliveryWrites());
    EXPECT_EQ(written.size(), 112u);
    std::map<int, int> delivery(written.begin(), written.end());
    const auto& after = Bench().printer.Unit("USB001").eeprom;
    // Cells inside a run must hold the run's value; every other cell must be unchanged.
    for (int a = 0; a < 256; ++a) {
        if (delivery.count(a)) {
            EXPECT_EQ(after[a], delivery[a]) << "address " << a;
        } else {
            EXPECT_EQ(after[a], before[a]) << "address " << a;
        }
    }
    // None of these addresses lies in a run. 174 does, inside 158-178, so it ends at 0 although it
    // started at 2.
    for (int a : {12, 13, 43, 62, 63, 179, 198, 199, 110, 91, 131}) EXPECT_EQ(after[a], before[a]) << a;
    EXPECT_EQ(after[174], 0);
}

TEST_F(Refurbishment, DeliverySettingStopsAtTheFirstFailedWrite) {
    Connect(Model::M700);
    // FailCall counts calls from 1. The fifth write is address 6, because the table starts with 2
    // and then 3 to 11.
    Bench().printer.FailCall(Op::WriteEeprom, 5, result::kLinkDown);

    // The helper runs alone, without the rest of the sequence, and hands back the failing result
    // as it came.
    EXPECT_EQ(refurbishment::DeliverySettingWrite(Bench().context), result::kLinkDown);

    EXPECT_EQ(Script(), (std::vector<std::string>{Write(2, 16), Write(3, 0), Write(4, 0), Write(5, 0),
                                                  Write(6, 0) + " failed"}));
}

// ---------------------------------------------------------------- going off

struct PowerOffCase {
    const char* name;
    // What the printer does once the technician is asked to switch it off.
    std::function<void(TestBench&)> atRequest;
    // Measured from the box to the first "Please wait...".
    std::int64_t firstPleaseWaitMs;  // after the box
    std::int64_t countdownMs;        // after the box, when 9 is shown
    std::vector<std::string> inquiries;  // those after the box
};
void PrintTo(const PowerOffCase& c, std::ostream* os) { *os << c.name; }

// Looks come a second apart after the box. Switched off at once, the first look at 1000 ms fails
// and 9 appears with it. Shutting down, the printer still answers that look, a digit-less "Please
// wait..." appears, and 9 follows 5000 ms later. In the third case FailCall counts from when it is
// set at the box, so looks at 1000-3000 ms succeed and the fourth, at 4000 ms, fails.
const PowerOffCase kPowerOffCases[] = {
    // No answer at the first look: the countdown starts at once.
    {"SwitchedOffAtOnce", [](TestBench& b) { b.printer.SetPower("USB001", false); }, 1000, 1000,
     {kInquireFailed}},
    // Still answering, busy with its shutdown: five more seconds first.
    {"ShutsDownFirst", [](TestBench& b) { b.printer.SwitchOffAfter("USB001", 3000); }, 1000, 6000, {kInquire}},
    // Ready for three looks, then gone.
    {"ReadyForAWhile", [](TestBench& b) { b.printer.FailCall(Op::InquireStatus, 4, result::kPortIoFailure); },
     4000, 4000, {kInquire, kInquire, kInquire, kInquireFailed}},
};

class GoingOff : public Refurbishment, public ::testing::WithParamInterface<PowerOffCase> {};

TEST_P(GoingOff, CountsDownOnceThePrinterNoLongerAnswersReady) {
    const PowerOffCase& c = GetParam();
    Connect(Model::M700);
    NoteMemos();
    // Replaces the default power-off; it runs when the turn-off box appears.
    onTurnOff = [this, &c] { c.atRequest(Bench()); };

    const RefurbishmentResult result = RunSequence();

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_TRUE(result.closeMainWindowKeepingLink);
    const std::int64_t askedAt = boxShownAtMs_.at(kTurnOff);
    ASSERT_FALSE(pleaseWait_.empty());
    EXPECT_EQ(pleaseWait_.front().atMs - askedAt, c.firstPleaseWaitMs);
    EXPECT_EQ(CountdownDigits(), kCountdown);
    // A delayed countdown adds one digit-less "Please wait..." before the ten digits: 11 entries
    // instead of 10.
    const bool settles = c.countdownMs != c.firstPleaseWaitMs;
    ASSERT_EQ(pleaseWait_.size(), settles ? 11u : 10u);
    if (settles) {
        EXPECT_EQ(pleaseWait_.front().memo, "Please wait...\nDon't disconnect AC cable.");
    }
    const Shown& nine = pleaseWait_[settles ? 1 : 0];
    EXPECT_EQ(nine.memo, "Please wait...\nDon't disconnect AC cable.\n9");
    EXPECT_EQ(nine.atMs - askedAt, c.countdownMs);
    // One second a digit, then the last box.
    EXPECT_EQ(boxShownAtMs_.at("Disconnect AC cable.") - nine.atMs, 10'000);

    const std::vector<std::string> script = Script();
    const auto box = std::find(script.begin(), script.end(), Box(kTurnOff));
    ASSERT_NE(box, script.end());
    std::vector<std::string> after(box + 1, script.end());
    std::vector<std::string> expected = c.inquiries;
    expected.push_back(Box("Disconnect AC cable."));
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(ThreeWays, GoingOff, ::testing::ValuesIn(kPowerOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Refurbishment, APrinterNeverSwitchedOffEndsTheWaitAfterThreeMinutesInRed) {
    Connect(Model::M700);
    NoteMemos();
    // Cleared, so the onMessage check skips it and the printer keeps answering ready.
    onTurnOff = nullptr;

    const RefurbishmentResult result = RunSequence();

    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_FALSE(result.closeMainWindowKeepingLink);
    EXPECT_EQ(Bench().screen.MemoText(),
              "The printer was not turned off within 3 minutes.\n"
              "Turn off the printer, then wait 15 seconds before you disconnect the AC cable.");
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Bench().screen.WindowEnabled());
    EXPECT_EQ(Bench().screen.Cursor(), CursorShape::Normal);
    // A look a second, for three minutes, and nothing more.
    EXPECT_EQ(Bench().clock.NowMs() - boxShownAtMs_.at(kTurnOff), 180'000);
    const std::vector<std::string> script = Script();
    const auto box = std::find(script.begin(), script.end(), Box(kTurnOff));
    ASSERT_NE(box, script.end());
    EXPECT_EQ(std::vector<std::string>(box + 1, script.end()), std::vector<std::string>(180, kInquire));
    // No "Please wait..." appears, because the printer never stopped answering ready.
    EXPECT_TRUE(pleaseWait_.empty());
}

// ---------------------------------------------------------------- failures part-way

struct FailureCase {
    const char* name;
    std::function<void(vprinter::VirtualPrinter&)> fault;
    std::string memo;
    std::string lastCall;  // of the script: where it stopped
    std::vector<std::string> boxes;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const std::string kLinkLostMemo = "Communication error occurred.\nRestart the printer and click the [Get Status] button.";

// Paper out shows at the first inquiry, which itself succeeds, so nothing else is sent. The 20th
// frame follows 16 pre-box frames and the two opening frames. The second inquiry is the one before
// the first box. The fiftieth write is address 125. The passes send 86 frames, the closing CD
// frame is the 87th, and the store frame is the 88th.
const FailureCase kFailures[] = {
    {"PaperOutAtTheStart", [](vprinter::VirtualPrinter& p) { p.SetState(printer_state::kError, 6); },
     "Paper out error.\nClear the error and click the [Get Status] button.", kInquire, {}},
    // The 20th frame is the second piece of pass 1.
    {"FrameRefusedInPassOne", [](vprinter::VirtualPrinter& p) { p.FailCall(Op::SendDataChannel, 20, result::kLinkError); },
     kLinkLostMemo, "1B 7C 00 09 00 0C 52 C5 3A E2 22 01 30 75 failed",
     {"Pull out the ink cartrige and continue!", "Put on the Shipment Liquid jig and continue!"}},
    // The printer stops answering while it should get ready for the first box.
    {"StopsAnsweringBeforeTheFirstBox",
     [](vprinter::VirtualPrinter& p) { p.FailCall(Op::InquireStatus, 2, result::kPortIoFailure); }, kLinkLostMemo,
     kInquireFailed, {}},
    {"StopsAnsweringAfterTheExchange",
     [](vprinter::VirtualPrinter& p) { p.FailCall(Op::InquireStatus, 5, result::kPortIoFailure); }, kLinkLostMemo,
     kInquireFailed, {"Pull out the ink cartrige and continue!", "Put on the Shipment Liquid jig and continue!"}},
    {"EepromWriteFails", [](vprinter::VirtualPrinter& p) { p.FailCall(Op::WriteEeprom, 50, result::kLinkProtocol); },
     kLinkLostMemo, Write(125, 0) + " failed",
     {"Pull out the ink cartrige and continue!", "Put on the Shipment Liquid jig and continue!"}},
    {"StoreCommandFails",
     [](vprinter::VirtualPrinter& p) { p.FailCall(Op::SendDataChannel, 88, result::kLinkError); }, kLinkLostMemo,
     "1B 7C 00 05 00 0C 52 50 AF 28 failed",
     {"Pull out the ink cartrige and continue!", "Put on the Shipment Liquid jig and continue!"}},
};

class FailurePartWay : public Refurbishment, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePartWay, IsReportedStopsThereAndKeepsTheWindowOpen) {
    const FailureCase& c = GetParam();
    Connect(Model::M700);
    c.fault(Bench().printer);

    const RefurbishmentResult result = RunSequence();

    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_FALSE(result.closeMainWindowKeepingLink);
    EXPECT_EQ(Bench().screen.MemoText(), c.memo);
    EXPECT_EQ(Bench().screen.Color(), MemoColor::Red);
    EXPECT_TRUE(Bench().screen.WindowEnabled());
    const std::vector<std::string> script = Script();
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script.back(), c.lastCall);
    std::vector<std::string> boxes;
    for (const auto& box : Bench().screen.Messages()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes);
    // Nothing reached the printer after the call that failed.
    const auto calls = PrinterCalls();
    ASSERT_FALSE(calls.empty());
    // A paper-out run ends on a successful inquiry, so the last call's result is checked only for
    // the other cases.
    if (c.lastCall != kInquire) {
        EXPECT_NE(calls.back().result, result::kSuccess);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FailurePartWay, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- twice

TEST_F(Refurbishment, RunsAgainInTheSameProgramFromItsFirstStepAndCountsDownFromNine) {
    Connect(Model::M700);
    NoteMemos();
    ASSERT_EQ(RunSequence().outcome, Outcome::Succeeded);
    const std::vector<std::string> first = Script();
    EXPECT_EQ(CountdownDigits(), kCountdown);

    // The technician switches the printer on again and reconnects.
    Bench().printer.SetPower("USB001", true);
    // Power and link are restored before the second run.
    Bench().Connect("USB001");
    // The recordings live in members, so they are cleared to hold only the second run's boxes and
    // waits.
    boxesAt_.clear();
    pleaseWait_.clear();

    const RefurbishmentResult again = RunSequence();

    EXPECT_EQ(again.outcome, Outcome::Succeeded);
    EXPECT_TRUE(again.closeMainWindowKeepingLink);
    // The second run must produce the same frames, boxes, inquiries and writes as the first, from
    // its first inquiry on.
    EXPECT_EQ(Script(), first);
    EXPECT_EQ(CountdownDigits(), kCountdown);
}

}  // namespace
}  // namespace dazeze
