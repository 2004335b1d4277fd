// The waste ink pad counter panel in the main window, on the virtual
// printer: the maximum shown on opening, Read and Reset clicked by name, the
// rate after an opening that failed, the adjusted items' field, and the item
// used while the printer is out of paper.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "GuiBench.h"
#include "PanelLayout.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// Each test uses the waste ink pad item, item 3 of the maintenance group, on a USB001 printer
// whose EEPROM is prepared before the program starts.
class WasteInkPanelTest : public ::testing::Test {
protected:
    // A pad with the maximum 45000 and 10000 points on its counter.
    void SetUp() override {
        auto& unit = bench.printer.Unit("USB001");
        // Cells 12 and 13 hold the counter low byte first, so 0x2710 is 10000, the value Read
        // reports.
        unit.eeprom[12] = 0x10;
        unit.eeprom[13] = 0x27;
        // With cell 43 at 50 the panel shows a maximum of 45000, and once Reset zeroes it the
        // panel shows 20000.
        unit.eeprom[43] = 50;
        // Cells 62 and 63 also start at zero, and Reset is checked to leave them at zero.
        unit.eeprom[62] = 0;
        unit.eeprom[63] = 0;
        // Saving before Start puts the prepared cells in place before the program first connects
        // and reads them.
        bench.printer.Save("USB001");
        bench.program.Start();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    // Connecting and opening are separate steps, so one test can make the opening read fail in
    // between.
    void ConnectAndOpen() {
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        OpenItem();
    }
    // Clicks the item's radio; ResetZeroes switches to item 4 and back to open the panel anew.
    void OpenItem() { bench.Find<RadioGroup>(bench.Main(), "MainteRdoGrp")->Item(3)->click(); }
    QWidget* Panel() { return bench.Find<QWidget>(bench.Main(), "ProCounterMaintePnl"); }
    QLineEdit* Edit() { return bench.Find<QLineEdit>(bench.Main(), "ProCounterEdit"); }
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    // What the re-enable timer does a moment after a success text.
    void Tick() { bench.program.FormAdjust().DisableTimerTimer(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    QString Field() { return bench.Find<QLabel>(bench.Main(), "ShowProCounterPnl")->text(); }
    // Reads one cell of the virtual EEPROM directly, without going through the program.
    std::uint8_t Cell(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    GuiBench bench;
};

TEST_F(WasteInkPanelTest, OpensWithItsTextsAndThePadsMaximum) {
    ConnectAndOpen();
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*Panel(), "ProCounterMainteTitleLbl")->text(), "Waste ink pad counter ");
    QStringList texts;
    for (QLabel* label : Panel()->findChildren<QLabel*>()) texts << label->text();
    for (const char* text : {"Click the [Read] button to read the present value from EEPROM.",
                             "The present maximum value is", "points.",
                             "The upper limited value of the waste ink pad counter on this product is variable from "
                             "20000 to 46750. This is because a quantity ink evaporation in the waste ink pad is "
                             "reflected to the value.",
                             "Click the [Reset] button to reset waste ink pad counter. ",
                             "Replace the waste ink pad after performing this function."}) {
        // Each text is checked separately, so a failure names the text that is missing.
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
    QStringList groups;
    for (QGroupBox* group : Panel()->findChildren<QGroupBox*>()) groups << group->title();
    // The group box titles must be exactly Read and Reset, in the order findChildren returns them.
    EXPECT_EQ(groups, (QStringList{"Read", "Reset"}));
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "ProCounterCheckBtn")->text(), "Read");
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "ProCounterClearBtn")->text(), "Reset");
    // The maximum appears in the read-only edit as soon as the panel opens, before any button is
    // clicked.
    EXPECT_EQ(Edit()->text(), "45000");
    EXPECT_TRUE(Edit()->isReadOnly());
    // The panel's layout check must report nothing, and any entries it does return are joined into
    // the failure message.
    const QStringList problems = test::LayoutProblems(Panel());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
}

TEST_F(WasteInkPanelTest, ReadShowsTheCounterAndItsRate) {
    ConnectAndOpen();

    Click("ProCounterCheckBtn");

    // 1000000 / 45000 = 22 and a part: 23.
    EXPECT_EQ(Memo(), "Waste ink pad counter value = 10000\nWaste ink pad usage rate: 23%");
    // Read leaves the maximum in the edit as it was.
    EXPECT_EQ(Edit()->text(), "45000");
}

TEST_F(WasteInkPanelTest, ReadAfterAFailedOpeningShowsTheRateAndTheMaximumItTookItOf) {
    bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
    // Makes a ReadEeprom call fail with a link error, so the opening read gets no maximum and
    // leaves the edit empty.
    bench.printer.FailCall(Op::ReadEeprom, 2, result::kLinkError);
    OpenItem();
    ASSERT_EQ(Edit()->text(), "");
    ASSERT_TRUE(Memo().startsWith("Communication error occurred.")) << Memo().toStdString();
    // A lost link leaves no item usable until Get Status gets it back.
    Click("GetStatusBtn");

    // With the link back, Read fetches the maximum together with the counter, so both the rate and
    // the edit's 45000 return.
    Click("ProCounterCheckBtn");

    EXPECT_EQ(Memo(), "Waste ink pad counter value = 10000\nWaste ink pad usage rate: 23%");
    EXPECT_EQ(Edit()->text(), "45000");
}

TEST_F(WasteInkPanelTest, ResetZeroesTheCounterAndShowsItInTheAdjustedItems) {
    ConnectAndOpen();

    Click("ProCounterClearBtn");

    EXPECT_EQ(Memo(), "The waste ink pad counter has been initialized properly.");
    EXPECT_EQ(Field(), "0");
    // Reset clears all five prepared cells: both counter bytes, cell 43, and cells 62 and 63.
    for (int cell : {12, 13, 43, 62, 63}) EXPECT_EQ(Cell(cell), 0) << cell;
    // The maximum shown stays until the panel is opened again.
    EXPECT_EQ(Edit()->text(), "45000");
    // A success text was shown, so the re-enable step runs before another item is chosen.
    Tick();
    // Choosing item 4 and then item 3 again reopens the panel, which reads the maximum anew.
    bench.Find<RadioGroup>(bench.Main(), "MainteRdoGrp")->Item(4)->click();
    OpenItem();
    // Reopened with cell 43 at zero, the panel shows 20000, the low end of the range its text
    // states.
    EXPECT_EQ(Edit()->text(), "20000");
}

TEST_F(WasteInkPanelTest, IsUsedWhileThePrinterIsOutOfPaper) {
    // Puts USB001 in the error state with paper out before connecting, so the item opens in
    // printer-error mode.
    bench.printer.SetState("USB001", printer_state::kError, kErrorPaperOut);
    ConnectAndOpen();
    ASSERT_TRUE(Panel()->isVisible());
    // Item 3 of the maintenance group is usable in printer-error mode in the item table, so its
    // panel opens and reads as usual.
    EXPECT_EQ(Edit()->text(), "45000");

    Click("ProCounterCheckBtn");
    EXPECT_EQ(Memo(), "Waste ink pad counter value = 10000\nWaste ink pad usage rate: 23%");
    // Reset follows a successful Read, so the re-enable step runs between the two clicks.
    Tick();
    Click("ProCounterClearBtn");
    EXPECT_EQ(Memo(), "The waste ink pad counter has been initialized properly.");
    EXPECT_EQ(Cell(12), 0);
}

}  // namespace
}  // namespace dazeze
