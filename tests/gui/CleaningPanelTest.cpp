// The head cleaning and ink charge panels in the main window, on the virtual
// printer: their texts, the OK buttons clicked by name (and by Enter), what
// the printer receives and what the memo says.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <ostream>
#include <vector>

#include "GuiBench.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

using Bytes = std::vector<std::uint8_t>;

// One row per item of the maintenance group. modeByte is the only byte that differs between the
// two panels' expected frames.
struct PanelCase {
    const char* name;
    int item;  // in "Maintenance items"
    const char* panel;
    const char* button;
    std::vector<const char*> texts;  // the title first
    std::uint8_t modeByte;
    const char* completion;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// Titles keep their trailing space and the texts are compared exactly, spelling included.
const PanelCase kPanels[] = {
    {"Cleaning", 0, "CleaningPnl", "CleaningOKBtn",
     {"Head cleaning ", "Click the [OK] button to perform head cleaning.",
      "About 7% of bland-new I/C is consumed each color.", "It takes about 41 seconds to perform this function."},
     0x02, "The head cleaning has completed."},
    {"InkCharge", 1, "InkChargePnl", "InkChargeOKBtn",
     {"Ink charge ", "Click the [OK] button to perform ink charge.",
      "About 15% of bland-new I/C is consumed each color.", "It takes about 70 seconds to perform this function."},
     0x07, "The ink charge has completed."},
};

// Unlike the other fixtures this one has no SetUp: each test calls Open with its item, since the
// item comes from the parameter.
class CleaningPanelTest : public ::testing::TestWithParam<PanelCase> {
protected:
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    // Connects to the M700 on USB001 and chooses the item.
    void Open(int item) {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        // The item is clicked before ClearLog, so the traffic from choosing it is not counted as
        // the OK's command.
        bench.Find<RadioGroup>(bench.Main(), "MainteRdoGrp")->Item(item)->click();
        bench.printer.ClearLog();
    }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    // Data packets whose first two bytes are 1B 7C, in the order sent; packets shorter than two
    // bytes are skipped.
    std::vector<Bytes> FactoryFrames() {
        std::vector<Bytes> frames;
        for (const Bytes& packet : bench.printer.DataPackets()) {
            if (packet.size() >= 2 && packet[0] == 0x1B && packet[1] == 0x7C) frames.push_back(packet);
        }
        return frames;
    }
    // The expected 11-byte frame, fixed except for its last byte.
    static Bytes Frame(std::uint8_t mode) { return {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x0C, 0x52, 0x84, 0x7B, 0x42, mode}; }

    GuiBench bench;
};

TEST_P(CleaningPanelTest, ShowsItsTextsAndADefaultOkButton) {
    const PanelCase& c = GetParam();
    Open(c.item);

    QWidget* panel = bench.Find<QWidget>(bench.Main(), c.panel);
    EXPECT_TRUE(panel->isVisible());
    QStringList shown;
    for (QLabel* label : panel->findChildren<QLabel*>()) shown << label->text();
    std::vector<QString> expected;
    for (const char* text : c.texts) expected.push_back(QString::fromLatin1(text));
    // The QStringList is copied into a vector of QString so it can be compared with expected,
    // which is built from the row's char pointers.
    EXPECT_EQ(std::vector<QString>(shown.begin(), shown.end()), expected);
    auto* ok = bench.Find<QPushButton>(*panel, c.button);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST_P(CleaningPanelTest, OkRunsTheCycleAndSaysItHasCompleted) {
    const PanelCase& c = GetParam();
    Open(c.item);

    bench.Find<QPushButton>(bench.Main(), c.button)->click();

    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{Frame(c.modeByte)});
    EXPECT_EQ(Memo(), QString::fromLatin1(c.completion));
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
}

TEST_P(CleaningPanelTest, EnterInTheWindowClicksTheDefaultButton) {
    const PanelCase& c = GetParam();
    Open(c.item);

    // Return goes to the main window itself and no button is clicked, so only the default button
    // can send the frame.
    QTest::keyClick(&bench.Main(), Qt::Key_Return);

    EXPECT_EQ(FactoryFrames(), std::vector<Bytes>{Frame(c.modeByte)});
    EXPECT_EQ(Memo(), QString::fromLatin1(c.completion));
}

TEST_P(CleaningPanelTest, APrinterOutOfPaperGetsNoCommand) {
    const PanelCase& c = GetParam();
    Open(c.item);
    // Puts the virtual printer in an error state; the memo expected below names it as a paper out
    // error.
    bench.printer.SetState(printer_state::kError, 6);

    bench.Find<QPushButton>(bench.Main(), c.button)->click();

    EXPECT_TRUE(FactoryFrames().empty());
    EXPECT_EQ(Memo(), QStringLiteral("Paper out error.\nClear the error and click the [Get Status] button."));
    // After the refusal the window must still take clicks.
    EXPECT_TRUE(bench.Main().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothPanels, CleaningPanelTest, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dazeze
