// CR motor heat-protect offset: the offset computed from the drive sums, the
// fixed offset write, the drive measurement on the virtual printer (its
// commands, flushes, reads and waits in order, the one repetition of a value
// out of range, the reads retried, the bounded wait for the printer after the
// run-in), the passes compared, and the confirmations.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "TestBench.h"
#include "adjust/DazezeHeatProtectOffset.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Op;
using Bytes = std::vector<std::uint8_t>;

// ------------------------------------------------------------ the arithmetic

struct OffsetCase {
    // name labels the case. The sums are the totals of each condition's three drive values, and
    // expected is the triple OffsetFromSums must return.
    const char* name;
    int firstSum;
    int secondSum;
    cr_motor::Offset expected;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class CrMotorOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(CrMotorOffset, FollowsFromTheSums) {
    const OffsetCase& c = GetParam();
    // A pure function: no bench, printer or screen is involved.
    EXPECT_EQ(cr_motor::OffsetFromSums(c.firstSum, c.secondSum), c.expected);
}

// Each triple follows the arithmetic in the comments. The dispersion is (951 - (second - first)) /
// 3, the value is dispersion * 18 / 10 + 88 clamped to -51..160, and the stored byte is half of
// the value. For ClampedHigh: 2000 - 1200 = 800, (951 - 800) / 3 = 50, 50 * 18 / 10 + 88 = 178,
// which is clamped to 160 and halved to 80.
INSTANTIATE_TEST_SUITE_P(
    Table, CrMotorOffset,
    ::testing::Values(
        // (951 - 960) / 3 = -3; -54 / 10 = -5 toward zero; 83 / 2 = 41.
        OffsetCase{"Typical", 1140, 2100, {-3, 83, 41}},
        // -149 / 3 = -49 toward zero; -882 / 10 + 88 = 0.
        OffsetCase{"TruncatedTowardZero", 1300, 2400, {-49, 0, 0}},
        OffsetCase{"ClampedHigh", 1200, 2000, {50, 160, 80}},
        // -51 / 2 = -25, kept as its byte 0xE7.
        OffsetCase{"ClampedLowAndNegative", 822, 2610, {-279, -51, 231}},
        // 40 is the last dispersion computed: 40 * 18 / 10 + 88 = 160.
        OffsetCase{"HighestUnclamped", 1200, 2031, {40, 160, 80}},
        // -77 * 18 / 10 + 88 = -50; -78 would give -52 and is clamped to -51.
        OffsetCase{"LowestUnclamped", 1200, 2382, {-77, -50, 231}},
        OffsetCase{"FirstClampedLow", 1200, 2385, {-78, -51, 231}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ wire helpers

std::string Hex(const Bytes& bytes) {
    std::string text;
    // Four chars hold a space, two digits and the terminator.
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += cell;
    }
    return text;
}

// ESC | 00 n 00 12 'R' command ~command sub-code parameters (an M700).
Bytes Frame(std::uint8_t command, std::uint8_t subCode, Bytes parameters) {
    // Builds a ten-byte header. Byte 8 is 0xFF minus the command, so command 0x50 carries 0xAF.
    Bytes frame{0x1B, 0x7C, 0x00, 0x00, 0x00, 12, 0x52, command, static_cast<std::uint8_t>(0xFF - command), subCode};
    frame.insert(frame.end(), parameters.begin(), parameters.end());
    // Set after the parameters are appended, so it counts the bytes after the first five. A frame
    // with no parameters therefore gets 5, as in "1B 7C 00 05 ...".
    frame[3] = static_cast<std::uint8_t>(frame.size() - 5);
    return frame;
}
Bytes C4(std::uint8_t a, std::uint8_t b, int value) {
    // The value goes out as two bytes, low byte first: 1800 = 0x0708 is sent as 08 07.
    return Frame(0xC4, 0x62, {a, b, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)});
}
Bytes C5(std::uint8_t a, std::uint8_t b, int value) {
    return Frame(0xC5, 0xE2, {a, b, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)});
}
Bytes CD(std::uint8_t code, int value) {
    // The code goes in the first parameter byte, with zero in the second.
    return Frame(0xCD, 0xE6, {code, 0x00, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)});
}

// What the printer saw, one entry per call that reached it, with the time
// that passed before a call written as its own entry.
std::vector<std::string> Trace(const vprinter::VirtualPrinter& printer) {
    std::vector<std::string> trace;
    // The first call's time is the baseline, so a trace never begins with a wait.
    std::int64_t last = printer.Calls().empty() ? 0 : printer.Calls().front().atMs;
    for (const auto& call : printer.Calls()) {
        // A wait entry appears only when the clock moved between two calls.
        if (call.atMs != last) trace.push_back("wait " + std::to_string(call.atMs - last));
        last = call.atMs;
        const std::string failed = call.result == result::kSuccess ? "" : " failed";
        switch (call.op) {
        // An empty data-channel packet is traced as a flush.
        case Op::SendDataChannel: trace.push_back((call.bytes.empty() ? "flush" : Hex(call.bytes)) + failed); break;
        case Op::ReadEeprom: trace.push_back("read " + std::to_string(call.bytes.at(0)) + failed); break;
        case Op::WriteEeprom:
            trace.push_back("write " + std::to_string(call.bytes.at(0)) + "=" + std::to_string(call.bytes.at(1)) + failed);
            break;
        case Op::InquireStatus: trace.push_back("status" + failed); break;
        default: trace.push_back(std::string(vprinter::OpName(call.op)) + failed); break;
        }
    }
    return trace;
}

// The expected trace, built step by step.
class Expected {
public:
    // Each step appends one line in Trace's format and returns *this. A whole run can be written
    // as one chain and compared with Trace line by line.
    Expected& Send(const Bytes& frame) { return Add(Hex(frame)); }
    Expected& Flush() { return Add("flush"); }
    Expected& Wait(int ms) { return Add("wait " + std::to_string(ms)); }
    Expected& Read(int address) { return Add("read " + std::to_string(address)); }
    Expected& Status() { return Add("status"); }
    // Also follows each failed read, after its pause.
    Expected& Return() { return Send(CD(0x00, 193)).Flush(); }
    // Six frames with no flush between them.
    Expected& Preparation() {
        return Send(C4(0x14, 0x00, 2)).Send(C5(0x13, 0x00, 200)).Send(C4(0x14, 0x01, 4))
            .Send(C5(0x13, 0x00, 200)).Send(C4(0x14, 0x00, 2)).Send(CD(0x14, 193));
    }
    Expected& RunIn() {
        // 30 frames with 1993, then one with 193: 31 frames, the 31 counted in the M720 test.
        for (int i = 0; i < 30; ++i) Send(CD(0x00, 1993));
        return Send(CD(0x00, 193)).Flush();
    }
    // One pass whose reads succeed at once.
    Expected& FirstPass() { return Send(C4(0x03, 0x00, 1800)).Flush().Wait(2000).Read(83).Read(82).Return(); }
    // The same pass with condition code 1 and 1500 ms.
    Expected& SecondPass() { return Send(C4(0x01, 0x00, 1800)).Flush().Wait(1500).Read(83).Read(82).Return(); }
    // The first two frames carry address 86 and the value; StoredAnything looks for their command
    // bytes 0x42 and 0x4C.
    Expected& Store(std::uint8_t value) {
        return Send(Frame(0x42, 0x21, {86, value})).Send(Frame(0x4C, 0x26, {86, value})).Send(Frame(0x81, 0xC0, {}))
            .Send(C4(0x14, 0x01, 2)).Send(C5(0x13, 0x01, 200)).Send(C4(0x14, 0x00, 2));
    }
    Expected& Add(std::string line) {
        lines_.push_back(std::move(line));
        return *this;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// ------------------------------------------------------------ the handler

constexpr const char* kMeasuring = "Now, CR motor drive dispersion measurement sequence is running.";
constexpr const char* kMeasured = "A value for the CR motor drive dispersion has successfully registered.";
constexpr const char* kMeasurementQuestion =
    "Once you select OK button, the CR motor drive dispersion measurement sequence will be run.";
constexpr const char* kFixedQuestion =
    "Once you select OK button, the offset for CR motor calorific limitation will automatically be registered.";
constexpr const char* kFixedDone = "The offset for CR motor calorific limitation has completed.";
constexpr const char* kNotNecessary =
    "It's not necessary to execute this function in case when you've not replaced 1.main board, 2.PS board, "
    "and 3.CR motor with new one.";

// The two inputs differ only in crGuideShaft. With it ticked the handler asks the measurement
// question, and without it the fixed-offset question, as the Ticks table below shows.
constexpr CrMotorInput kMainBoardAndShaft{.mainBoard = true, .crMotor = false, .psBoard = false, .crGuideShaft = true};
constexpr CrMotorInput kMainBoardOnly{.mainBoard = true, .crMotor = false, .psBoard = false, .crGuideShaft = false};

// An offset the program never writes, so that a write shows.
constexpr std::uint8_t kEarlierOffset = 0x5A;

class CrMotor : public ::testing::Test {
protected:
    // 86 is planted before Connect. Each test that expects nothing stored checks that this value
    // is still there.
    CrMotor() {
        bench.printer.Unit("USB001").eeprom[86] = kEarlierOffset;
        bench.Connect();
    }
    std::uint8_t Offset86() { return bench.printer.Unit("USB001").eeprom[86]; }
    // Values the virtual printer reports as drive measurements, in the order measured. With none
    // queued, the default run yields 378, 380, 382 and 697, 700, 703.
    void Queue(std::vector<std::uint16_t> values) { bench.printer.QueueCrMeasurements("USB001", std::move(values)); }
    CrMotorResult Click(const CrMotorInput& input) { return CRHeatProtectOffsetOKBtnClick(bench.context, input); }
    std::vector<std::string> MemoLines() const {
        std::vector<std::string> lines;
        std::string text = bench.screen.MemoText();
        // Consumes the text one line at a time. The last piece is pushed after the loop, so an
        // empty memo gives one empty line and a trailing newline gives an empty last line.
        for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1)) {
            lines.push_back(text.substr(0, at));
        }
        lines.push_back(text);
        return lines;
    }
    bool StoredAnything() const {
        for (const auto& packet : bench.printer.DataPackets()) {
            // Byte 7 is a frame's command byte. The size check skips the empty flush packets.
            if (packet.size() > 7 && (packet[7] == 0x42 || packet[7] == 0x4C)) return true;
        }
        return false;
    }

    TestBench bench;
};

TEST_F(CrMotor, MeasurementSendsWaitsAndReadsInOrderAndStoresTheOffset) {
    const CrMotorResult result = Click(kMainBoardAndShaft);

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(result.path, CrMotorResult::Path::Measurement);
    // The printer's own drive values: sums 1140 and 2100.
    EXPECT_EQ(result.measurement.first, (std::array<int, 3>{378, 380, 382}));
    EXPECT_EQ(result.measurement.second, (std::array<int, 3>{697, 700, 703}));
    EXPECT_EQ(result.measurement.offset, (cr_motor::Offset{-3, 83, 41}));
    EXPECT_TRUE(result.measurement.complete);
    EXPECT_EQ(Offset86(), 41);

    Expected expected;
    // Status at the begin, then preparation, run-in, the 30 s rest, and one status that finds the
    // printer ready.
    expected.Status().Preparation().RunIn().Wait(30000).Status();
    for (int pass = 0; pass < 3; ++pass) expected.FirstPass();
    for (int pass = 0; pass < 3; ++pass) expected.SecondPass();
    // The store of 41, a flush, and the status inquiry that comes with the success text.
    expected.Store(41).Flush().Status();
    EXPECT_EQ(Trace(bench.printer), expected.Lines());

    ASSERT_EQ(bench.screen.Messages().size(), 1u);
    const MessageRequest& question = bench.screen.Messages()[0];
    EXPECT_EQ(question.text, kMeasurementQuestion);
    EXPECT_EQ(question.caption, "Confirm");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), (std::vector<std::string>{kMeasuring, kMeasured}));
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 1);
    // The streamed message is evaluated only when the check fails, that is, when the list is
    // non-empty, so front() is reached only then.
    EXPECT_TRUE(bench.printer.StreamErrors().empty()) << bench.printer.StreamErrors().front().message;
}

TEST_F(CrMotor, FixedWriteGoesByTheEepromChannelThenTheStoreCommand) {
    const CrMotorResult result = Click(kMainBoardOnly);

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(result.path, CrMotorResult::Path::FixedOffset);
    // 66 is the fixed offset; it goes through WriteEeprom rather than a data frame.
    EXPECT_EQ(Offset86(), 66);
    EXPECT_EQ(Trace(bench.printer),
              (std::vector<std::string>{"status", "write 86=66", "1B 7C 00 05 00 0C 52 50 AF 28", "status"}));
    ASSERT_EQ(bench.screen.Messages().size(), 1u);
    EXPECT_EQ(bench.screen.Messages()[0].text, kFixedQuestion);
    EXPECT_EQ(bench.screen.Messages()[0].caption, "Confirm");
    EXPECT_EQ(bench.screen.Messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(bench.screen.Messages()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(bench.screen.CallsNamed("MemoReplace"), (std::vector<std::string>{"Writing now...", kFixedDone}));
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
}

TEST(CrMotorM720, EveryFrameCarriesItsModelCode) {
    // A bench whose only unit, USB003, is an M720.
    TestBench m720({{"USB003", vprinter::Model::M720}});
    m720.Connect("USB003");
    ASSERT_EQ(CRHeatProtectOffsetOKBtnClick(m720.context, kMainBoardAndShaft).outcome, Outcome::Succeeded);
    const auto packets = m720.printer.DataPackets();
    int frames = 0;
    for (const auto& packet : packets) {
        if (packet.empty()) continue;
        ++frames;
        // Byte 5 must be 14 in every frame, where Frame writes 12.
        EXPECT_EQ(packet.at(5), 14) << Hex(packet);
    }
    // 6 preparation frames, 31 run-in frames, two frames per pass (the C4 and the return's CD)
    // over six passes, and 6 store frames; flushes are skipped above.
    EXPECT_EQ(frames, 6 + 31 + 6 * 2 + 6);
}

// Which path the ticked parts take shows in the question asked; a cancel
// there sends nothing at all.
struct TickCase {
    // The table shows the rule: a shaft tick leads to the measurement question, and any other tick
    // without it leads to the fixed question.
    const char* name;
    CrMotorInput input;
    const char* question;
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class CrMotorCancel : public CrMotor, public ::testing::WithParamInterface<TickCase> {};

TEST_P(CrMotorCancel, SendsNothing) {
    const TickCase& c = GetParam();
    // The confirmation is answered with Cancel.
    bench.screen.QueueAnswer(MessageAnswer::Cancel);

    const CrMotorResult result = Click(c.input);

    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_EQ(bench.screen.Messages().size(), 1u);
    EXPECT_EQ(bench.screen.Messages()[0].text, c.question);
    // Not even a status inquiry is made.
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_EQ(Offset86(), kEarlierOffset);
    EXPECT_EQ(bench.screen.MemoText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, CrMotorCancel,
    ::testing::Values(TickCase{"MainBoard", {true, false, false, false}, kFixedQuestion},
                      TickCase{"CrMotor", {false, true, false, false}, kFixedQuestion},
                      TickCase{"PsBoard", {false, false, true, false}, kFixedQuestion},
                      TickCase{"AllButTheShaft", {true, true, true, false}, kFixedQuestion},
                      TickCase{"MainBoardAndShaft", {true, false, false, true}, kMeasurementQuestion},
                      TickCase{"CrMotorAndShaft", {false, true, false, true}, kMeasurementQuestion},
                      TickCase{"PsBoardAndShaft", {false, false, true, true}, kMeasurementQuestion},
                      TickCase{"All", {true, true, true, true}, kMeasurementQuestion}),
    [](const auto& info) { return std::string(info.param.name); });

struct NotNecessaryCase {
    const char* name;
    CrMotorInput input;
};
void PrintTo(const NotNecessaryCase& c, std::ostream* os) { *os << c.name; }

class CrMotorNotNecessary : public CrMotor, public ::testing::WithParamInterface<NotNecessaryCase> {};

// With none of main board, PS board or CR motor ticked, the shaft tick does not matter. The
// handler succeeds, sleeps 100 ms and clears the memo before filling it, and it asks nothing and
// calls the printer not at all.
TEST_P(CrMotorNotNecessary, SaysSoAfterAPauseAndSendsNothing) {
    const CrMotorResult result = Click(GetParam().input);

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(result.path, CrMotorResult::Path::NotNecessary);
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_TRUE(bench.screen.Messages().empty());
    EXPECT_EQ(bench.clock.SleptMs(), 100);
    EXPECT_EQ(bench.screen.MemoText(), kNotNecessary);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Black);
    EXPECT_EQ(bench.screen.Calls().front().name, "MemoClear");
}

INSTANTIATE_TEST_SUITE_P(Ticks, CrMotorNotNecessary,
                         ::testing::Values(NotNecessaryCase{"OnlyTheShaft", {false, false, false, true}},
                                           NotNecessaryCase{"Nothing", {false, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrMotor, APrinterInAnErrorStateGetsNothing) {
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);
    // Covers both paths. The log is cleared each turn, so DataPackets reflects only that click.
    for (const CrMotorInput& input : {kMainBoardOnly, kMainBoardAndShaft}) {
        bench.printer.ClearLog();
        EXPECT_EQ(Click(input).outcome, Outcome::Failed);
        // Status inquiries may appear in the log, but no data frame goes out.
        EXPECT_TRUE(bench.printer.DataPackets().empty());
        EXPECT_EQ(MemoLines().front(), "Paper out error.");
        EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    }
    EXPECT_EQ(Offset86(), kEarlierOffset);
}

TEST_F(CrMotor, AFailedFixedWriteSendsNoStoreCommandAndNoSuccessText) {
    // The fixed path's only WriteEeprom fails.
    bench.printer.FailCall(Op::WriteEeprom, 1, result::kLinkError);

    EXPECT_EQ(Click(kMainBoardOnly).outcome, Outcome::Failed);

    // No 0x50 store frame follows the failed write.
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_EQ(MemoLines().front(), "Communication error occurred.");
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
}

// ------------------------------------------------------------ drive values

struct DriveCase {
    const char* name;
    // The values in the first and second fields are the ones kept, and stored is the byte expected
    // at 86.
    std::vector<std::uint16_t> queued;  // in the order measured
    std::array<int, 3> first;
    std::array<int, 3> second;
    std::uint8_t stored;
    int extraFirstPasses;  // repetitions after a value out of range
    int extraSecondPasses;
};
void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class CrMotorDrive : public CrMotor, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(CrMotorDrive, TakesTheValuesInRangeAndStoresTheirOffset) {
    const DriveCase& c = GetParam();
    Queue(c.queued);

    const CrMotorResult result = Click(kMainBoardAndShaft);

    EXPECT_EQ(result.outcome, Outcome::Succeeded);
    EXPECT_EQ(result.measurement.first, c.first);
    EXPECT_EQ(result.measurement.second, c.second);
    EXPECT_EQ(Offset86(), c.stored);
    EXPECT_EQ(bench.screen.MemoText(), kMeasured);
    int firstPasses = 0, secondPasses = 0;
    for (const auto& packet : bench.printer.DataPackets()) {
        // Counting the exact C4 frame of each condition gives the number of passes run,
        // repetitions included.
        firstPasses += packet == C4(0x03, 0x00, 1800);
        secondPasses += packet == C4(0x01, 0x00, 1800);
    }
    EXPECT_EQ(firstPasses, 3 + c.extraFirstPasses);
    EXPECT_EQ(secondPasses, 3 + c.extraSecondPasses);
}

// For the first condition, 274 and 502 are kept while 273 and 503 are repeated. For the second,
// 546 and 870 are kept while 545 and 871 are repeated. In OncePerPass, 0 and 1000 each cost one
// extra first pass, and 65535 costs one extra second pass.
INSTANTIATE_TEST_SUITE_P(
    Values, CrMotorDrive,
    ::testing::Values(
        // Sums 822 and 2610.
        DriveCase{"LowestFirstHighestSecond", {274, 274, 274, 870, 870, 870}, {274, 274, 274}, {870, 870, 870}, 231, 0, 0},
        // Sums 1506 and 1638: a dispersion of 273, clamped.
        DriveCase{"HighestFirstLowestSecond", {502, 502, 502, 546, 546, 546}, {502, 502, 502}, {546, 546, 546}, 80, 0, 0},
        // Each out-of-range value is measured once more: sums 1140 and 2100.
        DriveCase{"273IsRepeated", {273, 378, 380, 382, 697, 700, 703}, {378, 380, 382}, {697, 700, 703}, 41, 1, 0},
        DriveCase{"503IsRepeated", {378, 380, 503, 382, 697, 700, 703}, {378, 380, 382}, {697, 700, 703}, 41, 1, 0},
        DriveCase{"545IsRepeated", {378, 380, 382, 697, 545, 700, 703}, {378, 380, 382}, {697, 700, 703}, 41, 0, 1},
        DriveCase{"871IsRepeated", {378, 380, 382, 697, 700, 871, 703}, {378, 380, 382}, {697, 700, 703}, 41, 0, 1},
        DriveCase{"OncePerPass",
                  {0, 378, 1000, 380, 382, 697, 700, 65535, 703},
                  {378, 380, 382},
                  {697, 700, 703},
                  41, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct OutOfRangeCase {
    const char* name;
    std::vector<std::uint16_t> queued;
};
void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }

class CrMotorOutOfRange : public CrMotor, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(CrMotorOutOfRange, TwiceInOnePassEndsWithNothingStored) {
    Queue(GetParam().queued);
    cr_motor::Measurement measurement;
    // Clearing the log makes Trace cover only the direct measurement call, with no status or
    // confirmation from the handler.
    bench.printer.ClearLog();

    // Calls the measurement itself, without the handler; failure is reported through the result
    // and the detail field.
    EXPECT_EQ(CrDriveMeasurement(bench.context, measurement), result::kCrMeasurement);
    EXPECT_EQ(measurement.detail, cr_motor::kDetailOutOfRange);
    EXPECT_FALSE(measurement.complete);
    // The measurement ends with a flush after the second value out of range.
    EXPECT_EQ(Trace(bench.printer).back(), "flush");
    EXPECT_FALSE(StoredAnything());
    EXPECT_EQ(Offset86(), kEarlierOffset);
}

TEST_P(CrMotorOutOfRange, TheHandlerShowsNoTextOfItsOwnAndEnablesTheWindow) {
    Queue(GetParam().queued);

    EXPECT_EQ(Click(kMainBoardAndShaft).outcome, Outcome::Failed);

    // The memo still holds only the start text. The cursor is back to normal and no control has
    // been focused.
    EXPECT_EQ(bench.screen.MemoText(), kMeasuring);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_EQ(bench.screen.Cursor(), CursorShape::Normal);
    EXPECT_EQ(bench.screen.FocusedControl(), "");
    EXPECT_EQ(Offset86(), kEarlierOffset);
}

// FirstCondition: 273 on the second pass and again on its repetition. SecondCondition: 871, then
// 545 on the repetition of the second condition's first pass.
INSTANTIATE_TEST_SUITE_P(Values, CrMotorOutOfRange,
                         ::testing::Values(OutOfRangeCase{"FirstCondition", {378, 273, 273}},
                                           OutOfRangeCase{"SecondCondition", {378, 380, 382, 871, 545}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ the passes compared

struct PairCase {
    const char* name;
    std::vector<std::uint16_t> queued;
    // agree says whether every pair within each condition is at most ten apart.
    bool agree;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class CrMotorPairs : public CrMotor, public ::testing::WithParamInterface<PairCase> {};

TEST_P(CrMotorPairs, PassesMoreThanTenApartAreNoSuccess) {
    const PairCase& c = GetParam();
    Queue(c.queued);

    const CrMotorResult result = Click(kMainBoardAndShaft);

    // The offset is stored either way; the box comes after the store.
    EXPECT_TRUE(result.measurement.complete);
    // The stored byte equals the computed offset value.
    EXPECT_EQ(Offset86(), result.measurement.offset.value);
    // After the store: the closing flush, then the success text's wait for
    // the printer, which a failed check does without.
    std::vector<std::string> trace = Trace(bench.printer);
    // The ending is the last store frame, a flush, and a status inquiry only when the passes
    // agree.
    std::vector<std::string> ending{Hex(C4(0x14, 0x00, 2)), "flush"};
    if (c.agree) ending.push_back("status");
    ASSERT_GE(trace.size(), ending.size());
    // Compares the tail of the trace only.
    EXPECT_EQ(std::vector<std::string>(trace.end() - static_cast<std::ptrdiff_t>(ending.size()), trace.end()), ending);
    if (c.agree) {
        EXPECT_EQ(result.outcome, Outcome::Succeeded);
        EXPECT_EQ(bench.screen.Messages().size(), 1u);
        EXPECT_EQ(bench.screen.MemoText(), kMeasured);
        return;
    }
    EXPECT_EQ(result.outcome, Outcome::Failed);
    // The confirmation is followed by the error box.
    ASSERT_EQ(bench.screen.Messages().size(), 2u);
    const MessageRequest& box = bench.screen.Messages()[1];
    EXPECT_EQ(box.text, "CRばらつき実行時にエラーが発生しました。再度、実施してください。");
    EXPECT_EQ(box.caption, "Error!");
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(MemoLines(), (std::vector<std::string>{
                               "The CR motor drive measurements varied too much.",
                               "The offset has been registered, but run the CR motor drive dispersion measurement "
                               "again."}));
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    // On this failure the re-enable timer is not started; the window is enabled directly.
    EXPECT_EQ(bench.screen.ReenableTimerStarts(), 0);
}

// 370 and 380 differ by exactly 10 and agree. Eleven apart fails for the first and third, the
// first and second, and the second condition's 690 and 701. 600 and 800 are far apart.
INSTANTIATE_TEST_SUITE_P(
    Values, CrMotorPairs,
    ::testing::Values(PairCase{"TenApartAgree", {370, 380, 375, 690, 700, 695}, true},
                      PairCase{"FirstAndThirdElevenApart", {370, 375, 381, 690, 700, 695}, false},
                      PairCase{"FirstAndSecondElevenApart", {381, 370, 375, 690, 700, 695}, false},
                      PairCase{"SecondConditionElevenApart", {370, 380, 375, 690, 700, 701}, false},
                      PairCase{"SecondAndThirdFarApart", {370, 380, 375, 600, 600, 800}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ failed reads

struct ReadFailureCase {
    const char* name;
    // Which ReadEeprom calls of the measurement fail, counted from 1.
    std::function<std::vector<int>(int failures)> failingCalls;
    // The EEPROM address whose reads fail: 83 for the high byte, 82 for the low byte.
    int address;
};
void PrintTo(const ReadFailureCase& c, std::ostream* os) { *os << c.name; }

class CrMotorReadFailure : public CrMotor, public ::testing::WithParamInterface<ReadFailureCase> {
protected:
    void FailReads(int failures) {
        // Each listed nth ReadEeprom call fails with a link error.
        for (int nth : GetParam().failingCalls(failures)) bench.printer.FailCall(Op::ReadEeprom, nth, result::kLinkError);
    }
    int FailedReadsOf(int address) const {
        int failed = 0;
        for (const auto& call : bench.printer.Calls()) {
            // Counts failed reads of the given address only.
            failed += call.op == Op::ReadEeprom && call.result != result::kSuccess && call.bytes.at(0) == address;
        }
        return failed;
    }
};

TEST_P(CrMotorReadFailure, TwelveInARowEndTheMeasurementWithTheirResult) {
    FailReads(12);
    cr_motor::Measurement measurement;

    // The link error of the last read becomes CrDriveMeasurement's result.
    EXPECT_EQ(CrDriveMeasurement(bench.context, measurement), result::kLinkError);

    // All twelve failures land on one address, so each retry reads that same address again.
    EXPECT_EQ(FailedReadsOf(GetParam().address), 12);
    EXPECT_FALSE(StoredAnything());
    EXPECT_EQ(Offset86(), kEarlierOffset);
    // Nothing follows the twelfth failure.
    EXPECT_EQ(Trace(bench.printer).back(), "read " + std::to_string(GetParam().address) + " failed");
}

TEST_P(CrMotorReadFailure, ElevenInARowAreRetriedAfterAPauseAndAReturn) {
    // Eleven failures leave the twelfth attempt to succeed.
    FailReads(11);

    EXPECT_EQ(Click(kMainBoardAndShaft).outcome, Outcome::Succeeded);

    EXPECT_EQ(FailedReadsOf(GetParam().address), 11);
    // The retries change no value: the default run's 41 is stored.
    EXPECT_EQ(Offset86(), 41);
    const std::vector<std::string> trace = Trace(bench.printer);
    const std::string failed = "read " + std::to_string(GetParam().address) + " failed";
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i] != failed) continue;
        // Each failed read must be followed by at least three entries.
        ASSERT_LT(i + 3, trace.size());
        EXPECT_EQ(std::vector<std::string>(trace.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                           trace.begin() + static_cast<std::ptrdiff_t>(i) + 4),
                  (std::vector<std::string>{"wait 200", Hex(CD(0x00, 193)), "flush"}));
    }
}

// Returns count call numbers starting at first; (7, 3) gives 7, 8, 9.
std::vector<int> Consecutive(int first, int count) {
    std::vector<int> calls;
    for (int i = 0; i < count; ++i) calls.push_back(first + i);
    return calls;
}

INSTANTIATE_TEST_SUITE_P(
    Reads, CrMotorReadFailure,
    ::testing::Values(
        // The first read of all, again and again.
        ReadFailureCase{"FirstConditionHighByte", [](int n) { return Consecutive(1, n); }, 83},
        // The low byte of the first pass: read 1 (high) succeeds.
        ReadFailureCase{"FirstConditionLowByte", [](int n) { return Consecutive(2, n); }, 82},
        // The second condition starts with the seventh read; a failed high
        // byte measures again.
        ReadFailureCase{"SecondConditionHighByte", [](int n) { return Consecutive(7, n); }, 83},
        // A failed low byte reads the high byte again, which succeeds: the
        // low byte's failures are every other read.
        ReadFailureCase{"SecondConditionLowByte",
                        [](int n) {
                            std::vector<int> calls;
                            // 8, 10, 12 and so on: each failing low-byte read follows a successful
                            // high-byte read.
                            for (int i = 0; i < n; ++i) calls.push_back(8 + 2 * i);
                            return calls;
                        },
                        82}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrMotor, AFailedHighByteInTheSecondConditionMeasuresAgain) {
    // Read 7 is the second condition's first high-byte read.
    bench.printer.FailCall(Op::ReadEeprom, 7, result::kLinkError);

    ASSERT_EQ(Click(kMainBoardAndShaft).outcome, Outcome::Succeeded);

    Expected expected;
    expected.Status().Preparation().RunIn().Wait(30000).Status();
    for (int pass = 0; pass < 3; ++pass) expected.FirstPass();
    expected.Send(C4(0x01, 0x00, 1800)).Flush().Wait(1500).Add("read 83 failed");
    expected.Wait(200).Return();
    // Three full second passes still follow, so the failed attempt does not count as a pass.
    for (int pass = 0; pass < 3; ++pass) expected.SecondPass();
    expected.Store(41).Flush().Status();
    EXPECT_EQ(Trace(bench.printer), expected.Lines());
}

// ------------------------------------------------------------ the wait after the run-in

// What goes wrong once the measurement has begun.
enum class Trouble {
    DeadLink,   // every inquiry fails
    StaysBusy,  // the printer answers, busy
    PaperOut,   // the link drops once, then the printer reports paper out
};

struct NeverReadyCase {
    // memo holds the expected memo lines. itemsUsable is the expected state of radio item 8 of
    // AdjustRdoGrp; nullopt is expected for StaysBusy.
    const char* name;
    Trouble trouble;
    std::vector<std::string> memo;
    std::optional<bool> itemsUsable;
};
void PrintTo(const NeverReadyCase& c, std::ostream* os) { *os << c.name; }

class CrMotorNeverReady : public CrMotor, public ::testing::WithParamInterface<NeverReadyCase> {};

TEST_P(CrMotorNeverReady, EndsThroughTheFailureReportWithinTheLimit) {
    const NeverReadyCase& c = GetParam();
    vprinter::VirtualPrinter& printer = bench.printer;
    bool begun = false;
    bool linkDropped = false;
    // Injects the trouble from the screen hook, on the screen calls the handler makes while it
    // runs.
    bench.screen.onCall = [&](const test::FakeOperatorScreen::Call& call) {
        if (call.name != "MemoReplace") return;
        if (!begun && call.argument == kMeasuring) {
            begun = true;
            // A printer in an error state would refuse the run-in: the
            // trouble starts after the begin, the paper runs out during the wait.
            switch (c.trouble) {
            case Trouble::DeadLink:
                // Inquiries 1 to 400 fail with a port error.
                for (int nth = 1; nth <= 400; ++nth) printer.FailCall(Op::InquireStatus, nth, result::kPortIoFailure);
                break;
            case Trouble::StaysBusy: printer.StayBusy(true); break;
            case Trouble::PaperOut: printer.FailCall(Op::InquireStatus, 1, result::kPortIoFailure); break;
            }
        } else if (c.trouble == Trouble::PaperOut && !linkDropped && call.argument == "Communication error occurred.") {
            linkDropped = true;
            printer.SetState(printer_state::kError, kErrorPaperOut);
        }
    };

    EXPECT_EQ(Click(kMainBoardAndShaft).outcome, Outcome::Failed);

    EXPECT_EQ(MemoLines(), c.memo);
    EXPECT_EQ(bench.screen.Color(), MemoColor::Red);
    EXPECT_TRUE(bench.screen.WindowEnabled());
    EXPECT_EQ(bench.screen.RadioItemEnabled("AdjustRdoGrp", 8), c.itemsUsable);
    EXPECT_FALSE(StoredAnything());
    EXPECT_EQ(Offset86(), kEarlierOffset);
    // 30 s of rest, then three minutes of asking once a second.
    EXPECT_EQ(bench.clock.NowMs(), 30'000 + cr_motor::kReadyWaitLimitMs);
    int inquiries = 0;
    // Counts every inquiry, failed ones included.
    for (const auto& call : bench.printer.Calls()) inquiries += call.op == Op::InquireStatus;
    // One inquiry at the begin, one per poll interval over the limit, and one more.
    EXPECT_EQ(inquiries, 1 + cr_motor::kReadyWaitLimitMs / cr_motor::kReadyPollMs + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, CrMotorNeverReady,
    ::testing::Values(
        NeverReadyCase{"DeadLink", Trouble::DeadLink,
                       {"Communication error occurred.", "Restart the printer and click the [Get Status] button."},
                       false},
        NeverReadyCase{"StaysBusy", Trouble::StaysBusy,
                       {"The printer did not become ready.", "Restart the printer and click the [Get Status] button."},
                       std::nullopt},
        NeverReadyCase{"PaperOut", Trouble::PaperOut,
                       {"Paper out error.", "Clear the error and click the [Get Status] button."}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrMotor, EachFailedInquiryOfTheWaitIsShownAndTheWaitGoesOn) {
    // The inquiry of the begin succeeds; the first two of the wait fail.
    bench.printer.FailCall(Op::InquireStatus, 2, result::kPortIoFailure);
    bench.printer.FailCall(Op::InquireStatus, 3, result::kPortIoFailure);

    EXPECT_EQ(Click(kMainBoardAndShaft).outcome, Outcome::Succeeded);

    const std::vector<std::string> replaced = bench.screen.CallsNamed("MemoReplace");
    // Each failed inquiry replaces the memo with the communication error. Once the printer
    // answers, the measuring text returns, followed by the success text.
    EXPECT_EQ(replaced, (std::vector<std::string>{kMeasuring, "Communication error occurred.",
                                                  "Communication error occurred.", kMeasuring, kMeasured}));
    // One hint line is added per failed inquiry.
    EXPECT_EQ(bench.screen.CallsNamed("MemoAddLine"),
              (std::vector<std::string>(2, "Restart the printer and click the [Get Status] button.")));
    // Locked while the link was lost, usable again once it answered.
    EXPECT_EQ(bench.screen.RadioItemEnabled("AdjustRdoGrp", 8), true);
    EXPECT_EQ(Offset86(), 41);
    // The 30 s rest, 1000 ms after each failed inquiry, 2000 ms for each first pass and 1500 ms
    // for each second pass.
    EXPECT_EQ(bench.clock.NowMs(), 30'000 + 2 * 1000 + 3 * 2000 + 3 * 1500);
}

}  // namespace
}  // namespace dazeze
