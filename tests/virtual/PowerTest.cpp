// The virtual printer's power switch: kept in the state file, seen at once
// by a program that has the port open (and nothing else of the file with
// it), the link and a half-read stream lost with the power, and a shutdown
// that answers busy before the power goes.

#include <gtest/gtest.h>

#include <memory>

#include "VirtualTestSupport.h"
#include "virtual/StateStore.h"

namespace dazeze::vprinter::test {
namespace {

class Power : public PrinterTest {
protected:
    // Another program (dazeze-vprinter, say) on the same state directory.
    std::unique_ptr<VirtualPrinter> Other() {
        return std::make_unique<VirtualPrinter>(clock, std::vector<PortConfig>{{"USB001", Model::M700}}, dir.Path());
    }
    ResultCode Inquire() {
        StatusRecord record;
        std::uint8_t flag = 0;
        return printer.InquireStatus(&record, &flag);
    }
    std::filesystem::path File() const { return StateFilePath(dir.Path(), "USB001"); }
};

TEST(PowerFormat, OffIsWrittenOnAndOffAreReadAndAnythingElseIsRefused) {
    PrinterUnit unit = FactoryUnit(Model::M710);
    EXPECT_EQ(FormatState(unit).find("power"), std::string::npos);  // on needs no line
    unit.powerOn = false;
    const std::string text = FormatState(unit);
    EXPECT_NE(text.find("\npower off\neeprom\n"), std::string::npos) << text;
    ASSERT_TRUE(ParseState(text, nullptr).has_value());
    EXPECT_FALSE(ParseState(text, nullptr)->powerOn);

    std::string on = text;
    on.replace(on.find("power off"), 9, "power on");
    ASSERT_TRUE(ParseState(on, nullptr).has_value());
    EXPECT_TRUE(ParseState(on, nullptr)->powerOn);

    std::string bad = text;
    bad.replace(bad.find("power off"), 9, "power maybe");
    std::string error;
    EXPECT_FALSE(ParseState(bad, &error).has_value());
    EXPECT_NE(error.find("\"power\""), std::string::npos) << error;
}

TEST_F(Power, ASwitchFromAnotherProgramCountsAtTheNextCallAndNothingElseOfTheFileDoes) {
    Connect();
    const std::uint8_t before = *Read(92);
    auto other = Other();
    other->Unit("USB001").eeprom[92] = static_cast<std::uint8_t>(before + 1);
    other->SetPower("USB001", false);  // saves the poke with the switch
    EXPECT_NE(ReadStateFile(File()).text.find("\npower off\n"), std::string::npos);

    EXPECT_EQ(Inquire(), result::kPortIoFailure);
    EXPECT_FALSE(printer.PowerOn("USB001"));

    other->SetPower("USB001", true);
    // Back, but the link went with the power.
    EXPECT_EQ(Inquire(), result::kLinkError);
    std::uint8_t flag = 0;
    ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
    EXPECT_EQ(Inquire(), result::kSuccess);
    // The open port keeps what it read; the poke shows at the next open.
    EXPECT_EQ(Read(92), before);
    ASSERT_EQ(printer.PortCloseByOsSw(), result::kSuccess);
    Connect();
    EXPECT_EQ(Read(92), before + 1);
}

TEST_F(Power, ASwitchedOffPrinterCannotBeOpenedAndStaysOffAcrossARestart) {
    printer.SetPower("USB001", false);
    EXPECT_EQ(printer.PortOpenByOsSw(0x401), result::kPortIoFailure);
    EXPECT_FALSE(printer.OpenPort());

    auto again = Other();
    EXPECT_EQ(again->PortOpenByOsSw(0x401), result::kPortIoFailure);
    again->SetPower("USB001", true);
    std::uint8_t flag = 0;
    ASSERT_EQ(again->PortOpenByOsSw(0x401), result::kSuccess);
    EXPECT_EQ(again->D4Negotiation(&flag), result::kSuccess);
}

TEST_F(Power, ThePowerTakesAHalfReadStreamAndTheRunningWorkWithIt) {
    Connect();
    // Remote mode entered and not left; a cleaning cycle under way.
    ASSERT_EQ(Send(Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1")})), result::kSuccess);
    ASSERT_EQ(Send(FactoryFrame(0x84, 0x42, {2})), result::kSuccess);
    EXPECT_EQ(Status().State(), printer_state::kCleaning);

    printer.SetPower("USB001", false);
    printer.SetPower("USB001", true);
    std::uint8_t flag = 0;
    ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);

    EXPECT_EQ(Status().State(), printer_state::kReady);
    EXPECT_TRUE(printer.FinishStream());
    EXPECT_TRUE(printer.StreamErrors().empty());
}

TEST_F(Power, AShutdownAnswersBusyUntilThePowerGoes) {
    Connect();
    printer.SwitchOffAfter("USB001", 3000);

    EXPECT_EQ(Status().State(), printer_state::kBusy);
    clock.Advance(2999);
    EXPECT_EQ(Status().State(), printer_state::kBusy);
    EXPECT_TRUE(printer.PowerOn("USB001"));
    clock.Advance(1);
    EXPECT_EQ(Inquire(), result::kPortIoFailure);
    EXPECT_FALSE(printer.PowerOn("USB001"));
    EXPECT_FALSE(ReadStateFile(File()).unit.powerOn);
}

TEST_F(Power, SwitchedOnDuringItsShutdownThePrinterStaysOnAndReady) {
    Connect();
    printer.SwitchOffAfter("USB001", 3000);
    printer.SetPower("USB001", true);
    clock.Advance(5000);
    EXPECT_EQ(Status().State(), printer_state::kReady);
}

}  // namespace
}  // namespace dazeze::vprinter::test
