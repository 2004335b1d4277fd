// The link operations of the virtual printer: what each needs (an open port,
// a negotiated link, power), what it answers, what it logs, and every fault a
// test can inject.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <algorithm>

#include "VirtualTestSupport.h"

namespace dazeze::vprinter::test {
namespace {

// One call of each link operation with harmless arguments.
struct OpCall {
    // The operation the call should be logged as, matched against the call log.
    Op op;
    // Invokes the operation on the given printer and returns its result.
    std::function<ResultCode(VirtualPrinter&)> call;
};

// Builds a fresh list on every call; the position of an entry is the index that selects it in the
// EveryOp instances.
std::vector<OpCall> AllOps() {
    // GetD4ErrorCode yields an error code rather than a result, so its lambda turns a code of zero
    // into 1 and any other code into 0. The BinaryToHexAscii buffer has room for just the two
    // characters, since no terminator is written.
    return {
        {Op::PortOpen, [](VirtualPrinter& p) { return p.PortOpenByOsSw(0x401); }},
        {Op::PortClose, [](VirtualPrinter& p) { return p.PortCloseByOsSw(); }},
        {Op::CheckDeviceId, [](VirtualPrinter& p) { return p.CheckDeviceIDByOsSw(); }},
        {Op::GetModelName, [](VirtualPrinter& p) { char name[50] = {}; return p.GetModelNameByOsSw(name, sizeof name); }},
        {Op::GetIoErrorCode, [](VirtualPrinter& p) { std::int16_t e = 0; return p.GetIoErrorCodeByOsSw(&e); }},
        {Op::Negotiation, [](VirtualPrinter& p) { std::uint8_t f = 0; return p.D4Negotiation(&f); }},
        {Op::Termination, [](VirtualPrinter& p) { std::uint8_t f = 0; return p.D4Termination(&f); }},
        {Op::SetRCode, [](VirtualPrinter& p) { return p.SetZ4EdevandRCode(12, 0x52); }},
        {Op::ReadEeprom, [](VirtualPrinter& p) { std::uint8_t v = 0, f = 0; return p.D4ReadEeprom(86, &v, &f); }},
        {Op::WriteEeprom, [](VirtualPrinter& p) { std::uint8_t f = 0; return p.D4WriteEeprom(86, 66, &f); }},
        {Op::InquireStatus, [](VirtualPrinter& p) { StatusRecord r; std::uint8_t f = 0; return p.InquireStatus(&r, &f); }},
        {Op::SendDataChannel, [](VirtualPrinter& p) { const std::uint8_t b[] = {0x1B, 0x40}; std::uint8_t f = 0;
                                                      return p.SendDataChannel(b, 2, &f); }},
        {Op::GetD4ErrorCode, [](VirtualPrinter& p) { return static_cast<ResultCode>(p.GetD4ErrorCode() == 0 ? 1 : 0); }},
        {Op::BinaryToHexAscii, [](VirtualPrinter& p) { char out[2]; return p.BinaryToHexAscii(0xAB, out); }},
        {Op::HexAsciiToBinary, [](VirtualPrinter& p) { std::uint8_t v = 0; return p.HexAsciiToBinary("AB", &v); }},
    };
}

// Operations that talk to the printer, as opposed to the library's own.
bool TalksToPrinter(Op op) {
    // The operations listed here are answered by the library itself, so they succeed with the port
    // closed and the power off.
    switch (op) {
        case Op::PortClose: case Op::GetIoErrorCode: case Op::SetRCode: case Op::GetD4ErrorCode:
        case Op::BinaryToHexAscii: case Op::HexAsciiToBinary:
            return false;
        default:
            return true;
    }
}

// Only these four need a negotiated link in addition to an open port.
bool NeedsLink(Op op) {
    return op == Op::ReadEeprom || op == Op::WriteEeprom || op == Op::InquireStatus || op == Op::SendDataChannel;
}

// The parameter is an index into AllOps.
class EveryOp : public PrinterTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    // Rebuilds the list on each call and copies out one entry.
    OpCall Call() const { return AllOps()[GetParam()]; }
};

TEST_P(EveryOp, SucceedsOnANegotiatedLink) {
    Connect();
    EXPECT_EQ(Call().call(printer), result::kSuccess);
    // After Connect the log holds only this call, logged under its own operation.
    ASSERT_EQ(printer.Calls().size(), 1u);
    EXPECT_EQ(printer.Calls()[0].op, Call().op);
}

TEST_P(EveryOp, FailsOnlyTheNthCallWithTheInjectedResult) {
    Connect();
    const OpCall c = Call();
    // Fails only the second call of this operation, with 0x3000 as its result; the calls before
    // and after it succeed, so the count of injected faults ends at 1.
    printer.FailCall(c.op, 2, 0x3000);
    EXPECT_EQ(c.call(printer), result::kSuccess);
    if (c.op == Op::GetD4ErrorCode) {
        EXPECT_EQ(printer.GetD4ErrorCode(), 0x3000);  // the injected value comes back as the code
    } else {
        EXPECT_EQ(c.call(printer), 0x3000);
    }
    // Failed calls are logged with their result.
    ASSERT_FALSE(printer.Calls().empty());
    EXPECT_EQ(printer.Calls().back().op, c.op);
    EXPECT_EQ(printer.Calls().back().result, 0x3000);
    // For PortClose the port is opened and negotiated again before the third call.
    if (c.op == Op::PortClose) Connect();
    EXPECT_EQ(c.call(printer), result::kSuccess);
    EXPECT_EQ(printer.InjectedFaultCount(), 1);
}

TEST_P(EveryOp, NeedsAnOpenPortWhenItTalksToThePrinter) {
    const OpCall c = Call();
    const ResultCode result = c.call(printer);
    // PortOpen talks to the printer but opens the port itself, so it succeeds with no port open.
    if (TalksToPrinter(c.op) && c.op != Op::PortOpen) {
        EXPECT_EQ(result, result::kPortIoFailure);
    } else {
        EXPECT_EQ(result, result::kSuccess);
    }
}

TEST_P(EveryOp, NeedsNegotiationForEepromStatusAndData) {
    const OpCall c = Call();
    // The port is open but the link is not negotiated.
    ASSERT_EQ(printer.PortOpenByOsSw(0x401), result::kSuccess);
    const ResultCode result = c.call(printer);
    if (NeedsLink(c.op)) {
        EXPECT_EQ(result, result::kLinkError);
        // The link error carries a D4 code other than the not-accepting one, which is used when
        // the printer refuses data (see RefusesDataTheGivenNumberOfTimesThenTakesIt).
        EXPECT_NE(printer.GetD4ErrorCode(), kD4ErrorNotAccepting);
    } else {
        EXPECT_EQ(result, result::kSuccess);
    }
}

TEST_P(EveryOp, FailsWithPortIoWhileThePowerIsOff) {
    const OpCall c = Call();
    Connect();
    // GoSilent here and SetPower below both make talking operations fail with a port I/O failure,
    // while the library's own operations still succeed.
    printer.GoSilent(true);
    const ResultCode result = c.call(printer);
    EXPECT_EQ(result, TalksToPrinter(c.op) ? result::kPortIoFailure : result::kSuccess);
}

TEST_P(EveryOp, FailsWithPortIoWhileThePrinterIsSwitchedOff) {
    const OpCall c = Call();
    Connect();
    printer.SetPower("USB001", false);
    const ResultCode result = c.call(printer);
    EXPECT_EQ(result, TalksToPrinter(c.op) ? result::kPortIoFailure : result::kSuccess);
}

// Each instance is named by OpName of its operation, so failures read by operation rather than by
// index.
INSTANTIATE_TEST_SUITE_P(Ops, EveryOp, ::testing::Range<std::size_t>(0, AllOps().size()),
                         [](const auto& info) { return std::string(OpName(AllOps()[info.param].op)); });

TEST_F(PrinterTest, OpeningAPortWithoutAPrinterFails) {
    // In the default fixture 0x402 and kNoPort have no printer, OpenPort reports false, and with
    // no port open the device ID check fails as well.
    EXPECT_EQ(printer.PortOpenByOsSw(0x402), result::kPortIoFailure);
    EXPECT_EQ(printer.PortOpenByOsSw(kNoPort), result::kPortIoFailure);
    EXPECT_FALSE(printer.OpenPort());
    EXPECT_EQ(printer.CheckDeviceIDByOsSw(), result::kPortIoFailure);
}

TEST_F(PrinterTest, AfterThePowerReturnsTheLinkMustBeNegotiatedAgain) {
    Connect();
    // The I/O error code is answered by the library side, so it can be read while the printer is
    // silent.
    printer.SetIoError(-105);
    printer.GoSilent(true);
    std::int16_t ioError = 0;
    EXPECT_EQ(printer.GetIoErrorCodeByOsSw(&ioError), result::kSuccess);
    EXPECT_EQ(ioError, -105);
    // While the printer is silent, opening the port fails.
    EXPECT_EQ(printer.PortOpenByOsSw(0x401), result::kPortIoFailure);
    printer.GoSilent(false);
    StatusRecord record;
    std::uint8_t flag = 0;
    // Once power is back the earlier negotiation no longer counts: status fails with a link error
    // until the link is negotiated again.
    EXPECT_EQ(printer.InquireStatus(&record, &flag), result::kLinkError);
    EXPECT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
    EXPECT_EQ(printer.InquireStatus(&record, &flag), result::kSuccess);
}

TEST_F(PrinterTest, FlagBytesMustBeZeroAndPointersPresent) {
    Connect();
    std::uint8_t flag = 1, value = 0;
    // A nonzero flag byte is a protocol error even when the pointers are valid.
    EXPECT_EQ(printer.D4ReadEeprom(0, &value, &flag), result::kLinkProtocol);
    flag = 0;
    // On a negotiated link a null output pointer is a protocol error; without negotiation the same
    // call is a link error (see LogsEveryCallWithItsTimeAndBytes), so the link is checked first.
    EXPECT_EQ(printer.D4ReadEeprom(0, nullptr, &flag), result::kLinkProtocol);
    EXPECT_EQ(printer.InquireStatus(nullptr, &flag), result::kLinkProtocol);
    EXPECT_EQ(printer.SendDataChannel(nullptr, 3, &flag), result::kLinkProtocol);
    EXPECT_EQ(printer.SendDataChannel(nullptr, 0, &flag), result::kSuccess);  // an empty flush
}

TEST_F(PrinterTest, SetRCodeTakesTheModelCodesWithR) {
    // Model codes 12 and 14 are accepted with 0x52; code 13 is refused, and so is 12 with 0x51.
    EXPECT_EQ(printer.SetZ4EdevandRCode(12, 0x52), result::kSuccess);
    EXPECT_EQ(printer.SetZ4EdevandRCode(14, 0x52), result::kSuccess);
    EXPECT_EQ(printer.SetZ4EdevandRCode(13, 0x52), result::kLinkProtocol);
    EXPECT_EQ(printer.SetZ4EdevandRCode(12, 0x51), result::kLinkProtocol);
}

class ModelName : public PrinterTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    // USB002 holds a M710, reached on port 0x402 in the test below.
    ModelName() : PrinterTest({{"USB002", Model::M710}}) {}
};

TEST_P(ModelName, IsTheItemTextCutToTheBufferWithoutOverflow) {
    const std::size_t size = GetParam();
    ASSERT_EQ(printer.PortOpenByOsSw(0x402), result::kSuccess);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    // size is passed as the buffer's size although the array holds 64, and the '#' fill shows
    // which bytes were written.
    ASSERT_EQ(printer.GetModelNameByOsSw(buffer, size), result::kSuccess);
    const std::string full = "Dededu Zuduz M710";
    // The text is cut to size - 1 characters plus a terminator: size 18 keeps all 17, size 17
    // keeps 16, and size 1 keeps none and writes only the terminator.
    const std::size_t kept = std::min(full.size(), size - 1);
    EXPECT_EQ(std::string(buffer), full.substr(0, kept));
    // The byte at kept is the terminator, so every byte after it must still be '#', even for size
    // 50.
    for (std::size_t i = kept + 1; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << "written at " << i;
}

// Sizes around the 17-character name: roomy, exact fit with terminator, one short, small, and the
// minimum.
INSTANTIATE_TEST_SUITE_P(BufferSizes, ModelName, ::testing::Values(50, 30, 18, 17, 5, 1));

TEST_F(PrinterTest, ModelNameNeedsABuffer) {
    ASSERT_EQ(printer.PortOpenByOsSw(0x401), result::kSuccess);
    char buffer[4];
    // A size of zero or a null buffer is refused as a protocol error.
    EXPECT_EQ(printer.GetModelNameByOsSw(buffer, 0), result::kLinkProtocol);
    EXPECT_EQ(printer.GetModelNameByOsSw(nullptr, 50), result::kLinkProtocol);
}

TEST_F(PrinterTest, StatusRecordCarriesStateErrorAndInkInRecordOrder) {
    Connect();
    printer.Unit("USB001").ink = {81, 72, 63, 54, 45, 36};
    // State 0 and error code 5 are reported back exactly as set.
    printer.SetState(0, 5);
    const StatusRecord record = Status();
    EXPECT_EQ(record.State(), 0);
    EXPECT_EQ(record.ErrorCode(), 5);
    // RawInk reads each cartridge at its record offset; the ink array runs in the same order as
    // the offsets below.
    EXPECT_EQ(record.RawInk(ink_offset::kBlack), 81);
    EXPECT_EQ(record.RawInk(ink_offset::kCyan), 72);
    EXPECT_EQ(record.RawInk(ink_offset::kLightCyan), 63);
    EXPECT_EQ(record.RawInk(ink_offset::kMagenta), 54);
    EXPECT_EQ(record.RawInk(ink_offset::kLightMagenta), 45);
    EXPECT_EQ(record.RawInk(ink_offset::kYellow), 36);
}

TEST_F(PrinterTest, StaysBusyUntilReleased) {
    Connect();
    printer.StayBusy(true);
    // Ten minutes of virtual time change nothing while the busy hold is on; releasing it gives
    // ready at once.
    clock.Advance(600'000);
    EXPECT_EQ(Status().State(), printer_state::kBusy);
    printer.StayBusy(false);
    EXPECT_EQ(Status().State(), printer_state::kReady);
}

TEST_F(PrinterTest, RefusesDataTheGivenNumberOfTimesThenTakesIt) {
    Connect();
    // The next two data sends are refused.
    printer.RefuseData(2);
    const Bytes reset{0x1B, 0x40};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Send(reset), result::kLinkError);
        // Each refusal is a link error carrying the not-accepting D4 code.
        EXPECT_EQ(printer.GetD4ErrorCode(), kD4ErrorNotAccepting);
    }
    EXPECT_EQ(Send(reset), result::kSuccess);
    // Only the accepted packet is kept as data, though all three sends are logged and the two
    // refusals count as injected faults.
    EXPECT_EQ(printer.DataPackets(), std::vector<Bytes>{reset});
    EXPECT_EQ(std::ranges::count_if(printer.Calls(), [](const auto& c) { return c.op == Op::SendDataChannel; }), 3);
    EXPECT_EQ(printer.InjectedFaultCount(), 2);
}

TEST_F(PrinterTest, PaperOutRefusesDataUntilPaperIsLoaded) {
    Connect();
    // Paper out is an error state; data sent during it is refused and not applied.
    printer.SetState(printer_state::kError, kErrorPaperOut);
    const Bytes frame = FactoryFrame(0x06, 0x03, {0x21});
    EXPECT_EQ(Send(frame), result::kLinkError);
    EXPECT_EQ(printer.GetD4ErrorCode(), kD4ErrorNotAccepting);
    EXPECT_NE(Read(89), 0x21);  // not applied
    const StatusRecord record = Status();
    EXPECT_EQ(record.State(), printer_state::kError);
    EXPECT_EQ(record.ErrorCode(), kErrorPaperOut);
    // The one-argument form acts on the open port; afterwards the same frame is accepted and is
    // the only data packet kept.
    printer.SetState(printer_state::kReady);
    EXPECT_EQ(Send(frame), result::kSuccess);
    EXPECT_EQ(Read(89), 0x21);
    EXPECT_EQ(printer.DataPackets().size(), 1u);
}

TEST_F(PrinterTest, AnErrorInForceHidesRunningWork) {
    Connect();
    // A cleaning cycle is running when the error is set, and status shows the error rather than
    // cleaning.
    ASSERT_EQ(Send(FactoryFrame(0x84, 0x42, {2})), result::kSuccess);
    printer.SetState(printer_state::kError, 5);
    EXPECT_EQ(Status().State(), printer_state::kError);
}

TEST_F(PrinterTest, SetStateNeedsAnOpenPortOrAPortName) {
    // The form without a port name acts on the open port and throws logic_error when none is open;
    // Unit throws invalid_argument for a name that has no unit.
    EXPECT_THROW(printer.SetState(printer_state::kBusy), std::logic_error);
    printer.SetState("USB001", printer_state::kBusy, 0);
    EXPECT_EQ(printer.Unit("USB001").state, printer_state::kBusy);
    EXPECT_THROW(printer.Unit("USB009"), std::invalid_argument);
}

TEST_F(PrinterTest, FormFeedAndCheckPagesKeepThePrinterPrintingForAWhile) {
    Connect();
    const Bytes nozzleCheck = Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1"), Text("NC"),
                                      {0x02, 0x00, 0x00, 0x00}, {0x1B, 0x00, 0x00, 0x00}});
    // Each page, a form-feed stream or a nozzle check page sent in remote mode, keeps the printer
    // printing for exactly 3000 ms of virtual time.
    for (const Bytes& page : {Bytes{0x1B, 0x40, 0x0C}, nozzleCheck}) {
        ASSERT_EQ(Send(page), result::kSuccess);
        EXPECT_EQ(Status().State(), printer_state::kPrinting);
        clock.Advance(2'999);
        EXPECT_EQ(Status().State(), printer_state::kPrinting);
        clock.Advance(1);
        EXPECT_EQ(Status().State(), printer_state::kReady);
    }
    EXPECT_TRUE(printer.StreamErrors().empty());
}

TEST_F(PrinterTest, BlankEepromIsAllZero) {
    printer.BlankEeprom("USB001");
    Connect();
    // Samples every 17th address from 0 through 255, and cell 80 besides.
    for (int a = 0; a < 256; a += 17) EXPECT_EQ(Read(static_cast<std::uint8_t>(a)), 0);
    EXPECT_EQ(Read(80), 0);
}

TEST_F(PrinterTest, EepromWritesReadBack) {
    Connect();
    std::uint8_t flag = 0;
    ASSERT_EQ(printer.D4WriteEeprom(0xDD, 0x5A, &flag), result::kSuccess);
    EXPECT_EQ(Read(0xDD), 0x5A);
    // One write and one read are logged, each with the address and value as its bytes.
    ASSERT_EQ(printer.Calls().size(), 2u);
    EXPECT_EQ(printer.Calls()[0].bytes, (Bytes{0xDD, 0x5A}));
    EXPECT_EQ(printer.Calls()[1].bytes, (Bytes{0xDD, 0x5A}));
}

TEST_F(PrinterTest, LogsEveryCallWithItsTimeAndBytes) {
    ASSERT_EQ(printer.PortOpenByOsSw(0x401), result::kSuccess);
    clock.Advance(250);
    std::uint8_t flag = 0;
    // The link is not negotiated, so a link error comes back before the null pointer is looked at,
    // and the failed call is still logged.
    EXPECT_EQ(printer.D4ReadEeprom(0, nullptr, &flag), result::kLinkError);
    ASSERT_EQ(printer.Calls().size(), 2u);
    EXPECT_EQ(printer.Calls()[0].op, Op::PortOpen);
    // The port number 0x401 is logged low byte first.
    EXPECT_EQ(printer.Calls()[0].bytes, (Bytes{0x01, 0x04}));
    // atMs is the virtual clock's time at the call: 0 for the open, 250 after the advance.
    EXPECT_EQ(printer.Calls()[0].atMs, 0);
    EXPECT_EQ(printer.Calls()[1].result, result::kLinkError);
    EXPECT_EQ(printer.Calls()[1].atMs, 250);
    printer.ClearLog();
    EXPECT_TRUE(printer.Calls().empty());
}

struct HexCase {
    const char* text;
    std::uint8_t value;
};

TEST_F(PrinterTest, HexConversionsBothWays) {
    // Letter case is ignored ("aB"), and text that is not two hex digits ("G1", "1") still
    // succeeds but yields 0xFF.
    const HexCase cases[] = {{"00", 0x00}, {"83", 0x83}, {"aB", 0xAB}, {"FF", 0xFF}, {"G1", 0xFF}, {"1", 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint8_t value = 0;
        EXPECT_EQ(printer.HexAsciiToBinary(c.text, &value), result::kSuccess);
        EXPECT_EQ(value, c.value);
    }
    char out[3] = {'?', '?', '#'};
    // Writes two characters and no terminator, so the third byte keeps its '#'.
    EXPECT_EQ(printer.BinaryToHexAscii(0x0C, out), result::kSuccess);
    EXPECT_EQ(std::string(out, 3), "0C#");
}

// The stream is checked where it ends: at the link's termination and at port close.
class StreamEnd : public PrinterTest, public ::testing::WithParamInterface<bool> {};

// Neither the unfinished remote mode nor the cut-short command is reported while data flows; both
// checks run only when the stream ends.
TEST_P(StreamEnd, ReportsRemoteModeNotLeftAndAnIncompleteBlock) {
    const bool byClose = GetParam();
    Connect();
    ASSERT_EQ(Send(Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1")})), result::kSuccess);
    ASSERT_EQ(Send(Text("LD")), result::kSuccess);  // a command cut short inside remote mode
    EXPECT_TRUE(printer.StreamErrors().empty());
    std::uint8_t flag = 0;
    if (byClose) {
        EXPECT_EQ(printer.PortCloseByOsSw(), result::kSuccess);
    } else {
        EXPECT_EQ(printer.D4Termination(&flag), result::kSuccess);
    }
    const auto messages = ErrorMessages();
    EXPECT_TRUE(std::ranges::any_of(messages, [](const auto& m) { return m == "remote mode not left"; }));
    // The last error is tied to the second packet, the cut-short "LD" one, since packets count
    // from zero.
    EXPECT_EQ(printer.StreamErrors().back().packetIndex, 1u);
}

INSTANTIATE_TEST_SUITE_P(ByCloseOrTermination, StreamEnd, ::testing::Bool());

TEST_F(PrinterTest, FinishStreamReportsAnIncompleteRasterBlock) {
    Connect();
    ASSERT_EQ(Send({0x1B, 0x69, 0x00, 0x01, 0x02, 0x10, 0x00, 0x02, 0x00, 0xE3, 0x00}), result::kSuccess);
    // FinishStream returns false when the stream ends inside a raster block; the message compares
    // the block's bytes that arrived with the number it needs.
    EXPECT_FALSE(printer.FinishStream());
    ASSERT_EQ(printer.StreamErrors().size(), 1u);
    EXPECT_EQ(printer.StreamErrors()[0].message, "raster block not complete: 30 of 32 bytes arrived");
    // Finishing resets the stream, so a second call with no new data succeeds.
    EXPECT_TRUE(printer.FinishStream());  // the next stream starts clean
}

TEST_F(PrinterTest, RasterBlockMaySpanTheCommandBuffersPackets) {
    Connect();
    // 3 lines of 400 bytes sent as 1000 + rest, the way the command buffer cuts them.
    Bytes stream{0x1B, 0x69, 0x12, 0x01, 0x02, 0x90, 0x01, 0x03, 0x00};
    // Pushes 1200 two-byte pairs; the block's data is checked below as 1200 bytes, the last equal
    // to 1199 cut to a byte.
    for (int i = 0; i < 1200; ++i) {
        stream.push_back(0x00);
        stream.push_back(static_cast<std::uint8_t>(i));
    }
    stream.push_back(0x0C);
    // The first packet ends inside the block's data, 1000 bytes into the stream; the second
    // carries the rest and the form feed.
    ASSERT_EQ(Send(Bytes(stream.begin(), stream.begin() + 1000)), result::kSuccess);
    ASSERT_EQ(Send(Bytes(stream.begin() + 1000, stream.end())), result::kSuccess);
    EXPECT_TRUE(printer.FinishStream());
    EXPECT_TRUE(printer.StreamErrors().empty()) << printer.StreamErrors().front().message;
    ASSERT_EQ(printer.Commands().size(), 2u);
    EXPECT_EQ(printer.Commands()[0].name, "ESC i");
    EXPECT_EQ(printer.Commands()[0].data.size(), 1200u);
    EXPECT_EQ(printer.Commands()[0].data[1199], static_cast<std::uint8_t>(1199));
    // The block is tagged with the second packet's index, 1, although it began in the first.
    EXPECT_EQ(printer.Commands()[0].packetIndex, 1u);
    EXPECT_EQ(printer.Commands()[1].name, "FF");
}

}  // namespace
}  // namespace dazeze::vprinter::test
