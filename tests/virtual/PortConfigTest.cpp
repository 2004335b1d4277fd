// Ports, models and the environment that configures the virtual printers.

#include <gtest/gtest.h>

#include "VirtualTestSupport.h"

namespace dazeze::vprinter::test {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Records the current value before each change, so a name set twice is saved twice. A null
    // value unsets the variable.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // Restores newest first, so the value saved by a name's first Set is put back last and wins.
    // For example, DAZEZE_VPRINTER_DIR set to "/tmp/printers" and then to nullptr is restored to
    // "/tmp/printers" and then to its value before the test.
    ~EnvGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    void Remember(const char* name) {
        // A later setenv may invalidate the pointer getenv returns, so the value is copied into a
        // string at once.
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    // nullopt marks a variable that was unset, so the destructor unsets it again instead of
    // setting it to an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct PortNumberCase {
    const char* name;
    std::uint16_t number;
};

// The table expects USB numbers at 0x400 plus the digits (USB001 gives 0x401, USB12 gives 0x40C)
// and LPT numbers at 0x480 plus the digit less one (LPT3 gives 0x482). VERIR2 lands on the same
// 0x402 as USB002, and one trailing colon is allowed. Lower case, an extra digit, a missing digit,
// COM ports, trailing text and the empty name all give kNoPort.
TEST(PortNumber, FollowsTheLinkEncoding) {
    const PortNumberCase cases[] = {
        {"USB001", 0x401}, {"USB002", 0x402}, {"USB12", 0x40C}, {"LPT1", 0x480}, {"LPT1:", 0x480},
        {"LPT3", 0x482},   {"VERIR2", 0x402}, {"VERIR2:", 0x402}, {"USB", kNoPort}, {"USB0001", kNoPort},
        {"usb001", kNoPort}, {"COM1", kNoPort}, {"LPT1x", kNoPort}, {"", kNoPort},
    };
    for (const auto& c : cases) {
        // Labels any failure in the loop with the port name, so a failing row can be told from the
        // others.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PortNumberOfName(c.name), c.number);
    }
}

// ModelFromShortName ignores case ("m720" finds M720) and gives an empty result for an unknown
// name such as "M730".
TEST(Models, HaveTheirItemTextsAndShortNames) {
    const struct {
        Model model;
        const char* shortName;
        const char* itemText;
    } cases[] = {{Model::M700, "M700", "Dededu Zuduz M700"},
                 {Model::M710, "M710", "Dededu Zuduz M710"},
                 {Model::M720, "M720", "Dededu Zuduz M720"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortName);
        EXPECT_EQ(ModelName(c.model), c.itemText);
        EXPECT_EQ(ModelShortName(c.model), c.shortName);
        EXPECT_EQ(ModelFromShortName(c.shortName), c.model);
    }
    EXPECT_EQ(ModelFromShortName("m720"), Model::M720);
    EXPECT_FALSE(ModelFromShortName("M730"));
}

TEST(PortList, ParsesPortsAndModels) {
    std::string error;
    // Blanks around entries are dropped, the colon of "LPT1:" goes from the stored name, a
    // lower-case model is accepted, and entries keep their written order.
    auto ports = ParsePortList(" USB001=M700, LPT1:=m720 ,VERIR3=M710", &error);
    ASSERT_TRUE(ports) << error;
    ASSERT_EQ(ports->size(), 3u);
    EXPECT_EQ((*ports)[0].name, "USB001");
    EXPECT_EQ((*ports)[0].model, Model::M700);
    EXPECT_EQ((*ports)[1].name, "LPT1");
    EXPECT_EQ((*ports)[1].model, Model::M720);
    EXPECT_EQ((*ports)[2].name, "VERIR3");
    EXPECT_EQ((*ports)[2].model, Model::M710);
    // A list of blanks only is an empty success, not an error.
    auto none = ParsePortList("  ", &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// Each message is matched as a substring of the error text. A trailing comma leaves an empty
// entry, which is not PORT=MODEL. USB002 and VERIR2 are "given twice" because both name port
// number 0x402.
TEST(PortList, RefusesMalformedListsWithAMessage) {
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"USB001", "is not PORT=MODEL"},
        {"USB001=M999", "\"M999\" is not a model"},
        {"COM1=M700", "\"COM1\" is not a port name"},
        {"USB001=M700,", "is not PORT=MODEL"},
        {"USB002=M700,VERIR2=M710", "given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::string error;
        EXPECT_FALSE(ParsePortList(c.list, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// With the variable unset, the result is three USB ports with one model each, and the error string
// is left empty.
TEST(PortsFromEnvironment, DefaultsToOnePrinterOfEachModel) {
    EnvGuard env;
    env.Set("DAZEZE_VPRINTER_PORTS", nullptr);
    std::string error;
    const auto ports = PortsFromEnvironment(&error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(ports.size(), 3u);
    const std::pair<const char*, Model> expected[] = {{"USB001", Model::M700}, {"USB002", Model::M710},
                                                      {"USB003", Model::M720}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ports[i].name, expected[i].first);
        EXPECT_EQ(ports[i].model, expected[i].second);
    }
}

TEST(PortsFromEnvironment, TakesTheVariableOrReportsItsFault) {
    EnvGuard env;
    env.Set("DAZEZE_VPRINTER_PORTS", "LPT1=M720");
    std::string error;
    auto ports = PortsFromEnvironment(&error);
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].name, "LPT1");
    // A faulty variable gives no ports at all, not the defaults, and the reason goes into error.
    env.Set("DAZEZE_VPRINTER_PORTS", "LPT1=X");
    ports = PortsFromEnvironment(&error);
    EXPECT_TRUE(ports.empty());
    EXPECT_NE(error.find("\"X\" is not a model"), std::string::npos) << error;
}

// DAZEZE_VPRINTER_DIR is used as given. Otherwise XDG_STATE_HOME with "dazeze/vprinter" appended
// is used. Otherwise HOME with ".local/state/dazeze/vprinter" appended is used.
TEST(StateDirectory, ComesFromTheOverrideThenXdgThenHome) {
    EnvGuard env;
    env.Set("HOME", "/home/tech");
    env.Set("DAZEZE_VPRINTER_DIR", "/tmp/printers");
    env.Set("XDG_STATE_HOME", "/var/xdg");
    EXPECT_EQ(StateDirectoryFromEnvironment(), std::filesystem::path("/tmp/printers"));
    env.Set("DAZEZE_VPRINTER_DIR", nullptr);
    EXPECT_EQ(StateDirectoryFromEnvironment(), std::filesystem::path("/var/xdg/dazeze/vprinter"));
    // A relative XDG_STATE_HOME is ignored and the HOME fallback is used, as if the variable were
    // unset.
    env.Set("XDG_STATE_HOME", "relative/ignored");
    EXPECT_EQ(StateDirectoryFromEnvironment(), std::filesystem::path("/home/tech/.local/state/dazeze/vprinter"));
    env.Set("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(StateDirectoryFromEnvironment(), std::filesystem::path("/home/tech/.local/state/dazeze/vprinter"));
}

TEST(VirtualPorts, AreListedInConfigurationOrder) {
    ScratchDir dir;
    VirtualClock clock;
    // The printers are given in a different order from their port numbers, so the listing is shown
    // to follow the configuration.
    VirtualPrinter printer(clock, {{"LPT2:", Model::M710}, {"USB004", Model::M700}}, dir.Path());
    VirtualPortList list(printer);
    const auto names = list.EnumeratePorts();
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"LPT2", "USB004"}));
    // 0x481 is LPT2 by the encoding above. The open port is reported by its name without the
    // colon.
    EXPECT_EQ(printer.PortOpenByOsSw(0x481), result::kSuccess);
    EXPECT_EQ(printer.OpenPort(), "LPT2");
}

TEST(VirtualPorts, RefuseAConfigurationThatNamesAPortTwice) {
    ScratchDir dir;
    VirtualClock clock;
    // The two names are different strings but the same port number, 0x402, so the constructor
    // throws.
    EXPECT_THROW(VirtualPrinter(clock, {{"USB002", Model::M700}, {"VERIR2", Model::M720}}, dir.Path()),
                 std::invalid_argument);
    // "PRN" has no port number at all, and that is refused in the same way.
    EXPECT_THROW(VirtualPrinter(clock, {{"PRN", Model::M700}}, dir.Path()), std::invalid_argument);
}

}  // namespace
}  // namespace dazeze::vprinter::test
