// dazeze-service, run as a technician runs it against the virtual printer in
// a scratch state directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <array>
#include <fstream>
#include <utility>
#include <sstream>

#include "TestBench.h"
#include "adjust/Dazezeusbid.h"
#include "TerminalSession.h"
#include "ToolProcess.h"
#include "common/ToolArguments.h"
#include "service/ServiceCommands.h"
#include "service/ServiceOptions.h"
#include "virtual/StateStore.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::test {
namespace {

// Reads a whole file as bytes. A file that can't be opened reads as an empty string, which the
// canary check counts as touched.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The ports the canaries go on, one state file each.
constexpr const char* kPorts[] = {"USB001", "USB002", "USB003"};

class ServiceTool : public ::testing::Test {
protected:
    // Every service run gets the scratch folder as its printers' state directory and as the place
    // of the capture, so tests never share a printer.
    ToolRun Service(std::vector<std::string> arguments) {
        return RunTool(DAZEZE_SERVICE_TOOL, std::move(arguments), Environment());
    }
    // The virtual printer's own tool, with the same environment. The tests use it to poke cells,
    // blank a board, set a status, switch power or queue measurements, before or between service
    // runs.
    ToolRun Vprinter(std::vector<std::string> arguments) {
        return RunTool(DAZEZE_VPRINTER_TOOL, std::move(arguments), Environment());
    }
    // DAZEZE_VPRINTER_CAPTURE names the file that receives the sent packets, which the tests read
    // back one hex line per packet.
    std::vector<std::string> Environment() const {
        return {"DAZEZE_VPRINTER_DIR=" + scratch.Path().string(),
                "DAZEZE_VPRINTER_CAPTURE=" + CapturePath().string()};
    }
    // Inside the scratch folder, so it goes with it at the end of the test, and its absence shows
    // that nothing was sent.
    std::filesystem::path CapturePath() const { return scratch.Path() / "capture.hex"; }
    // Where the printer on port keeps its state under the scratch folder, named the way the
    // virtual printer names it.
    std::filesystem::path StateFile(const char* port) const { return vprinter::StateFilePath(scratch.Path(), port); }

    // A state file the virtual printer cannot read: the first port open puts
    // it aside as "*.corrupt", so an untouched file proves that no port of
    // the printer was opened.
    void PlantCanaries() {
        // TempDir already made the folder, so create_directories does nothing then.
        std::filesystem::create_directories(scratch.Path());
        // The temporary ofstream is flushed and closed at the end of the statement, so the canary
        // is on disk before any tool starts.
        for (const char* port : kPorts) std::ofstream(StateFile(port)) << "canary\n";
    }
    // False as soon as any port's file differs. A file put aside as .corrupt reads as empty and
    // counts too.
    bool CanariesUntouched() const {
        for (const char* port : kPorts) {
            if (ReadFile(StateFile(port)) != "canary\n") return false;
        }
        return true;
    }

    TempDir scratch;
};

// A refused command line: the words given, a name for the generated test, and a piece of the
// message the tool must print.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// ServiceTool gives the scratch folder and canaries, and WithParamInterface the case. All the
// ServiceUsage instantiations below feed this one test.
class ServiceUsage : public ServiceTool, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ServiceUsage, IsRefusedBeforeAnythingReachesThePrinter) {
    const UsageCase& c = GetParam();
    PlantCanaries();
    const ToolRun run = Service(c.arguments);
    // 2 is the usage status, unlike the 1 of a command that ran and failed.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Every refusal also prints the usage line, after the specific message.
    EXPECT_NE(run.err.find("usage: dazeze-service"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // All three canaries still read "canary", so no port was opened, since the first open would
    // have put its file aside.
    EXPECT_TRUE(CanariesUntouched());
    // No capture file means not one packet was sent.
    EXPECT_FALSE(std::filesystem::exists(CapturePath()));
}

// "-1" for feed is refused as no number, so a negative count never reaches the printer. The usb-id
// write is refused with too few or too many serials alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceUsage,
    ::testing::Values(UsageCase{"NoCommand", {}, "no command given"},
                      UsageCase{"UnknownCommand", {"frobnicate"}, "unknown command \"frobnicate\""},
                      UsageCase{"HalfACommand", {"market"}, "\"market\" needs write or check"},
                      UsageCase{"UnknownSecondWord", {"market", "erase"}, "\"market\" needs write or check"},
                      UsageCase{"UnknownOption", {"--colour", "status"}, "unknown option \"--colour\""},
                      UsageCase{"OptionWithoutValue", {"--port"}, "--port needs a value"},
                      UsageCase{"NotAPort", {"--port", "COM1", "status"}, "\"COM1\" is no USB, VERIR or LPT port"},
                      UsageCase{"UnknownModel", {"--model", "M800", "status"}, "unknown model \"M800\""},
                      UsageCase{"DestinationNotANumber", {"--destination", "x", "status"}, "--destination \"x\""},
                      UsageCase{"DestinationOfAnotherModel",
                                {"--model", "M720", "--destination", "2", "status"},
                                "is not a market of the Dededu Zuduz M720"},
                      UsageCase{"StatusWithArgument", {"status", "now"}, "status takes no arguments"},
                      UsageCase{"CleanWithArgument", {"clean", "twice"}, "clean takes no arguments"},
                      UsageCase{"PrintWithoutJob", {"print"}, "print needs a job"},
                      UsageCase{"UnknownJob", {"print", "poster"}, "unknown print job \"poster\""},
                      UsageCase{"JobWithArgument", {"print", "head-check", "twice"}, "head-check takes no arguments"},
                      UsageCase{"BidWithoutItems", {"print", "bid"}, "bid needs --items"},
                      UsageCase{"FeedNotANumber", {"print", "feed", "-1"}, "feed \"-1\" is not a number"},
                      UsageCase{"UsbIdAlone", {"usb-id"}, "\"usb-id\" needs write or read"},
                      UsageCase{"UsbIdWriteWithoutSerial", {"usb-id", "write"}, "usb-id write needs one SERIAL"},
                      UsageCase{"UsbIdWriteWithTwoSerials", {"usb-id", "write", "AB12CD34EF", "X"},
                                "usb-id write needs one SERIAL"},
                      UsageCase{"UsbIdReadWithArgument", {"usb-id", "read", "now"}, "usb-id read takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same canaries do notice a run that reaches the printer.
TEST_F(ServiceTool, ACommandThatRunsOpensThePort) {
    PlantCanaries();
    const ToolRun run = Service({"--port", "USB002", "status"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(CanariesUntouched());
    // Only USB002's file changed: its unreadable canary was put aside under the .corrupt name,
    // while the other two ports stayed closed.
    EXPECT_TRUE(std::filesystem::exists(StateFile("USB002").string() + ".corrupt"));
}

TEST_F(ServiceTool, StatusOfAReadyPrinterPrintsTheMemo) {
    // No --port is given. The memo goes to standard output one line at a time, and nothing is red.
    const ToolRun run = Service({"status"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"Printer is ready.", "Ink remaining amount;",
                                                         " Black:82%, Cyan:74%, Magenta:66%, Yellow:70%,",
                                                         " Light Cyan:91%, Light Magenta:88%"}));
    EXPECT_EQ(run.err, "");
}

TEST_F(ServiceTool, AFailureReportGoesToStandardErrorAndFails) {
    // Puts USB001 into the paper-out state whose two-line report follows.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);
    // The status command and a print job both end with exit 1 and the same red report.
    for (const std::vector<std::string>& command : {std::vector<std::string>{"status"},
                                                    std::vector<std::string>{"print", "head-check"}}) {
        SCOPED_TRACE(command.back());
        const ToolRun run = Service(command);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"Paper out error.",
                                                             "Clear the error and click the [Get Status] button."}));
        // The red lines are part of the memo on standard output as well, so both streams hold the
        // same text.
        EXPECT_EQ(run.out, run.err);
    }
}

// Each port carries another model; the tool takes the model its printer
// reports, which goes into every factory frame of the job.
TEST_F(ServiceTool, PrintSendsWhatTheJobToolSendsAndSaysItIsDone) {
    struct Case { const char* port; const char* model; };
    // Each port's printer reports its own model. The job tool is given that model by name, so its
    // packets are the ones the service tool should send.
    for (const Case& c : {Case{"USB001", "M700"}, Case{"USB002", "M710"}, Case{"USB003", "M720"}}) {
        SCOPED_TRACE(c.port);
        // The job tool gets no capture variable; its --packets output is the reference list.
        const ToolRun job = RunTool(DAZEZE_JOB_TOOL, {"--packets", "--model", c.model, "head-check"},
                                    {"DAZEZE_VPRINTER_DIR=" + scratch.Path().string()});
        ASSERT_EQ(job.status, 0) << job.err;
        const std::vector<std::string> jobPackets = Lines(job.out);
        ASSERT_FALSE(jobPackets.empty());

        // Only --port is given, never --model, so the model in the frames comes from what the
        // printer reports.
        const ToolRun run = Service({"--port", c.port, "print", "head-check"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out), std::vector<std::string>{"The head check pattern print has completed."});
        // After the job the completion text waits for the printer to finish
        // the page, sending the reset command on every poll as the window does.
        const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
        ASSERT_GE(sent.size(), jobPackets.size());
        // The job's packets must open the capture in the same order. Anything after them may only
        // be resets.
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(jobPackets.size())),
                  jobPackets);
        for (std::size_t i = jobPackets.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i], "1B 40") << i;
    }
}

// The printers' EEPROM as the tool left it, read back from their state files.
std::array<std::uint8_t, 256> EepromOf(const std::filesystem::path& stateDir, const char* port) {
    // A fresh clock and printer on the same state folder, so each call reloads what the last tool
    // run left.
    VirtualClock clock;
    vprinter::VirtualPrinter printer(clock, vprinter::DefaultPorts(), stateDir);
    return printer.Unit(port).eeprom;
}

TEST_F(ServiceTool, MarketWriteSetsANewM720BoardToUs) {
    // A blank board on USB003, so every checked cell must come from the market write.
    ASSERT_EQ(Vprinter({"blank", "USB003"}).status, 0);

    const ToolRun run = Service({"--port", "USB003", "market", "write"});

    EXPECT_EQ(run.status, 0) << run.err;
    // The information box is printed with its title and answered Ok with nobody at a terminal, and
    // the two success lines follow.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  "Information: Restart the printer and click the [Get Status] button.",
                                  "The specific EEPROM data has been written properly.",
                                  "Click the [Check] button after printer initialization."}));
    const auto eeprom = EepromOf(scratch.Path(), "USB003");
    // Address and expected byte pairs. '0' and '1' are characters and compare by their byte
    // values.
    const std::pair<int, int> expected[] = {{42, 3},  {48, 4},   {154, '0'}, {200, '1'}, {110, 0}, {91, 0xB6},
                                            {130, 1}, {131, 4},  {144, 6},   {145, 49},  {174, 2}, {199, 6}};
    // Each mismatch is reported with its address.
    for (const auto& [address, value] : expected) EXPECT_EQ(eeprom[address], value) << "address " << address;
}

TEST_F(ServiceTool, MarketWriteGoesOnWhenThePrinterIsOutOfPaper) {
    ASSERT_EQ(Vprinter({"blank", "USB001"}).status, 0);
    // Out of paper after the blank board, with the market write still expected to go on.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);

    // Destination 1 of USB001's model; the next checks show it stored as 0 at 131 and 4 at 199.
    const ToolRun run = Service({"--port", "USB001", "--destination", "1", "market", "write"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[131], 0);  // EURO
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[199], 4);
}

// The three Asian markets carry the same bytes: the destination given on
// the command line, as chosen in the start-up window, names the market.
TEST_F(ServiceTool, MarketCheckNamesTheMarketOfTheChosenDestination) {
    // Cell 131 set to 3. The destinations below then name two different markets from this same
    // byte.
    ASSERT_EQ(Vprinter({"poke", "USB002", "131", "3"}).status, 0);
    struct Case { const char* destination; const char* line; };
    // Destination 1 gives KOREA and destination 2 gives CHINA, each followed by the model line.
    for (const Case& c : {Case{"1", "The market is KOREA."}, Case{"2", "The market is CHINA."}}) {
        const ToolRun run = Service({"--port", "USB002", "--destination", c.destination, "market", "check"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out), (std::vector<std::string>{c.line, "The present model name is Dededu Zuduz M710."}));
        // A correct market writes nothing to standard error.
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ServiceTool, MarketCheckOfAUsPrinterWithAEuroBoardFails) {
    // 131 = 0 is the value the write above stored for destination 1, checked here against
    // destination 0.
    ASSERT_EQ(Vprinter({"poke", "USB001", "131", "0"}).status, 0);

    const ToolRun run = Service({"--port", "USB001", "--destination", "0", "market", "check"});

    // The wrong setting fails the command with exit 1 after printing the whole message and the
    // model line.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  "The present market setting value is wrong.",
                                  "Click the [OK] button to write the market setting value in EEPROM.",
                                  "The present model name is Dededu Zuduz M700."}));
    // The wrong-value line also goes to standard error, as red texts do.
    EXPECT_NE(run.err.find("The present market setting value is wrong."), std::string::npos);
}

// The printer runs the cycle by itself: one factory frame names it, and the
// completion text waits, polling with the reset command, until it is ready.
TEST_F(ServiceTool, CleanAndInkChargeSendTheirCycleAndWaitForIt) {
    struct Case { const char* command; const char* frame; const char* completion; };
    // The two cycles differ only in the last byte of their factory frame.
    for (const Case& c : {Case{"clean", "1B 7C 00 06 00 0C 52 84 7B 42 02", "The head cleaning has completed."},
                          Case{"ink-charge", "1B 7C 00 06 00 0C 52 84 7B 42 07", "The ink charge has completed."}}) {
        SCOPED_TRACE(c.command);
        // Each command starts from no capture, so sent[0] is that command's frame and not one left
        // by the previous round.
        std::filesystem::remove(CapturePath());

        const ToolRun run = Service({"--port", "USB001", c.command});

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out), std::vector<std::string>{c.completion});
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
        // At least the frame and one poll.
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0], c.frame);
        // Every packet after the frame is the reset command, the polling that waits for the cycle
        // to end.
        for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i], "1B 40") << i;
    }
}

TEST_F(ServiceTool, CleanAndInkChargeLeaveAPrinterOutOfPaperAlone) {
    // Out of paper before either cycle is asked for.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);
    for (const char* command : {"clean", "ink-charge"}) {
        SCOPED_TRACE(command);
        const ToolRun run = Service({"--port", "USB001", command});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"Paper out error.",
                                                             "Clear the error and click the [Get Status] button."}));
        // A run that sends nothing may leave no capture file, which counts as empty here.
        const std::string sent = std::filesystem::exists(CapturePath()) ? ReadFile(CapturePath()) : std::string();
        // No "1B 7C" anywhere means no factory frame, so the cycle was never started.
        EXPECT_EQ(sent.find("1B 7C"), std::string::npos) << sent;
    }
}

std::string UsbIdOf(const std::array<std::uint8_t, 256>& eeprom) {
    // Cells 92 to 109, 18 characters. The tests below read the serial from the first 10 and the
    // stamp from the rest.
    return std::string(eeprom.begin() + 92, eeprom.begin() + 110);
}

// The stamps of every second from `first` to `last`: the tool stamps with the
// computer's local time, which moves on while it runs.
std::vector<std::string> StampsBetween(std::time_t first, std::time_t last) {
    std::vector<std::string> stamps;
    // Inclusive at both ends, so a run that starts and ends within one second still gives its
    // stamp.
    for (std::time_t t = first; t <= last; ++t) {
        std::tm local{};
        // localtime_r fills the caller's struct, so no shared static result is involved.
        localtime_r(&t, &local);
        // tm counts years from 1900 and months from 0, hence the two corrections before StampOf.
        const usb_id::Stamp stamp = usb_id::StampOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                     local.tm_hour, local.tm_min, local.tm_sec});
        stamps.emplace_back(stamp.begin(), stamp.end());
    }
    return stamps;
}

// Typed in lower case, the serial goes in as capitals, as the panel's edit
// box would have made it.
TEST_F(ServiceTool, UsbIdWriteStoresTheSerialInCapitalsWithTheStampOfNow) {
    // before and after bracket the run, so the tool's own reading of the clock falls between them.
    const std::time_t before = std::time(nullptr);
    const ToolRun run = Service({"--port", "USB002", "usb-id", "write", "ab12cd34ef"});
    const std::time_t after = std::time(nullptr);

    EXPECT_EQ(run.status, 0) << run.err;
    const std::string stored = UsbIdOf(EepromOf(scratch.Path(), "USB002"));
    // The serial was typed in lower case and stored in capitals.
    EXPECT_EQ(stored.substr(0, 10), "AB12CD34EF");
    const std::vector<std::string> stamps = StampsBetween(before, after);
    // The stamp must be one of the seconds the run spanned, since the exact one can't be known in
    // advance.
    EXPECT_NE(std::find(stamps.begin(), stamps.end(), stored.substr(10)), stamps.end()) << stored;
    // A readable line, then a "usb-id=" line for scripts, both with the stored 18 characters.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{"The USB ID has been written in EEPROM properly.", "usb-id=" + stored}));
    EXPECT_EQ(run.err, "");

    const ToolRun read = Service({"--port", "USB002", "usb-id", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    // The read shows the same 18 characters in both forms.
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{"USB ID = " + stored, "usb-id=" + stored}));
}

TEST_F(ServiceTool, UsbIdWriteOfARefusedSerialFailsAndWritesNothing) {
    // Read before any attempt, to prove at the end that both refusals left the ID alone.
    const std::string before = UsbIdOf(EepromOf(scratch.Path(), "USB001"));
    struct Case { const char* serial; const char* text; };
    // Five characters fail the digit count, while ten characters with a hyphen fail the
    // letters-and-digits rule.
    for (Case c : {Case{"AB12C", "The number of digit is wrong."},
                   Case{"AB12-D34EF", "Parameter is only number & alphabet."}}) {
        SCOPED_TRACE(c.serial);
        const ToolRun run = Service({"--port", "USB001", "usb-id", "write", c.serial});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), std::vector<std::string>{c.text});
        // A refused serial prints no usb-id= line.
        EXPECT_EQ(run.out.find("usb-id="), std::string::npos) << run.out;
    }
    EXPECT_EQ(UsbIdOf(EepromOf(scratch.Path(), "USB001")), before);
}

TEST_F(ServiceTool, UsbIdReadOfABlankBoardFails) {
    // A blank board holds no ID to read.
    ASSERT_EQ(Vprinter({"blank", "USB001"}).status, 0);

    const ToolRun run = Service({"--port", "USB001", "usb-id", "read"});

    EXPECT_EQ(run.status, 1);
    // A single red line, with nothing on standard output for scripts to pick up.
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{"The USB ID is wrong."});
    EXPECT_EQ(run.out.find("usb-id="), std::string::npos) << run.out;
}

TEST_F(ServiceTool, HelpListsEveryCommandAndVersionTheRelease) {
    const ToolRun help = Service({"--help"});
    EXPECT_EQ(help.status, 0);
    // Every entry of ServiceCommands() must show up in the help: its name, indented two spaces and
    // followed by a space, and its description.
    for (const service::ServiceCommand& command : service::ServiceCommands()) {
        // The surrounding spaces keep a name from matching inside a longer one.
        EXPECT_NE(help.out.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
        EXPECT_NE(help.out.find(command.description), std::string::npos) << command.name;
    }
    const ToolRun version = Service({"--version"});
    EXPECT_EQ(version.status, 0);
    // DAZEZE_VERSION is the build's version string, printed after the tool's name.
    EXPECT_EQ(version.out, std::string("dazeze-service ") + DAZEZE_VERSION + "\n");
}

// Only the leading known options are options: what follows the command is
// its arguments, negative numbers included.
TEST(ServiceOptions, OptionsEndWhereTheCommandBegins) {
    // Options stop at "first-dot", so "-128" and the trailing "--yes" stay words of the command.
    const std::vector<std::string> arguments = {"--yes", "--port", "USB002", "--model", "M710", "--destination", "3",
                                                "first-dot", "write", "-128", "--yes"};
    const service::ServiceOptions options = service::ParseServiceOptions(arguments);
    // The leading --yes was taken as an option even though another --yes follows the command.
    EXPECT_TRUE(options.assumeYes);
    EXPECT_EQ(options.port, "USB002");
    // M710 becomes position 1: the list counts from 0.
    EXPECT_EQ(options.modelPosition, 1);
    EXPECT_EQ(options.destinationIndex, 3);
    EXPECT_EQ(options.words, (std::vector<std::string>{"first-dot", "write", "-128", "--yes"}));
    // "--" ends the options, so "-5" is a word and not an option.
    EXPECT_EQ(service::ParseServiceOptions(std::vector<std::string>{"--", "-5"}).words,
              std::vector<std::string>{"-5"});
    // An unknown leading option is a usage error rather than the start of the command.
    EXPECT_THROW(service::ParseServiceOptions(std::vector<std::string>{"-x", "status"}), tools::UsageError);
}

TEST(ServiceCommands, TheLongestNameWinsAndTheRestAreArguments) {
    const std::vector<std::string> words = {"print", "feed", "-3"};
    // FindCommand splits the words into the command and its arguments, which stay a view of the
    // same words.
    const auto match = service::FindCommand(words);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->command->name, "print");
    EXPECT_EQ(std::vector<std::string>(match->arguments.begin(), match->arguments.end()),
              (std::vector<std::string>{"feed", "-3"}));
    // Names match whole words, so "printer" is not "print" with a tail.
    EXPECT_FALSE(service::FindCommand(std::vector<std::string>{"printer"}));
}

// ---------------------------------------------------------------------------
// PW sensor offsets and the LCD contrast: pw-sensor write/read and
// contrast write/read.

INSTANTIATE_TEST_SUITE_P(
    PwSensorAndContrast, ServiceUsage,
    ::testing::Values(
        UsageCase{"PwSensorAlone", {"pw-sensor"}, "\"pw-sensor\" needs write or read"},
        UsageCase{"PwSensorWriteWithoutRows", {"pw-sensor", "write"}, "pw-sensor write needs one or more of right=V"},
        UsageCase{"PwSensorWriteUnknownRow", {"pw-sensor", "write", "middle=3"}, "\"middle=3\" is none of right=V"},
        UsageCase{"PwSensorWriteRowWithoutValue", {"pw-sensor", "write", "right"}, "\"right\" is none of right=V"},
        UsageCase{"PwSensorWriteRowTwice", {"pw-sensor", "write", "top=1", "top=2"}, "top is given twice"},
        UsageCase{"PwSensorReadWithArgument", {"pw-sensor", "read", "now"}, "pw-sensor read takes no arguments"},
        UsageCase{"ContrastWriteWithoutValue", {"contrast", "write"}, "contrast write needs one VALUE"},
        UsageCase{"ContrastWriteWithTwoValues", {"contrast", "write", "-1", "2"}, "contrast write needs one VALUE"},
        UsageCase{"ContrastReadWithArgument", {"contrast", "read", "now"}, "contrast read takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

// The factory EEPROM write of an M700, as the capture shows a packet.
std::string PwWriteFrame(const char* address, const char* value) {
    // The fixed head, then the EEPROM address and the value as two hex digits each. Address "72"
    // is cell 114, as the checks below confirm.
    return std::string("1B 7C 00 07 00 0C 52 42 BD 21 ") + address + " " + value;
}
// The store command frame that follows the writes. The head angular, first dot and top margin
// writes and the fixed cr-motor offset end with it too.
constexpr const char* kPwStoreFrame = "1B 7C 00 05 00 0C 52 50 AF 28";

// Left goes before Top whatever the order on the command line; a negative
// value is a value, not an option.
TEST_F(ServiceTool, PwSensorWriteSendsTheGivenRowsThenStoresAndReadsThemBack) {
    // "top=10" comes first and "left=-8" second on the command line; the negative value is taken
    // as a value.
    const ToolRun run = Service({"--port", "USB001", "pw-sensor", "write", "top=10", "left=-8"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{"The PW sensor adjustment value has been written properly."});
    // Each row goes to two cells: left to 0x72 and 0xD0 (114 and 208), top to 0x71 and 0xCF (113
    // and 207). The store frame follows them.
    const std::vector<std::string> expected = {PwWriteFrame("72", "E0"), PwWriteFrame("D0", "E0"),
                                               PwWriteFrame("71", "3C"), PwWriteFrame("CF", "3C"), kPwStoreFrame};
    const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // After the store, only resets are sent.
    for (std::size_t i = expected.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i], "1B 40") << i;
    const auto eeprom = EepromOf(scratch.Path(), "USB001");
    EXPECT_EQ(eeprom[114], 0xE0);
    EXPECT_EQ(eeprom[208], 0xE0);
    EXPECT_EQ(eeprom[113], 0x3C);
    EXPECT_EQ(eeprom[207], 0x3C);

    // Two more cells set directly, so the read also reports bytes the write did not put there.
    ASSERT_EQ(Vprinter({"poke", "USB001", "112", "0x4C"}).status, 0);
    ASSERT_EQ(Vprinter({"poke", "USB001", "115", "0xFF"}).status, 0);
    const ToolRun read = Service({"--port", "USB001", "pw-sensor", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    // Rows are printed in the order right, left, bottom, top, whatever was written last.
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{"The PW sensor adjustment value has been read properly.",
                                                          "right=19", "left=-8", "bottom=0", "top=10"}));
}

TEST_F(ServiceTool, PwSensorWriteOutOfItsRangeFailsWithTheRangeAndSendsNothing) {
    struct Case { const char* row; const char* text; };
    // Each row has its own limits. 260 is 4 modulo 256, which is inside -10..10, so the check is
    // on the whole number, not on the byte it would become.
    for (const Case c : {Case{"right=20", "A range of input value is -8 to 19."},
                         Case{"bottom=260", "A range of input value is -10 to 10."},
                         Case{"top=ab", "A range of input value is -10 to 10."}}) {
        SCOPED_TRACE(c.row);
        // No capture left from the previous round.
        std::filesystem::remove(CapturePath());
        const ToolRun run = Service({"--port", "USB001", "pw-sensor", "write", c.row});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), std::vector<std::string>{c.text});
        const std::string sent = std::filesystem::exists(CapturePath()) ? ReadFile(CapturePath()) : std::string();
        // The range is checked before any factory frame goes out.
        EXPECT_EQ(sent.find("1B 7C"), std::string::npos) << sent;
    }
}

TEST_F(ServiceTool, ContrastWriteTakesANegativeValueAndReadShowsIt) {
    // "-16" after the command is a value, not an option.
    const ToolRun run = Service({"--port", "USB001", "contrast", "write", "-16"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out),
              std::vector<std::string>{"The liquid crystal contrast standard value has been written properly."});
    // -16 as a two's-complement byte is 0xF0.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[132], 0xF0);

    const ToolRun read = Service({"--port", "USB001", "contrast", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{
                                   "The liquid crystal contrast standard value has been read properly.",
                                   "contrast=-16"}));
}

TEST_F(ServiceTool, ContrastWriteOutsideTheRangeIsRefusedAndWritesNothing) {
    // A known starting value, 5, to prove that no refused value changed the cell.
    ASSERT_EQ(Vprinter({"poke", "USB001", "132", "5"}).status, 0);
    // 17 and -17 lie just outside -16..16. 272 is 16 modulo 256 and still refused, and "x" is no
    // number.
    for (const char* value : {"17", "-17", "272", "x"}) {
        SCOPED_TRACE(value);
        const ToolRun run = Service({"--port", "USB001", "contrast", "write", value});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), std::vector<std::string>{"The range of adjustment value is -16 to 16."});
    }
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[132], 5);
}

TEST_F(ServiceTool, ContrastIsWrittenAndReadWhileThePrinterIsOutOfPaper) {
    // Contrast is EEPROM work only, so the paper state doesn't stop it.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);

    const ToolRun run = Service({"--port", "USB001", "contrast", "write", "16"});
    EXPECT_EQ(run.status, 0) << run.err;
    // 16 is stored as 0x10.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[132], 0x10);

    const ToolRun read = Service({"--port", "USB001", "contrast", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    // back() is the contrast= line, after the success text.
    EXPECT_EQ(Lines(read.out).back(), "contrast=16");
}

}  // namespace
}  // namespace dazeze::test

// ============================================================ head ID
// head-id write ID / head-id read: the same handlers as the panel's Input
// and Read buttons, the ID made capitals as the edit box makes them.

namespace dazeze::test {
namespace {

// Fifteen characters, in the capitals the write stores.
constexpr const char* kHeadId = "1A4C07K3MP7QUC5";
// kHeadId where the printer keeps it: 66..68, 73 (grade), 74..79 (body in
// the order of positions 7, 8, 10, 12, 9, 11), 80 (the "U").
const std::vector<std::pair<int, int>> kHeadIdCells = {{66, 0x1A}, {67, 0x4C}, {68, 0x07}, {73, 2},  {74, 41}, {75, 59},
                                                      {76, 45},   {77, 46},   {78, 43},   {79, 63}, {80, 50}};

// Reads the addresses of kHeadIdCells from an image. Two images then compare by these cells alone,
// and a mismatch shows its address.
std::vector<std::pair<int, int>> HeadIdCellsOf(const std::array<std::uint8_t, 256>& eeprom) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& [address, value] : kHeadIdCells) cells.push_back({address, eeprom[static_cast<std::size_t>(address)]});
    return cells;
}

// head-id takes write with exactly one ID, or read with none.
INSTANTIATE_TEST_SUITE_P(
    HeadId, ServiceUsage,
    ::testing::Values(UsageCase{"HeadIdAlone", {"head-id"}, "\"head-id\" needs write or read"},
                      UsageCase{"HeadIdWriteWithoutId", {"head-id", "write"}, "head-id write needs one ID"},
                      UsageCase{"HeadIdWriteWithTwoIds", {"head-id", "write", kHeadId, "X"},
                                "head-id write needs one ID"},
                      UsageCase{"HeadIdReadWithArgument", {"head-id", "read", "now"},
                                "head-id read takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTool, HeadIdWriteStoresTheIdInCapitalsAndReadShowsIt) {
    // Typed in lower case; the output and the cells must hold kHeadId's capitals.
    const ToolRun run = Service({"--port", "USB002", "head-id", "write", "1a4c07k3mp7quc5"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"The head ID has been written properly.",
                                                         std::string("head-id=") + kHeadId}));
    EXPECT_EQ(run.err, "");
    // Every listed cell holds kHeadId's byte, so the whole ID went in and not just its text.
    EXPECT_EQ(HeadIdCellsOf(EepromOf(scratch.Path(), "USB002")), kHeadIdCells);

    const ToolRun read = Service({"--port", "USB002", "head-id", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{std::string("Head ID = ") + kHeadId,
                                                          std::string("head-id=") + kHeadId}));
}

TEST_F(ServiceTool, HeadIdWriteOfARefusedIdFailsAndWritesNothing) {
    // Taken before the attempts, to show at the end that no refused ID changed a cell.
    const auto before = HeadIdCellsOf(EepromOf(scratch.Path(), "USB001"));
    struct Case { const char* id; const char* text; };
    // Each case changes kHeadId in one way: one character short, a different first pair, or a
    // lower-case x as the 14th character.
    for (Case c : {Case{"1A4C07K3MP7QUC", "The number of digit is wrong."},
                   Case{"844C07K3MP7QUC5", "First and second digit are wrong."},
                   Case{"1A4C07K3MP7QUx5", "14th digit is wrong."}}) {
        SCOPED_TRACE(c.id);
        const ToolRun run = Service({"--port", "USB001", "head-id", "write", c.id});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), std::vector<std::string>{c.text});
        // A refused ID prints no head-id= line.
        EXPECT_EQ(run.out.find("head-id="), std::string::npos) << run.out;
    }
    EXPECT_EQ(HeadIdCellsOf(EepromOf(scratch.Path(), "USB001")), before);
}

// The ID is EEPROM work only: a printer out of paper is still written and read.
TEST_F(ServiceTool, HeadIdWriteAndReadGoOnWhenThePrinterIsOutOfPaper) {
    // Out of paper, yet the head ID commands run to the end.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);

    const ToolRun run = Service({"--port", "USB001", "head-id", "write", kHeadId});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(HeadIdCellsOf(EepromOf(scratch.Path(), "USB001")), kHeadIdCells);

    const ToolRun read = Service({"--port", "USB001", "head-id", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(Lines(read.out).back(), std::string("head-id=") + kHeadId);
}

TEST_F(ServiceTool, HeadIdReadOfStoredBytesThatAreNoIdFails) {
    struct Case { const char* name; std::vector<std::string> change; };
    // The blank board comes first and the loop never restores it, so the second case pokes cell 76
    // of a blank image.
    for (const Case& c : {Case{"blank board", {"blank", "USB001"}},
                          // A body byte without a character: no shortened ID.
                          Case{"body byte 0", {"poke", "USB001", "76", "0"}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Vprinter(c.change).status, 0);

        const ToolRun run = Service({"--port", "USB001", "head-id", "read"});

        EXPECT_EQ(run.status, 1);
        // Both failures give the same two red lines, whatever makes the stored bytes invalid.
        EXPECT_EQ(Lines(run.err),
                  (std::vector<std::string>{"The read head ID is invalid.", "Restart the printer and try again."}));
        EXPECT_EQ(run.out.find("head-id="), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace dazeze::test

// ---------------------------------------------------------------------------
// Head angular, first dot and top margin: write and read one value each.
// ---------------------------------------------------------------------------

namespace dazeze::test {
namespace {

// One refusal per adjustment command. "-1" and "-32" are values, so first-dot gets two of them and
// top-margin's read one too many.
INSTANTIATE_TEST_SUITE_P(
    Adjustments, ServiceUsage,
    ::testing::Values(UsageCase{"HeadAngularAlone", {"head-angular"}, "\"head-angular\" needs write or read"},
                      UsageCase{"HeadAngularWriteWithoutValue", {"head-angular", "write"},
                                "head-angular write needs one VALUE"},
                      UsageCase{"FirstDotWriteWithTwoValues", {"first-dot", "write", "-1", "2"},
                                "first-dot write needs one VALUE"},
                      UsageCase{"TopMarginReadWithArgument", {"top-margin", "read", "-32"},
                                "top-margin read takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

// cell is where the value is stored, and stored its byte there. frames are the capture's first
// lines; written and read are the success texts of the write and the read.
struct AdjustmentCase {
    const char* name;
    const char* command;
    const char* value;  // negative: a value, never an option
    int cell;
    std::uint8_t stored;
    std::vector<std::string> frames;
    const char* written;
    const char* read;
};
void PrintTo(const AdjustmentCase& c, std::ostream* os) { *os << c.name; }

class ServiceAdjustment : public ServiceTool, public ::testing::WithParamInterface<AdjustmentCase> {};

TEST_P(ServiceAdjustment, WritesTheValueWithItsFramesAndReadsItBack) {
    const AdjustmentCase& c = GetParam();

    // The write, then its output, the cell, the frames, and at the end a read of the same value.
    const ToolRun run = Service({"--port", "USB001", c.command, "write", c.value});

    EXPECT_EQ(run.status, 0) << run.err;
    // The success text is followed by "command=value", echoing the value as it was given.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{c.written, std::string(c.command) + "=" + c.value}));
    EXPECT_EQ(run.err, "");
    // The stored byte is the given value in two's complement.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[static_cast<std::size_t>(c.cell)], c.stored);
    const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
    ASSERT_GE(sent.size(), c.frames.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(c.frames.size())),
              c.frames);
    // Only resets after the frames.
    for (std::size_t i = c.frames.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i], "1B 40") << i;

    const ToolRun read = Service({"--port", "USB001", c.command, "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    // The read prints the same key=value line, so the stored byte reads back as the value written.
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{c.read, std::string(c.command) + "=" + c.value}));
}

// -3, -128 and -32 become 0xFD, 0x80 and 0xE0. Where a frame writes the cell, the address comes
// before the value (117 = 0x75, 87 = 0x57). First dot's frame only ends in the value.
INSTANTIATE_TEST_SUITE_P(
    Values, ServiceAdjustment,
    ::testing::Values(
        AdjustmentCase{"HeadAngularMinus3", "head-angular", "-3", 117, 0xFD,
                       {"1B 7C 00 06 00 0C 52 05 FA 82 FD", "1B 7C 00 07 00 0C 52 42 BD 21 75 FD",
                        "1B 7C 00 05 00 0C 52 50 AF 28"},
                       "The head angular adjustment value has been written properly.",
                       "The head angular adjustment value has been read properly."},
        AdjustmentCase{"FirstDotMinus128", "first-dot", "-128", 89, 0x80,
                       {"1B 7C 00 06 00 0C 52 06 F9 03 80", "1B 7C 00 05 00 0C 52 50 AF 28"},
                       "The first dot adjustment value has been written properly.",
                       "The first dot adjustment value has been read properly."},
        AdjustmentCase{"TopMarginMinus32", "top-margin", "-32", 87, 0xE0,
                       {"1B 7C 00 07 00 0C 52 42 BD 21 57 E0", "1B 7C 00 05 00 0C 52 50 AF 28"},
                       "The top margin adjustment value has been written properly.",
                       "The top margin adjustment value has been read properly."}),
    [](const auto& info) { return std::string(info.param.name); });

// A value the panel refuses, the cell it would go to, and the panel's text for it.
struct RefusedValueCase {
    const char* name;
    const char* command;
    const char* value;
    int cell;
    const char* text;
};
void PrintTo(const RefusedValueCase& c, std::ostream* os) { *os << c.name; }

class ServiceRefusedValue : public ServiceTool, public ::testing::WithParamInterface<RefusedValueCase> {};

TEST_P(ServiceRefusedValue, FailsWithThePanelsTextAndSendsNothing) {
    const RefusedValueCase& c = GetParam();
    // The cell's byte before the attempt.
    const auto before = EepromOf(scratch.Path(), "USB001")[static_cast<std::size_t>(c.cell)];

    const ToolRun run = Service({"--port", "USB001", c.command, "write", c.value});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{c.text});
    // No '=' at all on standard output, so neither a key=value line nor anything like it was
    // printed.
    EXPECT_EQ(run.out.find('='), std::string::npos) << run.out;
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001")[static_cast<std::size_t>(c.cell)], before);
    const std::string sent = std::filesystem::exists(CapturePath()) ? ReadFile(CapturePath()) : std::string();
    // No factory frame was sent for a refused value.
    EXPECT_EQ(sent.find("1B 7C"), std::string::npos) << sent;
}

// -3 is accepted above, while 4 and -4 are refused. 200 lies past 127, and "x" is no integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceRefusedValue,
    ::testing::Values(RefusedValueCase{"HeadAngularFour", "head-angular", "4", 117, "Head angular value is wrong."},
                      RefusedValueCase{"HeadAngularMinusFour", "head-angular", "-4", 117,
                                       "Head angular value is wrong."},
                      RefusedValueCase{"FirstDot200", "first-dot", "200", 89, "A range of input value is -128 to 127."},
                      RefusedValueCase{"TopMarginNoInteger", "top-margin", "x", 87,
                                       "A range of input value is -128 to 127."}),
    [](const auto& info) { return std::string(info.param.name); });

// A read of a printer in an error state fails before the EEPROM is touched.
TEST_F(ServiceTool, AdjustmentReadsLeaveAPrinterOutOfPaperAlone) {
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);
    // All three reads stop at the paper state with the same report.
    for (const char* command : {"head-angular", "first-dot", "top-margin"}) {
        SCOPED_TRACE(command);
        const ToolRun run = Service({"--port", "USB001", command, "read"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"Paper out error.",
                                                             "Clear the error and click the [Get Status] button."}));
        // No key=value line for a failed read.
        EXPECT_EQ(run.out.find('='), std::string::npos) << run.out;
    }
}

// ============================================================================
// CR motor heat-protect offset: dazeze-service cr-motor with the ticked parts,
// and the drive values queued with dazeze-vprinter cr-measure.
// ============================================================================

INSTANTIATE_TEST_SUITE_P(
    CrMotor, ServiceUsage,
    ::testing::Values(UsageCase{"CrMotorUnknownPart", {"cr-motor", "main-board", "mainboard"},
                                "cr-motor: unknown part \"mainboard\""},
                      // Options come before the command: after it, a word is a part.
                      UsageCase{"CrMotorYesAfterTheCommand", {"cr-motor", "main-board", "--yes"},
                                "cr-motor: unknown part \"--yes\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs cr-motor with stdin closed off and reads cell 86 and the capture.
class CrMotorTool : public ServiceTool {
protected:
    // The questions must never wait for a terminal the test happens to run
    // in: standard input is empty, as for a script.
    ToolRun ServiceWithoutTerminal(const std::vector<std::string>& arguments) {
        // sh -c gets the tool's path as $0 and the arguments as "$@". exec replaces the shell with
        // the tool, so the status is the tool's own, with stdin from /dev/null.
        std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" </dev/null", DAZEZE_SERVICE_TOOL};
        shell.insert(shell.end(), arguments.begin(), arguments.end());
        return RunTool("/bin/sh", shell, Environment());
    }
    // Cell 86 is where both the measurement and the fixed offset end up.
    std::uint8_t Offset86(const char* port = "USB001") const { return EepromOf(scratch.Path(), port)[86]; }
    // Empty when nothing was sent and no capture file exists.
    std::vector<std::string> Sent() const {
        return std::filesystem::exists(CapturePath()) ? Lines(ReadFile(CapturePath())) : std::vector<std::string>{};
    }
    // 0x5A (90) in cell 86 before each test, so an untouched cell can be told from a written one.
    void SetUp() override { ASSERT_EQ(Vprinter({"poke", "USB001", "86", "0x5A"}).status, 0); }
};

TEST_F(CrMotorTool, QueuedDriveValuesAreMeasuredAndTheirOffsetStored) {
    // Sums 1140 and 2100, the second condition's first value out of range once.
    const ToolRun queued = Vprinter({"cr-measure", "USB001", "378", "380", "382", "871", "697", "700", "703"});
    // 871 is the out-of-range value: the second-condition line below lists only 697 700 703.
    ASSERT_EQ(queued.status, 0) << queued.err;
    // The tool echoes the queue in the order given.
    EXPECT_EQ(queued.out, "USB001: next CR drive measurements: 378 380 382 871 697 700 703\n");

    // --yes comes before the command and answers the confirm box. The parts main-board and
    // cr-guide-shaft select the measured offset.
    const ToolRun run = ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "main-board", "cr-guide-shaft"});

    EXPECT_EQ(run.status, 0) << run.err;
    // The confirm box and its answer, the success text, then key=value lines for both conditions,
    // the dispersion, the offset and the stored value.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  "Confirm: Once you select OK button, the CR motor drive dispersion measurement sequence will be run.",
                  "(OK: --yes)", "A value for the CR motor drive dispersion has successfully registered.",
                  "first-condition=378 380 382", "second-condition=697 700 703", "dispersion=-3", "offset=83",
                  "heat-protect-offset=41"}));
    EXPECT_EQ(run.err, "");
    // 41, the heat-protect-offset line's value, is what cell 86 now holds.
    EXPECT_EQ(Offset86(), 41);
    // The store: both writes of 41 (0x29) at 86 (0x56), then 0x81.
    const std::vector<std::string> sent = Sent();
    const std::vector<std::string> store = {"1B 7C 00 07 00 0C 52 42 BD 21 56 29", "1B 7C 00 07 00 0C 52 4C B3 26 56 29",
                                            "1B 7C 00 05 00 0C 52 81 7E C0"};
    // std::search finds the three store frames as one unbroken run anywhere in the capture.
    EXPECT_NE(std::search(sent.begin(), sent.end(), store.begin(), store.end()), sent.end());
    // This frame appears exactly four times in the run.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "1B 7C 00 09 00 0C 52 C4 3B 62 01 00 08 07"), 4);
    // Every queued value was used.
    EXPECT_EQ(Vprinter({"cr-measure", "USB001"}).out,
              "USB001: no CR drive measurements queued; the printer measures its own\n");
}

TEST_F(CrMotorTool, AFixedOffsetGoesInWithTheStoreCommand) {
    // ps-board with cr-motor selects the fixed offset, with no measurement.
    const ToolRun run = ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "ps-board", "cr-motor"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{"Confirm: Once you select OK button, the offset for CR motor calorific "
                                        "limitation will automatically be registered.",
                                        "(OK: --yes)", "The offset for CR motor calorific limitation has completed.",
                                        "heat-protect-offset=66"}));
    EXPECT_EQ(Offset86(), 66);
    // The store frame is the only packet, and the offset goes in with it.
    EXPECT_EQ(Sent(), std::vector<std::string>{"1B 7C 00 05 00 0C 52 50 AF 28"});
}

TEST_F(CrMotorTool, WithoutTerminalOrYesTheQuestionIsCancelledAndNothingSent) {
    // No --yes and stdin at end of input, so the confirm question is cancelled before anything is
    // sent.
    const ToolRun run = ServiceWithoutTerminal({"--port", "USB001", "cr-motor", "main-board", "cr-guide-shaft"});

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("(Cancel: no terminal and no --yes)"), std::string::npos) << run.out;
    EXPECT_TRUE(Sent().empty());
    // Cell 86 keeps the 0x5A from SetUp.
    EXPECT_EQ(Offset86(), 0x5A);
}

TEST_F(CrMotorTool, TheGuideShaftAloneIsNotNecessary) {
    // The guide shaft alone only prints the notice and succeeds with nothing sent.
    const ToolRun run = ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "cr-guide-shaft"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{"It's not necessary to execute this function in case when "
                                                       "you've not replaced 1.main board, 2.PS board, and 3.CR motor "
                                                       "with new one."});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CrMotorTool, AValueOutOfRangeTwiceFailsWithNothingStored) {
    // Queues two values, both used in the run below.
    ASSERT_EQ(Vprinter({"cr-measure", "USB001", "273", "503"}).status, 0);

    const ToolRun run = ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "cr-motor", "cr-guide-shaft"});

    EXPECT_EQ(run.status, 1);
    // The running notice is the last line; no result or offset follows the failure.
    EXPECT_EQ(Lines(run.out).back(), "Now, CR motor drive dispersion measurement sequence is running.");
    EXPECT_EQ(run.out.find("heat-protect-offset="), std::string::npos) << run.out;
    // Nothing was stored, so 86 still holds 0x5A.
    EXPECT_EQ(Offset86(), 0x5A);
}

TEST_F(CrMotorTool, PassesThatDisagreeFailAlthoughTheOffsetIsStored) {
    // Three values per condition, spread wider than in the passing run above.
    ASSERT_EQ(Vprinter({"cr-measure", "USB001", "370", "381", "375", "690", "700", "695"}).status, 0);

    const ToolRun run = ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "main-board", "cr-guide-shaft"});

    EXPECT_EQ(run.status, 1);
    // The error box's own text, then its --yes answer, on standard output.
    EXPECT_NE(run.out.find("Error!: CRばらつき実行時にエラーが発生しました。再度、実施してください。\n(OK: --yes)\n"),
              std::string::npos)
        << run.out;
    // The failure report goes to standard error and says that the offset was registered all the
    // same.
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "The CR motor drive measurements varied too much.",
                  "The offset has been registered, but run the CR motor drive dispersion measurement again."}));
    // The success text never appears.
    EXPECT_EQ(run.out.find("successfully registered"), std::string::npos) << run.out;
    // 42 is written out and stored despite the failure.
    EXPECT_NE(run.out.find("heat-protect-offset=42\n"), std::string::npos) << run.out;
    EXPECT_EQ(Offset86(), 42);
}

TEST_F(CrMotorTool, CrMeasureShowsSetsAndClearsTheQueue) {
    // An empty queue: the printer makes its own measurements.
    EXPECT_EQ(Vprinter({"cr-measure", "USB002"}).out,
              "USB002: no CR drive measurements queued; the printer measures its own\n");
    // "0x112" is read as hex, 274; 65535 and 0 are the bounds of the range.
    ASSERT_EQ(Vprinter({"cr-measure", "USB002", "0x112", "65535", "0"}).status, 0);
    // The queue is kept in the state file as a single line.
    EXPECT_NE(ReadFile(StateFile("USB002")).find("\ncr-measure 274 65535 0\n"), std::string::npos);
    EXPECT_NE(Vprinter({"status", "USB002"}).out.find("CR drive measurements queued: 274 65535 0\n"), std::string::npos);
    // A new list replaces the old one.
    EXPECT_EQ(Vprinter({"cr-measure", "USB002", "500"}).out, "USB002: next CR drive measurements: 500\n");

    // 65536 and -1 fall outside 0..65535, and "clear" after a number is taken as a value and
    // refused.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"cr-measure", "USB002", "65536"},
                                                std::vector<std::string>{"cr-measure", "USB002", "-1"},
                                                std::vector<std::string>{"cr-measure", "USB002", "500", "clear"}}) {
        const ToolRun refused = Vprinter(bad);
        // Refused like a usage mistake, with status 2.
        EXPECT_EQ(refused.status, 2) << bad.back();
        EXPECT_NE(refused.err.find("is not a number from 0 to 65535"), std::string::npos) << refused.err;
    }
    // A port the virtual printer doesn't have is refused as well.
    EXPECT_EQ(Vprinter({"cr-measure", "USB009"}).status, 2);
    // None of the refused commands changed the queue of 500 set before them.
    EXPECT_EQ(Vprinter({"cr-measure", "USB002"}).out, "USB002: next CR drive measurements: 500\n");

    // clear empties the queue and removes its line from the state file.
    EXPECT_EQ(Vprinter({"cr-measure", "USB002", "clear"}).out,
              "USB002: no CR drive measurements queued; the printer measures its own\n");
    EXPECT_EQ(ReadFile(StateFile("USB002")).find("cr-measure"), std::string::npos);
    // The help gives the syntax: a port, then values or clear.
    EXPECT_NE(Vprinter({"--help"}).out.find("cr-measure PORT [M... | clear]"), std::string::npos);
}

// The measurement writes its offset with factory commands and sends no store
// command; the printer shows the cell as unsaved until one comes.
TEST_F(CrMotorTool, StatusShowsTheCellsNoStoreCommandFollowed) {
    // A measured offset is written to cell 86 by factory command, with no store command following.
    ASSERT_EQ(ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "main-board", "cr-guide-shaft"}).status,
              0);
    EXPECT_NE(Vprinter({"status", "USB001"}).out.find("unsaved (written by factory command, no store command since): 86\n"),
              std::string::npos);
    // The main-board part alone succeeds, and afterwards no cell is listed as unsaved.
    ASSERT_EQ(ServiceWithoutTerminal({"--port", "USB001", "--yes", "cr-motor", "main-board"}).status, 0);
    EXPECT_EQ(Vprinter({"status", "USB001"}).out.find("unsaved"), std::string::npos);
}

}  // namespace
}  // namespace dazeze::test

// ============================================================================
// Bi-D adjustment: bid write and bid read
// ============================================================================

namespace dazeze::test {
namespace {

// bid needs write or read. A write takes ITEM=VALUE pairs with an optional --set, and a read takes
// only --set.
INSTANTIATE_TEST_SUITE_P(
    BidCases, ServiceUsage,
    ::testing::Values(UsageCase{"BidAlone", {"bid"}, "\"bid\" needs write or read"},
                      UsageCase{"BidWriteWithoutItems", {"bid", "write"}, "bid write needs at least one ITEM=VALUE"},
                      UsageCase{"BidWriteSetOnly", {"bid", "write", "--set", "pg"}, "needs at least one ITEM=VALUE"},
                      UsageCase{"BidWriteUnknownItem", {"bid", "write", "vsd4-black=1"}, "unknown item \"vsd4-black\""},
                      // A negative number is a value, never an option: alone it is no ITEM=VALUE.
                      UsageCase{"BidWriteValueAlone", {"bid", "write", "-5"}, "\"-5\" is no ITEM=VALUE"},
                      UsageCase{"BidWriteItemTwice", {"bid", "write", "vsd1-black=1", "vsd1-black=2"},
                                "vsd1-black given twice"},
                      UsageCase{"BidWriteUnknownSet", {"bid", "write", "--set", "photo", "vsd1-black=1"},
                                "--set is typ or pg, not \"photo\""},
                      UsageCase{"BidWriteSetWithoutValue", {"bid", "write", "vsd1-black=1", "--set"},
                                "--set needs a value"},
                      // The PG- set keeps no ECO values: naming one is a mistake, not a no-op.
                      UsageCase{"BidWriteEcoInPg", {"bid", "write", "--set", "pg", "vsd1-black=1", "eco-color=2"},
                                "the PG- set has no eco-color value"},
                      UsageCase{"BidReadWithItem", {"bid", "read", "vsd1-black"}, "bid read takes only --set typ|pg"},
                      UsageCase{"BidReadUnknownSet", {"bid", "read", "--set", "x"}, "--set is typ or pg, not \"x\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The values go out in the factory Bi-D frame of the printer's model, in
// item order whatever the order on the command line; the printer stores them.
TEST_F(ServiceTool, BidWriteSendsTheFramesAndTheReadShowsTheValues) {
    // USB003's model puts 0E in the frames. eco-color is given first but written second.
    const ToolRun run = Service({"--port", "USB003", "bid", "write", "eco-color=35", "vsd1-black=-5"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"The Bi-D adjustment value has been written properly.",
                                                         "vsd1-black=-5", "eco-color=35"}));
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
    ASSERT_GE(sent.size(), 2u);
    // -5 is 0xFB. This frame comes first because vsd1-black precedes eco-color in item order.
    EXPECT_EQ(sent[0], "1B 7C 00 09 00 0E 52 00 FF 00 01 01 FB FF");
    // 35 is 0x23.
    EXPECT_EQ(sent[1], "1B 7C 00 09 00 0E 52 00 FF 00 00 02 23 00");
    const auto eeprom = EepromOf(scratch.Path(), "USB003");
    // vsd1-black is stored at 52 and eco-color at 51.
    EXPECT_EQ(eeprom[52], 0xFB);
    EXPECT_EQ(eeprom[51], 35);

    const ToolRun read = Service({"--port", "USB003", "bid", "read"});
    EXPECT_EQ(read.status, 0) << read.err;
    const std::vector<std::string> lines = Lines(read.out);
    // The read of the default set gives the heading and eight item lines, vsd1-black first and
    // eco-color last.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "The Bi-D adjustment value has been read properly.");
    EXPECT_EQ(lines[1], "vsd1-black=-5");
    EXPECT_EQ(lines[8], "eco-color=35");
}

TEST_F(ServiceTool, BidReadOfPgShowsTheSixVsdValues) {
    // Cell n gets n - 200, so 212 holds 12 up to 217 holding 17, and each value shows which cell
    // it came from.
    for (const char* cell : {"212", "213", "214", "215", "216", "217"}) {
        ASSERT_EQ(Vprinter({"poke", "USB001", cell, std::to_string(std::stoi(cell) - 200)}).status, 0);
    }
    // 236 read as a signed byte is 236 - 256 = -20.
    ASSERT_EQ(Vprinter({"poke", "USB001", "217", "236"}).status, 0);  // -20

    const ToolRun run = Service({"--port", "USB001", "bid", "read", "--set", "pg"});

    EXPECT_EQ(run.status, 0) << run.err;
    // Cells 212 to 217 come out in order as vsd1-black, vsd1-color, vsd2-black, vsd2-color,
    // vsd3-black and vsd3-color.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"The Bi-D adjustment value has been read properly.",
                                                         "vsd1-black=12", "vsd1-color=13", "vsd2-black=14",
                                                         "vsd2-color=15", "vsd3-black=16", "vsd3-color=-20"}));
}

// Each value is checked just before its own frame: the one before the bad
// value is written, the one after is not, and no value is reported written.
TEST_F(ServiceTool, BidWriteStopsAtABadValue) {
    // The whole image before, so unchanged cells can be compared.
    const auto before = EepromOf(scratch.Path(), "USB001");

    // vsd1-black, vsd2-color and vsd3-black in item order, with the bad value in the middle.
    const ToolRun run =
        Service({"--port", "USB001", "bid", "write", "--set", "pg", "vsd1-black=10", "vsd2-color=abc", "vsd3-black=1"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{"VSD2 Color value is wrong."});
    EXPECT_EQ(run.out.find("vsd1-black="), std::string::npos) << run.out;
    const auto after = EepromOf(scratch.Path(), "USB001");
    // Cell 212, vsd1-black's in the read above, got its 10 before the bad value stopped the run.
    EXPECT_EQ(after[212], 10);
    // 215 is vsd2-color and 216 vsd3-black, both as before.
    EXPECT_EQ(after[215], before[215]);
    EXPECT_EQ(after[216], before[216]);
}

TEST_F(ServiceTool, BidPrintOfPgWithOnlyEcoSendsTheMediaTableAndAsksForAnItem) {
    // Only ECO items with the PG- set, so nothing is left to print.
    const ToolRun run = Service({"--port", "USB001", "print", "bid", "--set", "pg", "--items", "eco-black,eco-color"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{"Please select item."});
    const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
    // Just the one packet before the tool asks for an item.
    ASSERT_EQ(sent.size(), 1u);
    // RemoteEnter and "SN" (19 bytes), table 3 (76 bytes ending in 01), its
    // sum (2) and RemoteExit (4).
    std::istringstream packet(sent[0]);
    std::vector<std::string> bytes;
    for (std::string byte; packet >> byte;) bytes.push_back(byte);
    // 19 + 76 + 2 + 4 = 101 bytes.
    ASSERT_EQ(bytes.size(), 101u);
    // Bytes 15 to 18 close the 19-byte opening.
    EXPECT_EQ(std::vector<std::string>(bytes.begin() + 15, bytes.begin() + 19),
              (std::vector<std::string>{"50", "00", "00", "0C"}));
    // Index 19 + 75 is the table's last byte.
    EXPECT_EQ(bytes[19 + 75], "01");
    // The last four bytes.
    EXPECT_EQ(std::vector<std::string>(bytes.end() - 4, bytes.end()),
              (std::vector<std::string>{"1B", "00", "00", "00"}));
}

// ---------------------------------------------------------------------------
// The check pattern tab's print buttons and the APG check.
// ---------------------------------------------------------------------------

struct CheckPrintToolCase {
    const char* job;
    const char* completion;
};
void PrintTo(const CheckPrintToolCase& c, std::ostream* os) { *os << c.job; }

class ServiceCheckPrint : public ServiceTool, public ::testing::WithParamInterface<CheckPrintToolCase> {};

// The print button sends what the job tool sends for the sheet, then waits
// for the page with the reset command only, and says it is done.
TEST_P(ServiceCheckPrint, SendsTheSheetAndSaysItIsDone) {
    const CheckPrintToolCase& c = GetParam();
    // The job tool's packets for the same sheet are the reference.
    const ToolRun job = RunTool(DAZEZE_JOB_TOOL, {"--packets", c.job}, {"DAZEZE_VPRINTER_DIR=" + scratch.Path().string()});
    ASSERT_EQ(job.status, 0) << job.err;
    const std::vector<std::string> jobPackets = Lines(job.out);
    ASSERT_FALSE(jobPackets.empty());

    const ToolRun run = Service({"--port", "USB001", "print", c.job});

    EXPECT_EQ(run.status, 0) << run.err;
    // Each sheet has its own completion text.
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{c.completion});
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> sent = Lines(ReadFile(CapturePath()));
    ASSERT_GE(sent.size(), jobPackets.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(jobPackets.size())),
              jobPackets);
    // After the sheet, only resets until the page is done.
    for (std::size_t i = jobPackets.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i], "1B 40") << i;
}

// gtest names may hold only letters, digits and underscores, so the generator drops the hyphens:
// "a4-photo" becomes "a4photo".
INSTANTIATE_TEST_SUITE_P(
    TheTabsButtons, ServiceCheckPrint,
    ::testing::Values(CheckPrintToolCase{"inspection", "The A4 normal paper print has been completed."},
                      CheckPrintToolCase{"a4", "The A4 photo quality ink jet paper print has been completed."},
                      CheckPrintToolCase{"a4-photo",
                                         "The A4 photo paper/glossy photo paper print has been completed."},
                      CheckPrintToolCase{"cdr", "The CD-R print has been completed."},
                      CheckPrintToolCase{"nozzle-check", "The nozzle check pattern print has been completed."}),
    [](const auto& info) {
        std::string name = info.param.job;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// The boxes only inform: they are printed and the head moves on, one
// position after the other, the last to PG-.
TEST_F(ServiceTool, ApgCheckAnnouncesEachPositionAndMovesTheHeadThere) {
    // USB003, so the frames carry the 0E code.
    const ToolRun run = Service({"--port", "USB003", "apg-check"});

    EXPECT_EQ(run.status, 0) << run.err;
    // Each box is printed and answered without waiting, then the head moves, from PG++ down to
    // PG-.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"confirm: Move to PG++ (4.2mm)", "confirm: Move to PG+ (2.35mm)",
                                                         "confirm: Move to PG Typical (1.7mm)",
                                                         "confirm: Move to PG- (1.2mm)", "APG check has completed."}));
    EXPECT_EQ(run.err, "");
    // The M720's frames, each sent with 30 bytes: nothing came before them
    // in the frame buffer, so the 19 behind each frame are zero.
    std::string zeros;
    // 19 zero bytes after each 11-byte frame make its 30.
    for (int i = 0; i < 19; ++i) zeros += " 00";
    EXPECT_EQ(Lines(ReadFile(CapturePath())), (std::vector<std::string>{"1B 7C 00 06 00 0E 52 D5 2A EA 04" + zeros,
                                                                      "1B 7C 00 06 00 0E 52 D5 2A EA 03" + zeros,
                                                                      "1B 7C 00 06 00 0E 52 D5 2A EA 02" + zeros,
                                                                      "1B 7C 00 06 00 0E 52 D5 2A EA 01" + zeros}));
}

TEST_F(ServiceTool, ApgCheckLeavesAPrinterOutOfPaperAlone) {
    // Out of paper before the APG check.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);

    const ToolRun run = Service({"--port", "USB001", "apg-check"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"Paper out error.",
                                                         "Clear the error and click the [Get Status] button."}));
    // No position was announced, since the run failed first.
    EXPECT_EQ(run.out.find("Move to"), std::string::npos) << run.out;
    const std::string sent = std::filesystem::exists(CapturePath()) ? ReadFile(CapturePath()) : std::string();
    // No factory frame was sent, so the head never moved.
    EXPECT_EQ(sent.find("1B 7C"), std::string::npos) << sent;
}

TEST_F(ServiceTool, ApgCheckTakesNoArguments) {
    // The canaries show that a refused apg-check opened no port.
    PlantCanaries();
    const ToolRun run = Service({"apg-check", "twice"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("apg-check takes no arguments"), std::string::npos) << run.err;
    EXPECT_TRUE(CanariesUntouched());
}

// ============================================================ eeprom-dump
// Save all EEPROM data from the command line: FILE is the save dialog's
// choice; an existing FILE is the overwrite question, answered by --yes (or
// at a terminal); with nobody to answer the command stops and leaves it.

INSTANTIATE_TEST_SUITE_P(
    EepromDump, ServiceUsage,
    ::testing::Values(UsageCase{"EepromDumpWithoutFile", {"eeprom-dump"}, "eeprom-dump needs one FILE"},
                      UsageCase{"EepromDumpWithTwoFiles", {"eeprom-dump", "a.eep", "b.eep"},
                                "eeprom-dump needs one FILE"},
                      UsageCase{"EepromDumpWithEmptyFile", {"eeprom-dump", ""}, "eeprom-dump needs one FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

class EepromDumpTool : public ServiceTool {
protected:
    // Inside a subfolder that SetUp creates. One test turns this path into a plain file, so a path
    // inside it can't be created.
    std::filesystem::path Dump() const { return scratch.Path() / "dumps" / "printer.eep"; }
    void SetUp() override { std::filesystem::create_directories(Dump().parent_path()); }
    // The file holds, for every cell i of the printer's EEPROM, its high and
    // low nibble and the filler character in bytes 4i+1 to 4i+3, each byte k
    // moved on by 7k + 3.
    void ExpectTheEepromOf(const char* port, const std::string& file) {
        // Four bytes per cell, 256 cells.
        ASSERT_EQ(file.size(), 1024u);
        const auto eeprom = EepromOf(scratch.Path(), port);
        const std::string filler = "FBJGX MDSXT TKVE";
        // The subtraction runs in int, and the cast to uint8 takes it modulo 256, undoing a shift
        // that wrapped round.
        auto unshifted = [&file](std::size_t k) { return static_cast<std::uint8_t>(file[k] - (7 * k + 3)); };
        // Byte 4i is never checked; the next test shows it changes from run to run.
        for (std::size_t i = 0; i < 256; ++i) {
            EXPECT_EQ(unshifted(4 * i + 1), eeprom[i] >> 4) << "address " << i;
            EXPECT_EQ(unshifted(4 * i + 2), (eeprom[i] << 4) & 0xFF) << "address " << i;
            EXPECT_EQ(unshifted(4 * i + 3), filler[i % 16]) << "address " << i;
        }
    }
};

TEST_F(EepromDumpTool, SavesTheScrambledEepromToFile) {
    // 0xAB in cell 0: high nibble 0x0A, low nibble shifted up to 0xB0.
    ASSERT_EQ(Vprinter({"poke", "USB002", "0", "0xAB"}).status, 0);

    const ToolRun run = Service({"--port", "USB002", "eeprom-dump", Dump().string()});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{"Save all EEPROM data function has completed.", "file=" + Dump().string()}));
    EXPECT_EQ(run.err, "");
    const std::string file = ReadFile(Dump());
    ExpectTheEepromOf("USB002", file);
    // k = 1 gives 0x0A + (7 + 3) = 0x14, and k = 2 gives 0xB0 + (14 + 3) = 0xC1.
    EXPECT_EQ(static_cast<std::uint8_t>(file[1]), 0x14);
    EXPECT_EQ(static_cast<std::uint8_t>(file[2]), 0xC1);
}

TEST_F(EepromDumpTool, TwoRunsDifferOnlyInTheRandomBytes) {
    // The first run finds no file, so no question is asked.
    ASSERT_EQ(Service({"--port", "USB001", "eeprom-dump", Dump().string()}).status, 0);
    const std::string first = ReadFile(Dump());
    // The second run finds the file, and --yes answers the overwrite question.
    ASSERT_EQ(Service({"--yes", "--port", "USB001", "eeprom-dump", Dump().string()}).status, 0);
    const std::string second = ReadFile(Dump());

    ASSERT_EQ(first.size(), 1024u);
    ASSERT_EQ(second.size(), 1024u);
    // The runs must differ, and the loop shows they differ only in bytes whose index is a multiple
    // of 4.
    EXPECT_NE(first, second);
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (k % 4 != 0) {
            EXPECT_EQ(first[k], second[k]) << "byte " << k;
        }
    }
}

TEST_F(EepromDumpTool, GoesOnWhileThePrinterIsOutOfPaper) {
    // Out of paper, yet the dump is written in full.
    ASSERT_EQ(Vprinter({"status", "USB001", "0", "6"}).status, 0);

    const ToolRun run = Service({"--port", "USB001", "eeprom-dump", Dump().string()});

    EXPECT_EQ(run.status, 0) << run.err;
    ExpectTheEepromOf("USB001", ReadFile(Dump()));
}

TEST_F(EepromDumpTool, AnExistingFileIsReplacedWithYes) {
    // An older file at the chosen path.
    std::ofstream(Dump()) << "older dump";

    const ToolRun run = Service({"--yes", "--port", "USB001", "eeprom-dump", Dump().string()});

    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Five lines, of which the first four are checked.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0], "Confirm: " + Dump().string() + " already exists.");
    EXPECT_EQ(lines[1], "Do you want to replace it?");
    // The answer --yes gave.
    EXPECT_EQ(lines[2], "(OK: --yes)");
    EXPECT_EQ(lines[3], "Save all EEPROM data function has completed.");
    ExpectTheEepromOf("USB001", ReadFile(Dump()));
}

TEST_F(EepromDumpTool, AnExistingFileWithNobodyToAnswerStopsAndIsKept) {
    std::ofstream(Dump()) << "older dump";

    const ToolRun run = Service({"--port", "USB001", "eeprom-dump", Dump().string()});

    EXPECT_EQ(run.status, 1);
    // The overwrite question is cancelled. The save dialog then comes back for another file, and
    // with nobody to answer, the command is stopped.
    EXPECT_NE(run.out.find("(Cancel: no terminal and no --yes)"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("stopped: \"Save all EEPROM data\" came back for another file"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("has completed"), std::string::npos) << run.out;
    // The older file is kept byte for byte.
    EXPECT_EQ(ReadFile(Dump()), "older dump");
}

// The box names the reason; --yes then cancels the dialog that comes back
// and agrees to abort, so the command ends, failed, with the file untouched.
TEST_F(EepromDumpTool, AFileThatCannotBeWrittenIsReportedNeverCompleted) {
    // Dump() made a plain file, so a path inside it has no folder to go in.
    std::ofstream(Dump()) << "not a folder";
    const std::string inside = (Dump() / "printer.eep").string();

    const ToolRun run = Service({"--yes", "--port", "USB001", "eeprom-dump", inside});

    EXPECT_EQ(run.status, 1);
    // The error box names the path and why it fails.
    EXPECT_NE(run.out.find("Error: Cannot create file.\n" + inside + ": the folder does not exist\n"),
              std::string::npos)
        << run.out;
    // The run ends on the abort text, with no completion and no file= line.
    EXPECT_EQ(Lines(run.out).back(), "This function was aborted.");
    EXPECT_EQ(run.out.find("has completed"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("file="), std::string::npos) << run.out;
    // The plain file is left as it was.
    EXPECT_EQ(ReadFile(Dump()), "not a folder");
}

}  // namespace
}  // namespace dazeze::test

// ============================================================================
// Waste ink pad counter and EEPROM data copy: waste read and waste reset,
// eeprom-copy backup and eeprom-copy restore, with the backup file in a
// scratch $XDG_DATA_HOME.
// ============================================================================

namespace dazeze::test {
namespace {

// waste needs read or reset, and eeprom-copy needs backup or restore. None of them takes further
// words.
INSTANTIATE_TEST_SUITE_P(
    WasteAndEepromCopy, ServiceUsage,
    ::testing::Values(UsageCase{"WasteAlone", {"waste"}, "\"waste\" needs read or reset"},
                      UsageCase{"WasteReadWithArgument", {"waste", "read", "now"}, "waste read takes no arguments"},
                      UsageCase{"WasteResetWithArgument", {"waste", "reset", "all"}, "waste reset takes no arguments"},
                      UsageCase{"EepromCopyAlone", {"eeprom-copy"}, "\"eeprom-copy\" needs backup or restore"},
                      // The file is not the technician's to choose: it has its one place.
                      UsageCase{"EepromCopyBackupToAFile", {"eeprom-copy", "backup", "old.eep"},
                                "eeprom-copy backup takes no arguments"},
                      UsageCase{"EepromCopyRestoreFromAFile", {"eeprom-copy", "restore", "old.eep"},
                                "eeprom-copy restore takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

class WasteAndCopyTool : public ServiceTool {
protected:
    // Standard input is empty, as for a script: a question is never left
    // waiting for a terminal the test happens to run in.
    ToolRun Run(const std::vector<std::string>& arguments, const std::filesystem::path& dataHome) {
        // The same shell wrapper as in CrMotorTool: exec keeps the tool's status, and stdin comes
        // from /dev/null.
        std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" </dev/null", DAZEZE_SERVICE_TOOL};
        shell.insert(shell.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = Environment();
        // XDG_DATA_HOME decides where the backup folder goes, as BackupFile spells out.
        environment.push_back("XDG_DATA_HOME=" + dataHome.string());
        return RunTool("/bin/sh", shell, environment);
    }
    // The default data home sits inside the scratch folder.
    ToolRun Run(const std::vector<std::string>& arguments) { return Run(arguments, DataHome()); }
    std::filesystem::path DataHome() const { return scratch.Path() / "data"; }
    std::filesystem::path BackupFile() const {
        // The backup's fixed place under the data home.
        return DataHome() / "dazeze" / "DEVOVA_ZARIR_O700Z710E720" / "bkupdata.eep";
    }
    // A fatal ASSERT here returns only from Poke, but still marks the test failed.
    void Poke(const char* port, int address, int value) {
        ASSERT_EQ(Vprinter({"poke", port, std::to_string(address), std::to_string(value)}).status, 0);
    }
};

TEST_F(WasteAndCopyTool, WasteReadPrintsTheCounterItsRateAndThePadsMaximum) {
    // Cells 12 and 13, low byte first: 0x04D2 = 1234.
    Poke("USB001", 12, 0xD2);  // 1234
    Poke("USB001", 13, 0x04);
    Poke("USB001", 43, 51);    // 46750
    Poke("USB001", 62, 0);
    Poke("USB001", 63, 0);

    const ToolRun run = Run({"--port", "USB001", "waste", "read"});

    EXPECT_EQ(run.status, 0) << run.err;
    // 1234 / 46750 is about 2.6%, shown as 3. The key=value lines repeat the three figures for
    // scripts.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"Waste ink pad counter value = 1234",
                                                         "Waste ink pad usage rate: 3%", "waste-max=46750",
                                                         "waste-counter=1234", "waste-rate=3"}));
    EXPECT_EQ(run.err, "");
}

TEST_F(WasteAndCopyTool, WasteResetZeroesTheFiveCellsWhileThePrinterIsOutOfPaper) {
    // 0x33 in each of the five counter cells, then out of paper.
    for (int cell : {12, 13, 43, 62, 63}) Poke("USB002", cell, 0x33);
    ASSERT_EQ(Vprinter({"status", "USB002", "0", "6"}).status, 0);

    const ToolRun run = Run({"--port", "USB002", "waste", "reset"});

    EXPECT_EQ(run.status, 0) << run.err;
    // The reset succeeds despite the paper state and reports the counter as 0.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"The waste ink pad counter has been initialized properly.",
                                                         "waste-counter=0"}));
    const auto eeprom = EepromOf(scratch.Path(), "USB002");
    // All five cells are zero.
    for (int cell : {12, 13, 43, 62, 63}) EXPECT_EQ(eeprom[static_cast<std::size_t>(cell)], 0) << cell;
}

// A main board exchange on the M720: backup, a blank board, restore.
TEST_F(WasteAndCopyTool, BackupAndRestoreCarryTheBytesToANewBoardAndTheFileGoes) {
    // Marked cells 12, 13, 58, 59, 81 and 136, to follow through backup and restore.
    Poke("USB003", 12, 0x39);
    Poke("USB003", 13, 0x30);
    Poke("USB003", 58, 0x11);
    Poke("USB003", 59, 0x22);
    Poke("USB003", 81, 0x33);
    Poke("USB003", 136, 0x44);
    const auto old = EepromOf(scratch.Path(), "USB003");

    const ToolRun backup = Run({"--port", "USB003", "eeprom-copy", "backup"});

    EXPECT_EQ(backup.status, 0) << backup.err;
    // The backup names its file twice, once to read and once as backup-file= for scripts.
    EXPECT_EQ(Lines(backup.out), (std::vector<std::string>{"The specific EEPROM data has been read properly.",
                                                            "Replace the defective main board with new one.",
                                                            "Backup file: " + BackupFile().string(),
                                                            "backup-file=" + BackupFile().string()}));
    const std::string file = ReadFile(BackupFile());
    // 63 bytes. file[0] is cell 12 and file[21] is cell 58.
    ASSERT_EQ(file.size(), 63u);
    EXPECT_EQ(static_cast<std::uint8_t>(file[0]), 0x39);
    EXPECT_EQ(static_cast<std::uint8_t>(file[21]), 0x11);  // 58, the 22nd byte

    // The blank board stands for the new main board.
    ASSERT_EQ(Vprinter({"blank", "USB003"}).status, 0);
    const ToolRun restore = Run({"--port", "USB003", "eeprom-copy", "restore"});

    EXPECT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(Lines(restore.out), (std::vector<std::string>{
                                      "The specific EEPROM data has been written properly.",
                                      "Perform A4 normal paper print, A4 photo quality ink jet paper print and A4 "
                                      "photo paper/glossy photo paper print."}));
    const auto eeprom = EepromOf(scratch.Path(), "USB003");
    // The backed-up cells come back. 117 was never poked, so it compares the old board's own
    // value.
    for (int cell : {12, 13, 58, 59, 81, 117}) {
        EXPECT_EQ(eeprom[static_cast<std::size_t>(cell)], old[static_cast<std::size_t>(cell)]) << cell;
    }
    // 136 was poked but is not among the restored cells, and reads 0 after the restore.
    EXPECT_EQ(eeprom[136], 0);
    EXPECT_EQ(eeprom[174], 2);  // the M720 US market
    // A restore uses up the backup file.
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));

    // A second restore finds no file and fails with the reason.
    const ToolRun again = Run({"--port", "USB003", "eeprom-copy", "restore"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(Lines(again.err), (std::vector<std::string>{"Cannot read data from file.",
                                                           BackupFile().string() +
                                                               ": does not exist (no backup since the last restore)"}));
}

TEST_F(WasteAndCopyTool, ARestoreOntoAnotherModelWantsYes) {
    // The backup is taken from USB001's model.
    ASSERT_EQ(Run({"--port", "USB001", "eeprom-copy", "backup"}).status, 0);
    const std::string file = ReadFile(BackupFile());
    const auto before = EepromOf(scratch.Path(), "USB003");

    // Restoring onto USB003's model asks first. Run's stdin is /dev/null and there's no --yes, so
    // the question is cancelled.
    const ToolRun refused = Run({"--port", "USB003", "eeprom-copy", "restore"});

    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(Lines(refused.out),
              (std::vector<std::string>{"Confirm: The backup data was read from a Dededu Zuduz M700, but Dededu Zuduz "
                                        "M720 is chosen for this printer.",
                                        "Do you write the backup data to this printer?",
                                        "(Cancel: no terminal and no --yes)", "The EEPROM data restore was cancelled."}));
    // Nothing was written, and the backup file is kept for another try.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB003"), before);
    EXPECT_EQ(ReadFile(BackupFile()), file);

    // With --yes the backup is written and the file removed.
    const ToolRun approved = Run({"--port", "USB003", "--yes", "eeprom-copy", "restore"});
    EXPECT_EQ(approved.status, 0) << approved.err;
    // file[0] is cell 12, as in the backup test.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB003")[12], static_cast<std::uint8_t>(file[0]));
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

TEST_F(WasteAndCopyTool, ABackupThatCannotBeWrittenFailsAndSaysWhat) {
    // A plain file to be used as the data home.
    std::ofstream(scratch.Path() / "not-a-folder") << "x";

    // The backup folder can't be made under a plain file.
    const ToolRun run = Run({"--port", "USB001", "eeprom-copy", "backup"}, scratch.Path() / "not-a-folder");

    EXPECT_EQ(run.status, 1);
    const std::filesystem::path file =
        scratch.Path() / "not-a-folder" / "dazeze" / "DEVOVA_ZARIR_O700Z710E720" / "bkupdata.eep";
    // The error names the full backup path and the system's reason.
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"Cannot create file.",
                                                         file.string() + ": cannot create the folder (Not a directory)"}));
    EXPECT_EQ(run.out.find("backup-file="), std::string::npos) << run.out;
}

TEST_F(WasteAndCopyTool, ARestoreOfAShortFileWritesNothing) {
    std::filesystem::create_directories(BackupFile().parent_path());
    // 62 bytes, one short of a backup.
    std::ofstream(BackupFile(), std::ios::binary) << std::string(62, '\x01');
    const auto before = EepromOf(scratch.Path(), "USB001");

    const ToolRun run = Run({"--port", "USB001", "eeprom-copy", "restore"});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"Cannot read data from file.",
                                                         BackupFile().string() + ": holds 62 bytes, a backup holds 63"}));
    // Nothing is written from a short file.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001"), before);
    // The short file is left in place.
    EXPECT_EQ(std::filesystem::file_size(BackupFile()), 62u);
}

// ============================================================================
// Refurbishment for DOA: dazeze-service refurbish. The boxes wait for the
// technician at a terminal (or are answered by --yes); the printer is
// switched off with dazeze-vprinter power while the tool waits at the box
// that asks for it.
// ============================================================================

INSTANTIATE_TEST_SUITE_P(
    Refurbish, ServiceUsage,
    ::testing::Values(UsageCase{"RefurbishTakesNoArguments", {"refurbish", "now"}, "refurbish takes no arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

class RefurbishTool : public ServiceTool {
protected:
    std::vector<std::string> Sent() const {
        return std::filesystem::exists(CapturePath()) ? Lines(ReadFile(CapturePath())) : std::vector<std::string>{};
    }
    // The whole unit, power state included, read straight from the state file.
    vprinter::PrinterUnit UnitOf(const char* port) const { return vprinter::ReadStateFile(StateFile(port)).unit; }
    void SetUp() override {
        // The waste ink pad counter, which the delivery setting leaves alone.
        ASSERT_EQ(Vprinter({"poke", "USB001", "12", "0x34"}).status, 0);
        // 0x1234 in cells 12 and 13, which the checks after each run look for.
        ASSERT_EQ(Vprinter({"poke", "USB001", "13", "0x12"}).status, 0);
    }
};

TEST_F(RefurbishTool, AtATerminalWaitsForEachActionAndEndsOnceThePrinterIsSwitchedOff) {
    // TerminalSession runs the tool at a terminal, so every box waits for Enter.
    TerminalSession terminal(DAZEZE_SERVICE_TOOL, {"--port", "USB001", "refurbish"}, Environment());
    for (const char* action : {"Pull out the ink cartrige and continue!", "Put on the Shipment Liquid jig and continue!",
                               "Pull out the Shipment Liquid jig and continue!"}) {
        // Each box's text and "Press Enter when done. " must appear before Enter is typed.
        ASSERT_TRUE(terminal.ReadUntil(std::string("Information: ") + action + "\nPress Enter when done. ")) << action;
        // Type("") sends just the Enter.
        terminal.Type("");
    }
    ASSERT_TRUE(terminal.ReadUntil("Information: Trun off the printer. Don't disconnect AC cable.\n"
                                   "Press Enter when done. "));
    // The technician switches the printer off, then presses Enter.
    const ToolRun switched = Vprinter({"power", "USB001", "off"});
    // The printer is switched off while the tool waits at that box.
    ASSERT_EQ(switched.status, 0) << switched.err;
    terminal.Type("");
    // Finish waits for the tool to end and collects its status and output.
    const ToolRun run = terminal.Finish();

    EXPECT_EQ(run.status, 0) << run.err;
    // The last box informs only; the memo was cleared before it.
    EXPECT_TRUE(run.out.ends_with("Press Enter when done. Information: Disconnect AC cable.\n")) << run.out;
    EXPECT_EQ(run.err, "");
    // The tool must have sent 8 + 8 + 25 + 45 + 1 + 1 + 8 + 9 = 105 packets.
    const vprinter::PrinterUnit unit = UnitOf("USB001");
    EXPECT_FALSE(unit.powerOn);
    // Cells 2 and 200 are written by the refurbish, while 12 and 13 keep the counter from SetUp.
    EXPECT_EQ(unit.eeprom[2], 16);
    EXPECT_EQ(unit.eeprom[200], 0x31);
    EXPECT_EQ(unit.eeprom[12], 0x34);
    EXPECT_EQ(unit.eeprom[13], 0x12);
    // 8 + 8 commands before the two boxes, the five passes' work (25 + 3 x 15),
    // 0xCD, the store command, and 2 x 4 + 9 to park.
    EXPECT_EQ(Sent().size(), 8u + 8u + 25u + 45u + 1u + 1u + 8u + 9u);
}

TEST_F(RefurbishTool, WithYesNobodySwitchesThePrinterOffAndTheWaitEndsInRed) {
    // --yes answers every box, but nobody switches the printer off, so the wait fails.
    const ToolRun run = Service({"--port", "USB001", "--yes", "refurbish"});

    EXPECT_EQ(run.status, 1);
    // Two red lines, on standard error only.
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{
                                  "The printer was not turned off within 3 minutes.",
                                  "Turn off the printer, then wait 15 seconds before you disconnect the AC cable."}));
    EXPECT_NE(run.out.find("Information: Trun off the printer. Don't disconnect AC cable.\n(OK: --yes)\n"),
              std::string::npos)
        << run.out;
    // The search starts at "Trun off", so the last box must not come after it. The earlier "Don't
    // disconnect" has a lower-case d and doesn't match.
    EXPECT_EQ(run.out.find("Disconnect AC cable.\n", run.out.find("Trun off")) , std::string::npos) << run.out;
    // The printer was reset and parked, and is still on.
    const vprinter::PrinterUnit unit = UnitOf("USB001");
    // Still on after the reset and park.
    EXPECT_TRUE(unit.powerOn);
    EXPECT_EQ(unit.eeprom[2], 16);
    EXPECT_EQ(unit.eeprom[12], 0x34);
}

TEST_F(RefurbishTool, WithoutTerminalOrYesNothingIsSent) {
    const auto before = EepromOf(scratch.Path(), "USB001");
    // stdin from /dev/null and no --yes.
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" </dev/null", DAZEZE_SERVICE_TOOL, "--port", "USB001",
                                      "refurbish"};
    const ToolRun run = RunTool("/bin/sh", shell, Environment());

    EXPECT_EQ(run.status, 1);
    // The tool refuses at once and names how to run it.
    EXPECT_NE(run.err.find("stopped: refurbish waits for the technician at the printer; run at a terminal or with "
                           "--yes"),
              std::string::npos)
        << run.err;
    // Nothing was sent.
    EXPECT_TRUE(Sent().empty());
    // The EEPROM is unchanged.
    EXPECT_EQ(EepromOf(scratch.Path(), "USB001"), before);
}

}  // namespace
}  // namespace dazeze::test
