// The market setting panel's buttons clicked by name in the main window, on
// the virtual printer: what reaches the EEPROM, what the memo says, and the
// information box after the write.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "GuiBench.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// A printer as the connect step offers it. modelPosition is passed to ChooseAndConnect as the
// model choice, entry is the port list text, and port keys the virtual unit.
struct Printer {
    int modelPosition;
    const char* entry;
    const char* port;
};
constexpr Printer kM700 = {0, "USB001 (Dededu Zuduz M700)", "USB001"};
constexpr Printer kM710 = {1, "USB002 (Dededu Zuduz M710)", "USB002"};
constexpr Printer kM720 = {2, "USB003 (Dededu Zuduz M720)", "USB003"};

// There is no SetUp: each test calls Open with its own printer and destination, and port records
// which unit Cell touches.
class MarketSettingPanelTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    // Connects as the technician does and opens the market setting item.
    void Open(const Printer& printer, int destination) {
        port = printer.port;
        bench.program.Start();
        bench.ChooseAndConnect(printer.modelPosition, QString::fromLatin1(printer.entry), destination);
        ASSERT_TRUE(bench.Main().isVisible());
        // Item 0 of the adjustment group is the market setting item. The log and dialog records
        // are cleared after it, so counts start at the panel.
        bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp")->Item(0)->click();
        bench.printer.ClearLog();
        bench.dialogs.shown.clear();
    }
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    std::uint8_t& Cell(int address) { return bench.printer.Unit(port).eeprom[static_cast<std::size_t>(address)]; }
    int Writes() {
        int writes = 0;
        // The bool adds as 0 or 1, so only successful EEPROM writes are counted and a failed one
        // is left out.
        for (const auto& call : bench.printer.Calls()) writes += call.op == Op::WriteEeprom && call.result == result::kSuccess;
        return writes;
    }

    GuiBench bench;
    std::string port;
};

TEST_F(MarketSettingPanelTest, OkWritesTheM720UsSetAndAsksForARestart) {
    Open(kM720, 0);
    bench.printer.BlankEeprom(port);
    // A nonzero byte in a blank EEPROM, so the check below shows the OK button overwrote it with
    // 0.
    Cell(58) = 0x11;

    Click("DefaultSetOKBtn");

    // The M720 with destination 0 takes 75 writes, while the M700 with destination 0 takes 71.
    EXPECT_EQ(Writes(), 75);
    EXPECT_EQ(Cell(174), 2);   // only the M720 US row writes 2 here
    EXPECT_EQ(Cell(58), 0);    // the M720 block
    EXPECT_EQ(Cell(91), 0xB6);
    EXPECT_EQ(Cell(131), 4);
    EXPECT_EQ(Cell(200), '1');
    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_EQ(bench.dialogs.shown[0].request.text, "Restart the printer and click the [Get Status] button.");
    EXPECT_EQ(bench.dialogs.shown[0].request.caption, "Information");
    EXPECT_EQ(Memo(), "The specific EEPROM data has been written properly.\n"
                      "Click the [Check] button after printer initialization.");
}

TEST_F(MarketSettingPanelTest, AFailedWriteLeavesTheEarlierBytesAndNoSuccess) {
    Open(kM700, 1);
    bench.printer.BlankEeprom(port);
    // The 40th write fails, so 39 succeed. Bytes written before it, such as 3 at address 42, stay,
    // no restart dialog appears and the window is usable again.
    bench.printer.FailCall(Op::WriteEeprom, 40, result::kLinkError);

    Click("DefaultSetOKBtn");

    EXPECT_EQ(Writes(), 39);
    EXPECT_EQ(Cell(42), 3);
    EXPECT_TRUE(bench.dialogs.shown.empty());
    EXPECT_TRUE(Memo().startsWith("Communication error occurred.")) << Memo().toStdString();
    EXPECT_TRUE(bench.Main().isEnabled());
}

TEST_F(MarketSettingPanelTest, APrinterOutOfPaperIsStillWritten) {
    Open(kM700, 0);
    bench.printer.BlankEeprom(port);
    // An error state set on the unit does not stop the write: all 71 writes still happen.
    bench.printer.SetState(port, printer_state::kError, 6);

    Click("DefaultSetOKBtn");

    EXPECT_EQ(Writes(), 71);
    EXPECT_EQ(Cell(131), 4);
}

TEST_F(MarketSettingPanelTest, CheckTellsTheAsianMarketsApartByTheStartUpChoice) {
    struct Case { int destination; const char* market; };
    // The destination is fixed when connecting, so each case builds its own bench. The same EEPROM
    // bytes are then reported as KOREA or CHINA by that choice alone.
    for (const Case c : {Case{1, "KOREA."}, Case{2, "CHINA."}}) {
        SCOPED_TRACE(c.market);
        GuiBench fresh;
        fresh.program.Start();
        fresh.ChooseAndConnect(kM710.modelPosition, QString::fromLatin1(kM710.entry), c.destination);
        auto& eeprom = fresh.printer.Unit(kM710.port).eeprom;
        eeprom[110] = 4;
        eeprom[91] = 0xF6;
        eeprom[131] = 3;
        fresh.Find<RadioGroup>(fresh.Main(), "AdjustRdoGrp")->Item(0)->click();
        fresh.Find<QPushButton>(fresh.Main(), "DestCheckBtn")->click();
        EXPECT_EQ(fresh.Find<QPlainTextEdit>(fresh.Main(), "StatusMemo")->toPlainText(),
                  QStringLiteral("The market is %1\nThe present model name is Dededu Zuduz M710.")
                      .arg(QString::fromLatin1(c.market)));
        // These windows belong to the local bench, which TearDown does not reach, so they are
        // hidden here.
        for (QWidget* window : fresh.program.Windows()) window->hide();
    }
}

TEST_F(MarketSettingPanelTest, CheckOfAUsPrinterWithAEuroBoardSaysItIsWrong) {
    Open(kM700, 0);
    // With destination 0, these three bytes are reported as a wrong market setting, and the window
    // stays enabled after the message.
    Cell(110) = 0;
    Cell(91) = 0xB6;
    Cell(131) = 0;

    Click("DestCheckBtn");

    EXPECT_EQ(Memo(), "The present market setting value is wrong.\n"
                      "Click the [OK] button to write the market setting value in EEPROM.\n"
                      "The present model name is Dededu Zuduz M700.");
    EXPECT_TRUE(bench.Main().isEnabled());
}

}  // namespace
}  // namespace dazeze
