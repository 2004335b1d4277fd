// The start-up selection: port numbers from names, the port list with the
// models that answer, automatic selection and the connection made by OK.

#include <gtest/gtest.h>

#include "TestBench.h"
#include "link/DazezePortSelect.h"
#include "link/PortList.h"

namespace dazeze {
namespace {

using test::TestBench;
using vprinter::Model;
using vprinter::Op;

// The system's port list as a test wants it, failing on request.
class ListedPorts : public PortList {
public:
    // Checks how the start-up port choice is made: port numbers read from port names, the model
    // table, the port list built from the system's ports together with the model each attached
    // printer reports, automatic selection, and ConnectSelected, which applies the chosen model,
    // port and destination and then opens the link in a fixed order. ListedPorts stands in for the
    // system port list and can be told to fail. The fixture's bench has three printer units, on
    // USB001, USB002 and LPT1. Ops reduces the fake printer's call log to its sequence of
    // operations, so order can be compared.
    explicit ListedPorts(std::vector<std::string> names) : names_(std::move(names)) {}
    std::optional<std::vector<std::string>> EnumeratePorts() override {
        // With fail set, enumeration returns no list at all, which is distinct from an empty list.
        if (fail) return std::nullopt;
        return names_;
    }
    bool PrintersAreVirtual() const override { return false; }
    // Set by tests to make the next enumerations fail.
    bool fail = false;

private:
    std::vector<std::string> names_;
};

TEST(PortNumberTest, FollowsTheNameOfThePort) {
    struct Case { const char* text; std::uint16_t number; };
    // USB and VERIR names give 0x400 plus their number (USB002 gives 0x402, VERIR7 gives 0x407);
    // LPTn gives 0x480 plus n minus 1 (LPT3 gives 0x482); "USB12345" gives 0x400 + 123, so only
    // three digits are read; a USB name with no digits gives 0x400; anything else, including the
    // empty text, gives 0x503.
    for (Case c : {Case{"USB001", 0x401}, Case{"USB002 (Dededu Zuduz M710)", 0x402}, Case{"LPT1:", 0x480},
                   Case{"LPT3:", 0x482}, Case{"VERIR2: (Dededu Zuduz M720)", 0x402}, Case{"VERIR7", 0x407},
                   Case{"USB", 0x400}, Case{"USBX1", 0x400}, Case{"USB12345", 0x400 + 123},
                   Case{"COM1:", 0x503}, Case{"Auto selection", 0x503}, Case{"", 0x503}}) {
        EXPECT_EQ(PortNumberFromText(c.text), c.number) << c.text;
    }
}

TEST(ModelTableTest, OffersEachModelsMarkets) {
    // The table has three models, so ModelAt returns null for index 3 and for a negative index.
    ASSERT_EQ(ModelTable().size(), 3u);
    EXPECT_EQ(ModelAt(0)->destinations.size(), 2u);
    EXPECT_EQ(ModelAt(1)->destinations.size(), 4u);
    EXPECT_EQ(ModelAt(1)->destinations[3], "TAIWAN");
    EXPECT_EQ(ModelAt(2)->modelCommandCode, 14);
    EXPECT_EQ(ModelAt(0)->modelCommandCode, 12);
    EXPECT_EQ(ModelAt(3), nullptr);
    EXPECT_EQ(ModelAt(-1), nullptr);
}

class PortSelectTest : public ::testing::Test {
protected:
    // COM1:, FILE: and the lowercase usb003 are the names that must be left out of the port list;
    // VERIR9 has no printer unit behind it.
    PortSelectTest()
        : bench({{"USB001", Model::M700}, {"USB002", Model::M710}, {"LPT1", Model::M720}}),
          ports({"COM1:", "USB001", "FILE:", "USB002", "LPT1", "usb003", "VERIR9"}) {}

    std::vector<Op> Ops() const {
        std::vector<Op> ops;
        // Only the operation of each recorded call is kept, so order checks ignore the call
        // arguments.
        for (const auto& call : bench.printer.Calls()) ops.push_back(call.op);
        return ops;
    }

    TestBench bench;
    ListedPorts ports;
};

TEST_F(PortSelectTest, ListsPrinterPortsWithTheModelTheyReport) {
    auto entries = BuildPortEntries(ports, bench.printer);
    ASSERT_TRUE(entries);
    // "Auto selection" always comes first; ports whose printer reports a model get it in
    // parentheses, and VERIR9, with no unit, is listed bare.
    const std::vector<std::string> expected = {"Auto selection", "USB001 (Dededu Zuduz M700)",
                                               "USB002 (Dededu Zuduz M710)", "LPT1 (Dededu Zuduz M720)",
                                               "VERIR9"};
    EXPECT_EQ(*entries, expected);
    // Building the list must leave the port closed.
    EXPECT_FALSE(bench.printer.OpenPort());
}

TEST_F(PortSelectTest, APortWithoutAModelNameIsListedBare) {
    // Only the first model name query fails, so USB001 is listed without a model while USB002 is
    // still asked and gets its model.
    bench.printer.FailCall(Op::GetModelName, 1, result::kPortIoFailure);
    auto entries = BuildPortEntries(ports, bench.printer);
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[1], "USB001");
    EXPECT_EQ((*entries)[2], "USB002 (Dededu Zuduz M710)");
}

TEST_F(PortSelectTest, AFailedEnumerationGivesNothing) {
    ports.fail = true;
    // A failed enumeration gives no list at all, and automatic selection then has no port to
    // return.
    EXPECT_FALSE(BuildPortEntries(ports, bench.printer));
    EXPECT_EQ(AutoSelectPort(ports, bench.printer), kNoPort);
    ListedPorts none({"COM1:", "FILE:"});
    // With only non-printer ports, the list still holds "Auto selection" and nothing else, and no
    // port can be selected automatically.
    EXPECT_EQ(*BuildPortEntries(none, bench.printer), std::vector<std::string>{"Auto selection"});
    EXPECT_EQ(AutoSelectPort(none, bench.printer), kNoPort);
}

TEST_F(PortSelectTest, AutomaticSelectionTakesTheFirstExactDeviceCheck) {
    EXPECT_EQ(AutoSelectPort(ports, bench.printer), 0x401);
    // The device check on USB001 returns kDeviceCheckFailure (0x1001); automatic selection treats
    // that as a miss and takes USB002, 0x402.
    bench.printer.FailCall(Op::CheckDeviceId, 1, result::kDeviceCheckFailure);
    EXPECT_EQ(AutoSelectPort(ports, bench.printer), 0x402);  // 0x1001 is not good enough here
    EXPECT_FALSE(bench.printer.OpenPort());
}

TEST_F(PortSelectTest, OkSetsTheCodesAndConnectsInOrder) {
    // The arguments are model index 2, the LPT1 entry text and destination index 1.
    ASSERT_EQ(ConnectSelected(bench.context, ports, 2, "LPT1 (Dededu Zuduz M720)", 1), ConnectOutcome::Connected);
    const std::vector<Op> expected = {Op::SetRCode, Op::PortClose, Op::PortOpen, Op::CheckDeviceId,
                                      Op::Negotiation};
    EXPECT_EQ(Ops(), expected);
    // The first call, SetRCode, carries model 2's command code 14 followed by 0x52.
    EXPECT_EQ(bench.printer.Calls()[0].bytes, (std::vector<std::uint8_t>{14, 0x52}));
    // Model index 2 is stored as model code 3, and the LPT1 entry text gives port 0x480.
    EXPECT_EQ(bench.context.selection.modelCode, 3);
    EXPECT_EQ(bench.context.selection.portNumber, 0x480);
    EXPECT_EQ(bench.context.selection.destinationIndex, 1);
    // Bytes 5 and 6 of the factory frame hold the same two codes that SetRCode sent.
    EXPECT_EQ(bench.context.factoryFrame.bytes[5], 14);
    EXPECT_EQ(bench.context.factoryFrame.bytes[6], 0x52);
}

TEST_F(PortSelectTest, OkWithAutoSelectionUsesTheAutomaticPort) {
    ASSERT_EQ(ConnectSelected(bench.context, ports, 0, "Auto selection", 0), ConnectOutcome::Connected);
    EXPECT_EQ(bench.context.selection.portNumber, 0x401);
    // With "Auto selection" the port is the one AutoSelectPort finds, 0x401, and byte 5 of the
    // frame is model 0's command code 12.
    EXPECT_EQ(bench.context.factoryFrame.bytes[5], 12);
}

TEST_F(PortSelectTest, OkNeedsAllThreeChoices) {
    EXPECT_EQ(ConnectSelected(bench.context, ports, -1, "USB001", 0), ConnectOutcome::NoSelection);
    EXPECT_EQ(ConnectSelected(bench.context, ports, 0, "", 0), ConnectOutcome::NoSelection);
    EXPECT_EQ(ConnectSelected(bench.context, ports, 0, "USB001", -1), ConnectOutcome::NoSelection);
    // A missing choice is refused before any printer call is made.
    EXPECT_TRUE(bench.printer.Calls().empty());
}

TEST_F(PortSelectTest, OkReportsWhichStepFailed) {
    struct Case { Op op; ResultCode result; ConnectOutcome outcome; };
    // A port I/O failure at open or at the device check is a port failure, and a link error during
    // negotiation is a negotiation failure; kDeviceCheckFailure at the device check still counts
    // as connected here, unlike in automatic selection.
    for (Case c : {Case{Op::PortOpen, result::kPortIoFailure, ConnectOutcome::PortFailed},
                   Case{Op::CheckDeviceId, result::kPortIoFailure, ConnectOutcome::PortFailed},
                   Case{Op::CheckDeviceId, result::kDeviceCheckFailure, ConnectOutcome::Connected},
                   Case{Op::Negotiation, result::kLinkError, ConnectOutcome::NegotiationFailed}}) {
        SCOPED_TRACE(std::string(vprinter::OpName(c.op)));
        bench.printer.FailCall(c.op, 1, c.result);
        EXPECT_EQ(ConnectSelected(bench.context, ports, 0, "USB001", 0), c.outcome);
    }
    // A machine without a printer port: 0x503 goes to the open, which refuses it.
    ListedPorts none({"COM1:"});
    // With no printer port, automatic selection finds nothing, the open of 0x503 fails, and the
    // stored port number is left as kNoPort.
    EXPECT_EQ(ConnectSelected(bench.context, none, 0, "Auto selection", 0), ConnectOutcome::PortFailed);
    EXPECT_EQ(bench.context.selection.portNumber, kNoPort);
}

}  // namespace
}  // namespace dazeze
