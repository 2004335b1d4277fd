// The "Refurbishment for DOA" panel in the main window, on the virtual
// printer: its texts, the click panel that runs the sequence with its boxes
// answered, the window closing at the end without ending the link, and a
// failure that leaves the next close to end the link as always.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <vector>

#include "GuiBench.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// Tests the refurbishment panel: SetUp connects to USB001, chooses maintenance item 2 to show
// ExchangePnl1, answers the quit confirmation with Continue and clears the printer log.
// ClickSequence starts the sequence with a mouse click on its label, and Boxes and Called then
// read the message boxes shown and the printer operations recorded. kTurnOff is the message that
// the success test answers by switching the virtual printer off, which lets the power-off wait
// end. The failure cases apply their fault first, then check that the window stays open and that
// the next close ends the link with Termination.
constexpr const char* kTurnOff = "Trun off the printer. Don't disconnect AC cable.";

class RefurbishmentPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        bench.Find<RadioGroup>(bench.Main(), "MainteRdoGrp")->Item(2)->click();
        // The quit confirmation after a close: Continue, back to the start-up window.
        bench.dialogs.onExec = [this](QDialog* dialog) { bench.Find<QPushButton>(*dialog, "NextBtn")->click(); };
        bench.printer.ClearLog();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    void ClickSequence() {
        QTest::mouseClick(bench.Find<QWidget>(bench.Main(), "ExchangeSequence1Pnl"), Qt::LeftButton);
    }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    // Texts of the message boxes, in the order they were shown.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : bench.dialogs.shown) texts.push_back(shown.request.text);
        return texts;
    }
    // True if op appears anywhere in the log since the last ClearLog.
    bool Called(Op op) const {
        for (const auto& call : bench.printer.Calls()) {
            if (call.op == op) return true;
        }
        return false;
    }

    GuiBench bench;
};

TEST_F(RefurbishmentPanelTest, ShowsItsTextsAndTheClickPanel) {
    auto* panel = bench.Find<QWidget>(bench.Main(), "ExchangePnl1");
    ASSERT_TRUE(panel->isVisible());
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
    EXPECT_EQ(texts, (QStringList{
                         "Refurbishment for DOA ",
                         "Click the [Transportation liquid exchange sequence] button to start the Refurbishment "
                         "for DOA function.",
                         "Transportation liquid exchange sequence",
                         "Use the shipping liquid (CR02)",
                         "Please discharge the shipping liquid outside of the printer when you execute this "
                         "function. Otherwise ink may possible leak from the waste ink pad at user side.",
                     }));
    auto* sequence = bench.Find<QLabel>(*panel, "ExchangeSequence1Pnl");
    EXPECT_EQ(sequence->toolTip(), "To discharge Ink with Transportation Liquid.");
    // The last label, the discharge warning, is styled yellow.
    EXPECT_TRUE(panel->findChildren<QLabel*>().last()->styleSheet().contains("yellow"));
    // Every text fits the panel.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        EXPECT_TRUE(panel->rect().contains(label->geometry())) << label->text().toStdString();
    }
}

TEST_F(RefurbishmentPanelTest, TheSequenceEndsByClosingTheWindowWithTheLinkKept) {
    // Message boxes are otherwise only recorded; this handler powers USB001 off when the turn-off
    // box appears, as a user obeying it would.
    bench.dialogs.onMessage = [this](const MessageRequest& request) {
        if (request.text == kTurnOff) bench.printer.SetPower("USB001", false);
    };

    ClickSequence();

    // Five boxes in this order, each owned by the main window and captioned Information.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Pull out the ink cartrige and continue!",
                                                 "Put on the Shipment Liquid jig and continue!",
                                                 "Pull out the Shipment Liquid jig and continue!", kTurnOff,
                                                 "Disconnect AC cable."}));
    for (const auto& shown : bench.dialogs.shown) {
        EXPECT_EQ(shown.ownerName, "FormAdjust");
        EXPECT_EQ(shown.request.caption, "Information");
    }
    EXPECT_EQ(bench.printer.Unit("USB001").eeprom[2], 16);  // the delivery setting went in
    // Closed, the confirmation answered, and the start-up window back; the
    // switched-off printer was sent no termination.
    EXPECT_FALSE(bench.Main().isVisible());
    EXPECT_EQ(bench.dialogs.executed, std::vector<QString>{"FormQuit"});
    EXPECT_TRUE(bench.Boot().isVisible());
    EXPECT_FALSE(Called(Op::Termination));
    // The flag reads false again after the close that ends the sequence.
    EXPECT_FALSE(bench.program.FormAdjust().SkipTermination());
}

// fault arms a failure on the bench before the click, and memo is the exact memo text expected
// afterwards.
struct FailureCase {
    const char* name;
    std::function<void(GuiBench&)> fault;
    const char* memo;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The first case fails a write of the delivery setting with a protocol error; the second leaves
// the printer on, so the power-off wait gives up after its three minutes.
const FailureCase kFailures[] = {
    {"AWriteOfTheDeliverySetting",
     [](GuiBench& b) { b.printer.FailCall(Op::WriteEeprom, 3, result::kLinkProtocol); },
     "Communication error occurred.\nRestart the printer and click the [Get Status] button."},
    // Nobody switches the printer off.
    {"ThePowerOffWait", [](GuiBench&) {},
     "The printer was not turned off within 3 minutes.\n"
     "Turn off the printer, then wait 15 seconds before you disconnect the AC cable."},
};

class RefurbishmentFailure : public RefurbishmentPanelTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RefurbishmentFailure, LeavesTheWindowOpenAndTheNextCloseEndsTheLink) {
    const FailureCase& c = GetParam();
    c.fault(bench);

    ClickSequence();

    EXPECT_EQ(Memo(), c.memo);
    EXPECT_TRUE(bench.Main().isVisible());
    EXPECT_TRUE(bench.Main().isEnabled());
    // After a failure, the window stays usable, SkipTermination is false and no confirmation has
    // run yet.
    EXPECT_FALSE(bench.program.FormAdjust().SkipTermination());
    EXPECT_TRUE(bench.dialogs.executed.empty());

    bench.printer.ClearLog();
    // A manual close then ends the link with Termination first and runs the confirmation once.
    bench.Main().close();
    ASSERT_FALSE(bench.printer.Calls().empty());
    EXPECT_EQ(bench.printer.Calls().front().op, Op::Termination);
    EXPECT_EQ(bench.dialogs.executed, std::vector<QString>{"FormQuit"});
}

INSTANTIATE_TEST_SUITE_P(Failures, RefurbishmentFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze
