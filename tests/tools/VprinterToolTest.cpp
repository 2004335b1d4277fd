// dazeze-vprinter, run as the technician runs it, against a scratch state
// directory; what it changes is what the virtual printer sees at its next
// port open.

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "../virtual/VirtualTestSupport.h"
#include "ToolProcess.h"
#include "virtual/StateStore.h"

namespace dazeze::vprinter::test {
namespace {

using dazeze::test::Lines;
using dazeze::test::ToolRun;

// Fixture whose only state is a ScratchDir; its path goes to every tool run as
// DAZEZE_VPRINTER_DIR, so the tool keeps its state files under it.
class Tool : public ::testing::Test {
protected:
    // Runs the tool with the scratch state directory and, when given, a port list.
    ToolRun Invoke(std::vector<std::string> args, const char* ports = nullptr) {
        // Only DAZEZE_VPRINTER_DIR is set here. RunTool drops every inherited DAZEZE_VPRINTER_*
        // and XDG_STATE_HOME variable, so a run without `ports` sees no DAZEZE_VPRINTER_PORTS and
        // the tool falls back to its default ports, USB001 to USB003, as the list test shows.
        std::vector<std::string> env = {"DAZEZE_VPRINTER_DIR=" + dir.Path().string()};
        // `ports` is a comma-separated PORT=MODEL list such as "USB004=M710,LPT1=M720". Each run
        // is a separate process, so every call that should see those ports must pass the list
        // again.
        if (ports) env.push_back(std::string("DAZEZE_VPRINTER_PORTS=") + ports);
        return dazeze::test::RunTool(DAZEZE_VPRINTER_TOOL, std::move(args), env);
    }

    // The state file of one port under the scratch directory. Tests read it directly or check that
    // it was never created.
    std::filesystem::path FileOf(const std::string& port) const { return StateFilePath(dir.Path(), port); }

    ScratchDir dir;
};

// Each line is the port padded to nine columns, then the model padded to six, then the state.
// "USB001" plus three spaces makes nine; "M700" plus two makes six.
TEST_F(Tool, ListsOnePrinterOfEachModelByDefault) {
    const ToolRun run = Invoke({"list"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"USB001   M700  ready", "USB002   M710  ready",
                                                         "USB003   M720  ready"}));
}

TEST_F(Tool, ListsThePortsOfTheEnvironmentWithTheirState) {
    // The port list is repeated on the second run, because the status set by the first process
    // reaches the second only through the state file. Error 6 is printed as "paper out".
    ASSERT_EQ(Invoke({"status", "LPT1", "0", "6"}, "USB004=M710,LPT1=M720").status, 0);
    const ToolRun run = Invoke({"list"}, "USB004=M710,LPT1=M720");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"USB004   M710  ready", "LPT1     M720  error 6 (paper out)"}));
}

// 16 lines of 16 two-digit hex values separated by single spaces: 16 × 3 − 1 = 47 characters,
// since the last value has no trailing space.
TEST_F(Tool, ShowsTheEepromAsSixteenHexLines) {
    const ToolRun run = Invoke({"eeprom", "USB002"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, FormatEepromHex(FactoryEeprom(Model::M710)));
    EXPECT_EQ(Lines(run.out).size(), 16u);
    EXPECT_EQ(Lines(run.out)[0].size(), 16u * 3 - 1);
}

// STATE and ERROR take decimal or 0x-prefixed hex. State 0 with an error code is shown as that
// error. Giving STATE alone shows error 0, even though the run before set error 5.
TEST_F(Tool, ShowsAndSetsTheStatus) {
    ToolRun run = Invoke({"status", "USB001"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "USB001 M700: ready\nstate 4, error 0\nink K=82 C=74 M=66 Y=70 LC=91 LM=88\n");
    run = Invoke({"status", "USB001", "0x00", "0x05"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).at(0), "USB001 M700: error 5 (ink out)");
    run = Invoke({"status", "USB001", "7"});
    EXPECT_EQ(Lines(run.out).at(1), "state 7, error 0");
}

// What the tool changes, the printer sees when the program next opens the port.
class ToolAndPrinter : public Tool {
protected:
    // Tool's constructor runs first, so `dir` exists before the printer uses its path. `clock` is
    // declared before `printer`, so it is built before the printer receives it. The printer in
    // this process and the tool processes share the same state files.
    ToolAndPrinter() : printer(clock, DefaultPorts(), dir.Path()) {}

    // Closes whatever port is open, then opens `port` and negotiates again. Tests call it after a
    // tool run, because the printer only sees the tool's changes at a port open. The close is
    // asserted to succeed even on the first call, when no port is open yet.
    void Open(const char* port) {
        std::uint8_t flag = 0;
        ASSERT_EQ(printer.PortCloseByOsSw(), result::kSuccess);
        ASSERT_EQ(printer.PortOpenByOsSw(PortNumberOfName(port)), result::kSuccess);
        ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
    }
    // On failure the EXPECT marks the test failed but the test goes on, and 0 is returned.
    std::uint8_t Read(std::uint8_t address) {
        std::uint8_t value = 0, flag = 0;
        EXPECT_EQ(printer.D4ReadEeprom(address, &value, &flag), result::kSuccess);
        return value;
    }
    StatusRecord Status() {
        StatusRecord record;
        std::uint8_t flag = 0;
        EXPECT_EQ(printer.InquireStatus(&record, &flag), result::kSuccess);
        return record;
    }

    VirtualClock clock;
    VirtualPrinter printer;
};

TEST_F(ToolAndPrinter, PokeReachesThePrinterAtItsNextPortOpen) {
    Open("USB003");
    const std::uint8_t before = Read(92);
    ASSERT_EQ(Invoke({"poke", "USB003", "0x5C", "65"}).status, 0);
    EXPECT_EQ(Read(92), before);  // the open port keeps what it read
    Open("USB003");
    EXPECT_EQ(Read(92), 65);
    EXPECT_EQ(Lines(Invoke({"eeprom", "USB003"}).out).at(5).substr(36, 2), "41");
}

TEST_F(ToolAndPrinter, StatusAndInkReachTheStatusRecord) {
    // State 0 with error 6 comes back from the printer as kError with kErrorPaperOut.
    ASSERT_EQ(Invoke({"status", "USB001", "0", "6"}).status, 0);
    ASSERT_EQ(Invoke({"ink", "USB001", "10", "20", "30", "40", "50", "60"}).status, 0);  // K C M Y LC LM
    Open("USB001");
    const StatusRecord record = Status();
    EXPECT_EQ(record.State(), printer_state::kError);
    EXPECT_EQ(record.ErrorCode(), kErrorPaperOut);
    EXPECT_EQ(record.RawInk(ink_offset::kBlack), 10);
    EXPECT_EQ(record.RawInk(ink_offset::kCyan), 20);
    EXPECT_EQ(record.RawInk(ink_offset::kMagenta), 30);
    EXPECT_EQ(record.RawInk(ink_offset::kYellow), 40);
    EXPECT_EQ(record.RawInk(ink_offset::kLightCyan), 50);
    EXPECT_EQ(record.RawInk(ink_offset::kLightMagenta), 60);
}

// The EEPROM write and kBusy state are made through the printer. blank zeroes all 256 bytes but
// leaves the state kBusy. reset then restores both the factory EEPROM and kReady.
TEST_F(ToolAndPrinter, BlankGivesANewBoardAndResetTheFactoryImage) {
    Open("USB002");
    std::uint8_t flag = 0;
    ASSERT_EQ(printer.D4WriteEeprom(12, 0x55, &flag), result::kSuccess);
    printer.SetState(printer_state::kBusy);

    ASSERT_EQ(Invoke({"blank", "USB002"}).status, 0);
    Open("USB002");
    // Each address is asserted separately, and the streamed `a` names the first one that is not
    // zero.
    for (int a = 0; a < 256; ++a) ASSERT_EQ(Read(static_cast<std::uint8_t>(a)), 0) << a;
    EXPECT_EQ(Status().State(), printer_state::kBusy);  // only the board is new

    ASSERT_EQ(Invoke({"reset", "USB002"}).status, 0);
    Open("USB002");
    EXPECT_EQ(printer.Unit("USB002").eeprom, FactoryEeprom(Model::M710));
    EXPECT_EQ(Status().State(), printer_state::kReady);
}

// power without on or off only reports the current setting. off is stored in the state file as
// `unit.powerOn` false, and list and status both show "switched off".
TEST_F(Tool, PowerSwitchesThePrinterOffAndOnAndListAndStatusSaySo) {
    ToolRun run = Invoke({"power", "USB002"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "USB002: power on\n");
    run = Invoke({"power", "USB002", "off"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "USB002: power off\n");
    EXPECT_FALSE(ReadStateFile(FileOf("USB002")).unit.powerOn);
    EXPECT_EQ(Lines(Invoke({"list"}).out).at(1), "USB002   M710  switched off");
    EXPECT_EQ(Lines(Invoke({"status", "USB002"}).out).at(0), "USB002 M710: switched off");
    EXPECT_EQ(Invoke({"power", "USB002", "on"}).out, "USB002: power on\n");
    EXPECT_EQ(Lines(Invoke({"list"}).out).at(1), "USB002   M710  ready");
}

// A program that has the port open finds the printer switched off at its
// next call, and switched on again with the link to negotiate anew.
TEST_F(ToolAndPrinter, PowerReachesAnOpenPortAtItsNextCall) {
    // After power off, the already open port's next call fails with kPortIoFailure. After power on
    // it returns kLinkError until D4Negotiation is done again.
    Open("USB001");
    ASSERT_EQ(Invoke({"power", "USB001", "off"}).status, 0);
    StatusRecord record;
    std::uint8_t flag = 0;
    EXPECT_EQ(printer.InquireStatus(&record, &flag), result::kPortIoFailure);
    ASSERT_EQ(Invoke({"power", "USB001", "on"}).status, 0);
    EXPECT_EQ(printer.InquireStatus(&record, &flag), result::kLinkError);
    ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
    EXPECT_EQ(Status().State(), printer_state::kReady);
}

// One refused command line. `name` titles the test case, and `message` is a substring the error
// output must contain.
struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};
// gtest prints a parameter through PrintTo. Printing only the name keeps failure messages short.
void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

class ToolBadArguments : public Tool, public ::testing::WithParamInterface<BadArguments> {};

// Every refused line must exit with 2, print nothing on standard output, name the problem together
// with the usage text, and leave USB001's state file uncreated.
TEST_P(ToolBadArguments, AreRefusedWithUsageStatusAndChangeNothing) {
    const BadArguments& c = GetParam();
    const ToolRun run = Invoke(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: dazeze-vprinter"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(FileOf("USB001")));
}

// ADDR above 255, a negative VALUE, STATE 300 and an ink amount above 100 are refused. "0x" with
// no digits is not a number. Each test case is titled by its `name`.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBadArguments,
    ::testing::Values(BadArguments{"NoCommand", {}, "usage:"},
                      BadArguments{"UnknownCommand", {"frobnicate"}, "unknown command \"frobnicate\""},
                      BadArguments{"MissingPort", {"eeprom"}, "wrong number of arguments for \"eeprom\""},
                      BadArguments{"TooManyArguments", {"list", "USB001"}, "wrong number of arguments for \"list\""},
                      BadArguments{"UnknownPort", {"eeprom", "USB009"}, "no virtual printer on port \"USB009\""},
                      BadArguments{"AddressTooLarge", {"poke", "USB001", "256", "0"}, "ADDR \"256\" is not a number"},
                      BadArguments{"NegativeValue", {"poke", "USB001", "1", "-1"}, "VALUE \"-1\" is not a number"},
                      BadArguments{"AddressNotANumber", {"poke", "USB001", "x1", "1"}, "ADDR \"x1\""},
                      BadArguments{"HexWithoutDigits", {"poke", "USB001", "0x", "1"}, "ADDR \"0x\""},
                      BadArguments{"StateTooLarge", {"status", "USB001", "300"}, "STATE \"300\""},
                      BadArguments{"ErrorNotANumber", {"status", "USB001", "0", "six"}, "ERROR \"six\""},
                      BadArguments{"TooFewInks", {"ink", "USB001", "1", "2", "3"}, "wrong number of arguments"},
                      BadArguments{"InkAboveFull", {"ink", "USB001", "1", "2", "3", "4", "5", "101"},
                                   "LM \"101\" is not a number from 0 to 100"},
                      BadArguments{"PowerNeitherOnNorOff", {"power", "USB001", "standby"},
                                   "power takes \"on\" or \"off\", not \"standby\""},
                      BadArguments{"PowerWithoutPort", {"power"}, "wrong number of arguments for \"power\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tool, ReportsACorruptStateFileAndResetRepairsIt) {
    // The scratch directory may not exist before the first tool run, so it is created before the
    // file is written by hand.
    std::filesystem::create_directories(dir.Path());
    std::ofstream(FileOf("USB001")) << "model M700\nstate four\n";
    for (const auto& args : std::vector<std::vector<std::string>>{{"eeprom", "USB001"}, {"poke", "USB001", "1", "1"},
                                                                  {"list"}}) {
        SCOPED_TRACE(args[0]);
        const ToolRun run = Invoke(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("USB001: the state file is corrupt: line 2: malformed \"state\" entry"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("dazeze-vprinter reset USB001"), std::string::npos) << run.err;
    }
    EXPECT_NE(Invoke({"list"}).out.find("USB001   M700  corrupt state file"), std::string::npos);
    ASSERT_EQ(Invoke({"reset", "USB001"}).status, 0);
    const ToolRun run = Invoke({"eeprom", "USB001"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, FormatEepromHex(FactoryEeprom(Model::M700)));
}

// A bad port list in the environment exits with status 1, not the usage status 2.
TEST_F(Tool, RefusesAMalformedPortList) {
    const ToolRun run = Invoke({"list"}, "USB001=M999");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("DAZEZE_VPRINTER_PORTS: \"M999\" is not a model"), std::string::npos) << run.err;
}

TEST_F(Tool, PrintsItsUsageOnRequest) {
    const ToolRun run = Invoke({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : {"list", "eeprom PORT", "status PORT [STATE [ERROR]]", "poke PORT ADDR VALUE",
                                "blank PORT", "reset PORT", "ink PORT K C M Y LC LM", "power PORT [on|off]"}) {
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    }
}

// The printer lives in its own block, so it is destroyed before the tool runs. The three form
// feeds sent give three pages, listed oldest first as numbered PNG files under the port's tray
// directory. A port with no pages prints nothing, and an unknown port exits with 2.
TEST_F(Tool, TrayListsThePagesThePrinterPutOutNewestLast) {
    EXPECT_EQ(Invoke({"tray", "USB001"}).out, "");
    {
        VirtualClock clock;
        VirtualPrinter printer(clock, DefaultPorts(), dir.Path());
        std::uint8_t flag = 0;
        ASSERT_EQ(printer.PortOpenByOsSw(PortNumberOfName("USB002")), result::kSuccess);
        ASSERT_EQ(printer.D4Negotiation(&flag), result::kSuccess);
        const Bytes threePages{0x0C, 0x0C, 0x0C};
        ASSERT_EQ(printer.SendDataChannel(threePages.data(), 3, &flag), result::kSuccess);
    }
    const ToolRun run = Invoke({"tray", "USB002"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto tray = dir.Path() / "USB002" / "tray";
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{(tray / "0001.png").string(), (tray / "0002.png").string(),
                                                         (tray / "0003.png").string()}));
    EXPECT_EQ(Invoke({"tray", "USB001"}).out, "");
    const ToolRun unknown = Invoke({"tray", "USB009"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no virtual printer on port \"USB009\""), std::string::npos) << unknown.err;
}

TEST_F(Tool, VersionIsTheRelease) {
    const ToolRun run = Invoke({"--version"});
    EXPECT_EQ(run.status, 0);
    // The output is the tool name, one space and DAZEZE_VERSION, then a newline.
    EXPECT_EQ(run.out, std::string("dazeze-vprinter ") + DAZEZE_VERSION + "\n");
}

}  // namespace
}  // namespace dazeze::vprinter::test
