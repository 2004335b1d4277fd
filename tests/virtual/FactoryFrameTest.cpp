// Factory frames sent on the data channel: where their values land in the
// EEPROM, the timed cycles they start, the CR motor measurement, and the
// frames the printer refuses to apply.

#include <gtest/gtest.h>

#include <algorithm>

#include "VirtualTestSupport.h"
#include "virtual/StateStore.h"

namespace dazeze::vprinter::test {
namespace {

// The addresses that differ between two EEPROM images.
std::vector<int> Changed(const std::array<std::uint8_t, 256>& before, const std::array<std::uint8_t, 256>& after) {
    // Scans all 256 cells in address order, so the result comes out ascending and is empty when
    // the two images match.
    std::vector<int> addresses;
    for (int a = 0; a < 256; ++a) {
        if (before[a] != after[a]) addresses.push_back(a);
    }
    return addresses;
}

// One frame that should store a single byte: the frame to send, the cell it must land in and the
// byte expected there.
struct StoreCase {
    const char* name;
    Bytes frame;
    int address;
    std::uint8_t value;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class FactoryStore : public PrinterTest, public ::testing::WithParamInterface<StoreCase> {};

// Besides the target cell, the test checks that no other EEPROM cell moves, so a frame that also
// writes a neighbouring cell fails.
TEST_P(FactoryStore, ChangesExactlyItsAddress) {
    const StoreCase& c = GetParam();
    Connect();
    // unit is a reference into the printer's own state, so editing its eeprom here changes what
    // the printer holds.
    auto& unit = printer.Unit("USB001");
    // The uint8_t cast wraps 0xFF + 1 to 0, so the pre-set cell still differs from the expected
    // byte in every case.
    unit.eeprom[c.address] = static_cast<std::uint8_t>(c.value + 1);  // so that the write shows
    // The snapshot is taken after the pre-set, so that change is not counted as the frame's write.
    const auto before = unit.eeprom;
    ASSERT_EQ(Send(c.frame), result::kSuccess);
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only when the list is not empty.
    EXPECT_TRUE(printer.StreamErrors().empty()) << printer.StreamErrors().front().message;
    EXPECT_EQ(Changed(before, printer.Unit("USB001").eeprom), std::vector<int>{c.address});
    // Reads the cell back over the EEPROM channel, so the link must report what the unit's image
    // holds.
    EXPECT_EQ(Read(static_cast<std::uint8_t>(c.address)), c.value);
}

// Bi-D frame: item code, 1 black / 2 colour, value low byte, 0xFF when negative.
Bytes Bid(std::uint8_t item, std::uint8_t colour, int value) {
    // The value byte keeps the low eight bits and the fourth byte carries the sign: -35 gives 0xDD
    // and 0xFF, while 35 gives 0x23 and 0x00.
    return FactoryFrame(0x00, 0x00, {item, colour, static_cast<std::uint8_t>(value & 0xFF),
                                     static_cast<std::uint8_t>(value < 0 ? 0xFF : 0x00)});
}

// Plain write frames (0x42, 0x4C) name their address in the first parameter; the others are
// expected at a fixed cell per item and colour, e.g. Bi-D item 0x02 goes to 54 for black and 55
// for colour.
INSTANTIATE_TEST_SUITE_P(
    Frames, FactoryStore,
    ::testing::Values(
        StoreCase{"EepromWrite42", FactoryFrame(0x42, 0x21, {86, 41}), 86, 41},
        StoreCase{"EepromWrite42HighAddress", FactoryFrame(0x42, 0x21, {209, 0xE0}), 209, 0xE0},
        StoreCase{"EepromWrite4C", FactoryFrame(0x4C, 0x26, {86, 0xE7}), 86, 0xE7},
        StoreCase{"FirstDot", FactoryFrame(0x06, 0x03, {0x80}), 89, 0x80},
        StoreCase{"TopMargin", FactoryFrame(0x07, 0x83, {0xD8}), 87, 0xD8},
        StoreCase{"HeadAngular", FactoryFrame(0x05, 0x82, {0xFD}), 117, 0xFD},
        StoreCase{"BidTypVsd1Black", Bid(0x01, 1, -1), 52, 0xFF},
        StoreCase{"BidTypVsd1Colour", Bid(0x01, 2, 5), 53, 0x05},
        StoreCase{"BidTypVsd2Black", Bid(0x02, 1, -35), 54, 0xDD},
        StoreCase{"BidTypVsd2Colour", Bid(0x02, 2, 35), 55, 35},
        StoreCase{"BidTypVsd3Black", Bid(0x03, 1, 7), 56, 7},
        StoreCase{"BidTypVsd3Colour", Bid(0x03, 2, -7), 57, 0xF9},
        StoreCase{"BidTypEcoBlack", Bid(0x00, 1, 12), 50, 12},
        StoreCase{"BidTypEcoColour", Bid(0x00, 2, -12), 51, 0xF4},
        StoreCase{"BidPgVsd1Black", Bid(0x11, 1, 3), 212, 3},
        StoreCase{"BidPgVsd1Colour", Bid(0x11, 2, -3), 213, 0xFD},
        StoreCase{"BidPgVsd2Black", Bid(0x12, 1, 9), 214, 9},
        StoreCase{"BidPgVsd2Colour", Bid(0x12, 2, -9), 215, 0xF7},
        StoreCase{"BidPgVsd3Black", Bid(0x13, 1, 20), 216, 20},
        StoreCase{"BidPgVsd3Colour", Bid(0x13, 2, -20), 217, 0xEC}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames the printer takes but keeps nothing of.
TEST_F(PrinterTest, AcceptsTheOtherFactoryCommandsWithoutTouchingTheEeprom) {
    Connect();
    const auto before = printer.Unit("USB001").eeprom;
    // Each of these frames must be logged as a command yet leave every EEPROM cell as it was; the
    // list mixes empty and multi-byte parameter lists.
    const std::vector<Bytes> frames = {
        FactoryFrame(0x50, 0x28, {}),
        FactoryFrame(0x81, 0xC0, {}),
        FactoryFrame(0xC5, 0xE2, {36, 0, 200, 0}),
        FactoryFrame(0xCD, 0xE6, {20, 0, 0xF9, 0xFF}),
        FactoryFrame(0xCA, 0x65, {5}),
        FactoryFrame(0xF1, 0xF8, {0, 0x10, 0x27, 208, 0, 1}),
        FactoryFrame(0xF2, 0x79, {1, 1}),
        FactoryFrame(0x40, 0x20, {117, 2}),
        FactoryFrame(0xC4, 0x62, {0x14, 0x00, 2, 0}),
    };
    for (const auto& frame : frames) {
        // Tags any failure with byte 7 of the frame being sent, so the failing entry of the list
        // can be found.
        SCOPED_TRACE(frame[7]);
        EXPECT_EQ(Send(frame), result::kSuccess);
    }
    EXPECT_TRUE(printer.StreamErrors().empty()) << printer.StreamErrors().front().message;
    // One command is logged per frame, named after the command byte, as the first entry shows for
    // 0x50.
    EXPECT_EQ(printer.Commands().size(), frames.size());
    EXPECT_EQ(printer.Commands().front().name, "factory 0x50");
    EXPECT_EQ(printer.Unit("USB001").eeprom, before);
}

TEST_F(PrinterTest, ApgCheckFrameIgnoresTheBytesSentAfterIt) {
    Connect();
    Bytes packet = FactoryFrame(0xD5, 0xEA, {3});
    // The rest of a 30-byte frame buffer, left from an earlier EEPROM write frame.
    const Bytes leftover = FactoryFrame(0x42, 0x21, {86, 0});
    packet.insert(packet.end(), leftover.begin(), leftover.end());
    // resize pads the packet with zero bytes up to 30 in all, the size of the frame buffer named
    // above.
    packet.resize(30, 0x00);
    ASSERT_EQ(Send(packet), result::kSuccess);
    EXPECT_TRUE(printer.StreamErrors().empty()) << printer.StreamErrors().front().message;
    // Only the 0xD5 command is taken from the packet; the trailing write frame and the padding
    // raise neither a command nor a stream error.
    ASSERT_EQ(printer.Commands().size(), 1u);
    EXPECT_EQ(printer.Commands()[0].name, "factory 0xD5");
    EXPECT_EQ(printer.Commands()[0].parameters, Bytes{3});
    // Cell 86 still holds 66, so the leftover write of 0 to cell 86 was not applied.
    EXPECT_EQ(Read(86), 66);
}

// A frame the printer must refuse, with a piece of the stream-error text it should report.
struct RefusedFrame {
    const char* name;
    Bytes frame;
    std::string message;
};
void PrintTo(const RefusedFrame& c, std::ostream* os) { *os << c.name; }

class FactoryRefused : public PrinterTest, public ::testing::WithParamInterface<RefusedFrame> {};

TEST_P(FactoryRefused, IsReportedAndChangesNothing) {
    const RefusedFrame& c = GetParam();
    Connect();
    const auto before = printer.Unit("USB001").eeprom;
    EXPECT_EQ(Send(c.frame), result::kSuccess);  // the link took the bytes; the printer would not use them
    // Each refused frame yields exactly one stream error.
    ASSERT_EQ(printer.StreamErrors().size(), 1u);
    // A substring match, so the case's text only has to appear somewhere in the message; the full
    // message is printed on failure.
    EXPECT_NE(printer.StreamErrors()[0].message.find(c.message), std::string::npos) << printer.StreamErrors()[0].message;
    EXPECT_EQ(printer.Unit("USB001").eeprom, before);
    // A refusal leaves the printer ready rather than putting it into an error state.
    EXPECT_EQ(Status().State(), printer_state::kReady);
}

// Takes the frame by value and returns the altered copy, so a built frame can be changed inside
// the case list.
Bytes WithByte(Bytes frame, std::size_t at, std::uint8_t value) {
    frame[at] = value;
    return frame;
}

// Model code 14 or a changed byte 6 draws "answers to 12". A 0x42 frame with one parameter is 11
// bytes where 12 are needed. Bi-D item 0x10 and colour 3 have no cell. A low byte of 0x05 under
// sign byte 0xFF fits no value from -128 to 127.
INSTANTIATE_TEST_SUITE_P(
    Frames, FactoryRefused,
    ::testing::Values(
        RefusedFrame{"CodeOfAnotherModel", FactoryFrame(0x42, 0x21, {86, 1}, 14), "answers to 12"},
        RefusedFrame{"WrongRCode", WithByte(FactoryFrame(0x42, 0x21, {86, 1}), 6, 0x53), "answers to 12"},
        RefusedFrame{"UnknownCommand", FactoryFrame(0x99, 0x00, {1}), "unknown factory command 0x99"},
        RefusedFrame{"WrongSubCode", FactoryFrame(0x42, 0x22, {86, 1}), "needs sub-code 0x21"},
        RefusedFrame{"WrongLength", FactoryFrame(0x42, 0x21, {86}), "frame of 11 bytes; it takes 12"},
        RefusedFrame{"BidPgEcoHasNoAddress", Bid(0x10, 1, 4), "does not keep"},
        RefusedFrame{"BidColourThree", Bid(0x01, 3, 4), "does not keep"},
        RefusedFrame{"BidValueNotAByte", FactoryFrame(0x00, 0x00, {0x01, 1, 0x05, 0xFF}), "not a signed byte"},
        RefusedFrame{"UnknownCycleMode", FactoryFrame(0x84, 0x42, {3}), "unknown cycle mode 3"}),
    [](const auto& info) { return std::string(info.param.name); });

class M720Printer : public PrinterTest {
protected:
    // This fixture's only unit is a M720 on USB003 instead of the default unit.
    M720Printer() : PrinterTest({{"USB003", Model::M720}}) {}
};

TEST_F(M720Printer, TakesFramesWithItsOwnCodeOnly) {
    Connect("USB003");
    // Model code 14 is accepted by this unit and its byte is stored in cell 89.
    ASSERT_EQ(Send(FactoryFrame(0x06, 0x03, {0x11}, 14)), result::kSuccess);
    EXPECT_EQ(Read(89), 0x11);
    EXPECT_TRUE(printer.StreamErrors().empty());
    // The same frame with code 12 is refused: cell 89 keeps 0x11 and one stream error is logged.
    ASSERT_EQ(Send(FactoryFrame(0x06, 0x03, {0x22}, 12)), result::kSuccess);
    EXPECT_EQ(Read(89), 0x11);
    EXPECT_EQ(printer.StreamErrors().size(), 1u);
}

// A timed cycle: the mode parameter of frame 0x84, how long status reports cleaning, and how much
// is taken from each cartridge amount.
struct CycleCase {
    const char* name;
    std::uint8_t mode;
    std::int64_t durationMs;
    std::int16_t ink;
};
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class FactoryCycle : public PrinterTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(FactoryCycle, ReportsCleaningForItsTimeAndUsesInk) {
    const CycleCase& c = GetParam();
    Connect();
    // One cartridge nearly empty, one that carries no amount at all.
    printer.Unit("USB001").ink = {80, 3, 60, 0x4E41, 100, 20};
    // The cycle starts as soon as the frame is taken; the next status inquiry already reads
    // cleaning.
    ASSERT_EQ(Send(FactoryFrame(0x84, 0x42, {c.mode})), result::kSuccess);
    EXPECT_EQ(Status().State(), printer_state::kCleaning);
    // Checks the boundary: still cleaning one millisecond before the duration ends, ready exactly
    // at it.
    clock.Advance(c.durationMs - 1);
    EXPECT_EQ(Status().State(), printer_state::kCleaning);
    clock.Advance(1);
    const StatusRecord after = Status();
    EXPECT_EQ(after.State(), printer_state::kReady);
    // Each amount drops by c.ink but stops at zero, so cyan's 3 becomes 0 for both 7 and 15, and
    // the fourth amount stays as it was; for HeadCleaning black goes from 80 to 73.
    const std::array<std::int16_t, 6> expected = {static_cast<std::int16_t>(80 - c.ink), 0,
                                                  static_cast<std::int16_t>(60 - c.ink), 0x4E41,
                                                  static_cast<std::int16_t>(100 - c.ink),
                                                  static_cast<std::int16_t>(20 - c.ink)};
    // Maps positions in the ink array to status record offsets, in the order black, cyan, light
    // cyan, magenta, light magenta, yellow.
    const std::size_t offsets[] = {ink_offset::kBlack, ink_offset::kCyan, ink_offset::kLightCyan,
                                   ink_offset::kMagenta, ink_offset::kLightMagenta, ink_offset::kYellow};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.RawInk(offsets[i]), expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FactoryCycle,
                         ::testing::Values(CycleCase{"HeadCleaning", 2, 41'000, 7},
                                           CycleCase{"InkCharge", 7, 70'000, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, CycleSentDuringAnotherRunsAfterIt) {
    Connect();
    ASSERT_EQ(Send(FactoryFrame(0x84, 0x42, {2})), result::kSuccess);
    clock.Advance(10'000);
    // The second cycle waits for the first instead of restarting, so cleaning ends at 82 s rather
    // than at 51 s.
    ASSERT_EQ(Send(FactoryFrame(0x84, 0x42, {2})), result::kSuccess);
    clock.Advance(71'999);  // 41 s + 41 s from the first start, less one millisecond
    EXPECT_EQ(Status().State(), printer_state::kCleaning);
    clock.Advance(1);
    EXPECT_EQ(Status().State(), printer_state::kReady);
}

// The program reads the drive value from 83 (high) and 82 (low) after each measurement.
int DriveValue(std::optional<std::uint8_t> high, std::optional<std::uint8_t> low) {
    // -1 for a failed read lies below every range checked below, so a missing cell fails the test.
    if (!high || !low) return -1;
    // The high byte is shifted up by eight and ORed with the low byte: 0x01 and 0x90 give 400.
    return (*high << 8) | *low;
}

TEST_F(PrinterTest, CrMeasurementLeavesPlausibleDriveValuesWithASmallSpread) {
    Connect();
    std::vector<int> first, second;
    // Three passes, each measuring under the two conditions in turn, so each condition gets three
    // values.
    for (int pass = 0; pass < 3; ++pass) {
        // The two frames differ only in the first parameter, 0x03 against 0x01, and each has its
        // own expected range: 274 to 502 and 546 to 870.
        ASSERT_EQ(Send(FactoryFrame(0xC4, 0x62, {0x03, 0x00, 0x08, 0x07})), result::kSuccess);
        first.push_back(DriveValue(Read(83), Read(82)));
        ASSERT_EQ(Send(FactoryFrame(0xC4, 0x62, {0x01, 0x00, 0x08, 0x07})), result::kSuccess);
        second.push_back(DriveValue(Read(83), Read(82)));
    }
    for (int value : first) {
        EXPECT_GE(value, 274);
        EXPECT_LE(value, 502);
    }
    for (int value : second) {
        EXPECT_GE(value, 546);
        EXPECT_LE(value, 870);
    }
    // The program insists on passes within 10 of each other.
    EXPECT_LE(*std::ranges::max_element(first) - *std::ranges::min_element(first), 10);
    EXPECT_LE(*std::ranges::max_element(second) - *std::ranges::min_element(second), 10);
}

TEST_F(PrinterTest, QueuedCrMeasurementsComeFirstInTheOrderMeasuredThenThePrintersOwn) {
    Connect();
    // 273 and 871 lie just outside the printer's own ranges, so getting them back shows the queue
    // was used.
    printer.QueueCrMeasurements("USB001", {273, 871, 502});
    const Bytes firstCondition = FactoryFrame(0xC4, 0x62, {0x03, 0x00, 0x08, 0x07});
    const Bytes secondCondition = FactoryFrame(0xC4, 0x62, {0x01, 0x00, 0x08, 0x07});
    // Holds references to the two frames above, which outlive the array.
    const struct {
        const Bytes& frame;
        int low, high;  // the value expected, or the range of the printer's own
    } steps[] = {{firstCondition, 273, 273}, {secondCondition, 871, 871}, {firstCondition, 502, 502},
                 {firstCondition, 274, 502}, {secondCondition, 546, 870}};
    // Queued values come out in order whatever condition is sent, so 871 answers the second
    // condition and 273 and 502 the first; once the queue is empty the printer's own ranges apply.
    for (const auto& step : steps) {
        ASSERT_EQ(Send(step.frame), result::kSuccess);
        const int value = DriveValue(Read(83), Read(82));
        EXPECT_GE(value, step.low);
        EXPECT_LE(value, step.high);
    }
}

// The queue is part of the printer's state: set before one run of the
// program, it is used by the next, and what is left of it stays in the file.
TEST_F(PrinterTest, QueuedCrMeasurementsLiveInTheStateFile) {
    // Queued on the fixture's printer; the runs below share only dir with it, so they can see the
    // queue only through the state file.
    printer.QueueCrMeasurements("USB001", {300, 301, 302});
    {
        // Each run gets its own clock and a printer built on the same directory.
        VirtualClock otherClock;
        VirtualPrinter nextRun(otherClock, {{"USB001", Model::M700}}, dir.Path());
        std::uint8_t flag = 0;
        // Connect and Read act on the fixture's printer, so this run is driven through the link
        // calls directly.
        ASSERT_EQ(nextRun.PortOpenByOsSw(PortNumberOfName("USB001")), result::kSuccess);
        ASSERT_EQ(nextRun.D4Negotiation(&flag), result::kSuccess);
        const Bytes measure = FactoryFrame(0xC4, 0x62, {0x03, 0x00, 0x08, 0x07});
        ASSERT_EQ(nextRun.SendDataChannel(measure.data(), static_cast<std::uint32_t>(measure.size()), &flag),
                  result::kSuccess);
        std::uint8_t high = 0, low = 0;
        ASSERT_EQ(nextRun.D4ReadEeprom(83, &high, &flag), result::kSuccess);
        ASSERT_EQ(nextRun.D4ReadEeprom(82, &low, &flag), result::kSuccess);
        // 300 is the first queued value; it comes back as high byte 1 and low byte 44.
        EXPECT_EQ(high * 256 + low, 300);
    }
    // thirdRun is built after nextRun's block has ended, so it loads the queue left behind, with
    // 300 used up.
    VirtualClock thirdClock;
    VirtualPrinter thirdRun(thirdClock, {{"USB001", Model::M700}}, dir.Path());
    EXPECT_EQ(thirdRun.Unit("USB001").crMeasurements, (std::vector<std::uint16_t>{301, 302}));
}

// What factory commands set reads back at once; the printer counts it as
// unsaved until the store command (0x50), which the EEPROM channel's own
// writes do not need.
TEST_F(PrinterTest, StoreCommandSavesTheCellsFactoryCommandsWrote) {
    Connect();
    std::uint8_t flag = 0;
    // A write through the EEPROM channel is not counted as unsaved: cell 92 is missing from the
    // list below.
    ASSERT_EQ(printer.D4WriteEeprom(92, 'A', &flag), result::kSuccess);
    ASSERT_EQ(Send(FactoryFrame(0x42, 0x21, {86, 41})), result::kSuccess);
    EXPECT_EQ(Read(86), 41);
    ASSERT_EQ(Send(FactoryFrame(0x00, 0x00, {0x01, 1, 0xFD, 0xFF})), result::kSuccess);  // Bi-D VSD1 black -3
    EXPECT_EQ(Read(52), 0xFD);
    ASSERT_EQ(Send(FactoryFrame(0x05, 0x82, {2})), result::kSuccess);
    // Writes cell 86 a second time, with the same byte, through the 0x4C command.
    ASSERT_EQ(Send(FactoryFrame(0x4C, 0x26, {86, 41})), result::kSuccess);
    // Cells were written in the order 86, 52, 117, 86, yet the list holds each cell once, in
    // ascending order.
    EXPECT_EQ(printer.Unit("USB001").unsavedCells, (std::vector<std::uint8_t>{52, 86, 117}));
    // The unsaved list is already in the state file before any store command is sent.
    EXPECT_EQ(ReadStateFile(StateFilePath(dir.Path(), "USB001")).unit.unsavedCells,
              (std::vector<std::uint8_t>{52, 86, 117}));

    // The store command clears the unsaved list in memory and in the state file, keeps the stored
    // values readable, and is itself logged as a command.
    ASSERT_EQ(Send(FactoryFrame(0x50, 0x28, {})), result::kSuccess);

    EXPECT_TRUE(printer.Unit("USB001").unsavedCells.empty());
    EXPECT_TRUE(ReadStateFile(StateFilePath(dir.Path(), "USB001")).unit.unsavedCells.empty());
    EXPECT_EQ(Read(86), 41);
    EXPECT_EQ(Read(52), 0xFD);
    EXPECT_EQ(printer.Commands().back().name, "factory 0x50");
}

}  // namespace
}  // namespace dazeze::vprinter::test
