// The USB ID panel in the main window, on the virtual printer: typing a
// serial (made capitals as it is typed), Input, the adjusted items' USB ID
// field and the memo, and Read.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GuiBench.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// Each test starts with the main window connected to the M700 on USB001 and the USB ID item
// already chosen, so the panel is open when the test body runs.
class UsbIdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        // Item 1 of AdjustRdoGrp opens USBIDInputPnl, which the first test finds visible.
        bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp")->Item(1)->click();
        // Pins the bench clock to one local time so every test runs against the same time.
        bench.clock.SetLocalNow({2005, 3, 5, 14, 47, 31});
        // Clearing the log here keeps the connection's own calls out of the counts that
        // EepromWrites takes.
        bench.printer.ClearLog();
    }
    void TearDown() override {
        // Hides every window the program opened before the bench is destroyed.
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    QLineEdit* Edit() { return bench.Find<QLineEdit>(bench.Main(), "USBIDInputEdit"); }
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    QString Field() { return bench.Find<QLabel>(bench.Main(), "ShowUSBIDPnl")->text(); }
    std::string Stored() {
        const auto& eeprom = bench.printer.Unit("USB001").eeprom;
        // The stored ID is the 18 EEPROM bytes from address 92 up to, but not including, 110,
        // taken as characters.
        return std::string(eeprom.begin() + 92, eeprom.begin() + 110);
    }
    int EepromWrites() {
        int writes = 0;
        // A logged call adds one only when it is an EEPROM write, because the comparison's bool
        // counts as 0 or 1.
        for (const auto& call : bench.printer.Calls()) writes += call.op == Op::WriteEeprom;
        return writes;
    }

    GuiBench bench;
};

TEST_F(UsbIdPanelTest, OpensWithItsTextsAndTheEditFocused) {
    auto* panel = bench.Find<QWidget>(bench.Main(), "USBIDInputPnl");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*panel, "USBIDInputTitleLbl")->text(), "USB ID input ");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Enter the Serial No. and click the [Input] button to write USB ID in EEPROM."));
    EXPECT_TRUE(texts.contains("Click the [Read] button to read the present USB ID."));
    EXPECT_EQ(bench.Find<QPushButton>(*panel, "USBIDInputOKBtn")->text(), "Input");
    EXPECT_EQ(bench.Find<QPushButton>(*panel, "USBIDReadOutBtn")->text(), "Read");
    // With a limit of ten, QLineEdit drops anything typed past the tenth character.
    EXPECT_EQ(Edit()->maxLength(), 10);
    EXPECT_EQ(bench.Main().focusWidget(), Edit());
}

TEST_F(UsbIdPanelTest, TypedLettersBecomeCapitalsAndStopAtTen) {
    // Twelve characters go in, and the edit keeps the first ten, ab12cd34ef, with the letters made
    // capitals.
    QTest::keyClicks(Edit(), "ab12cd34ef99");
    EXPECT_EQ(Edit()->text(), "AB12CD34EF");
}

TEST_F(UsbIdPanelTest, InputWritesTheIdAndShowsItInTheAdjustedItems) {
    QTest::keyClicks(Edit(), "ab12cd34ef");

    Click("USBIDInputOKBtn");

    // The 18 stored bytes are the ten typed characters followed by eight more that the test
    // expects, and the adjusted items' field shows the same string.
    EXPECT_EQ(Stored(), "AB12CD34EF535EH130");
    EXPECT_EQ(Field(), "AB12CD34EF535EH130");
    EXPECT_EQ(Memo(), "The USB ID has been written in EEPROM properly.");
}

TEST_F(UsbIdPanelTest, ARefusedSerialLeavesTheFieldAndTheEeprom) {
    const std::string before = Stored();
    // Putting a known text in the field first makes it plain afterwards that no refused input
    // touched it.
    bench.Find<QLabel>(bench.Main(), "ShowUSBIDPnl")->setText("EARLIER");
    struct Case { const char* typed; const char* text; };
    // Five characters fail the length check, while ten characters with a hyphen pass it but fail
    // the letters-and-digits check.
    for (Case c : {Case{"AB12C", "The number of digit is wrong."},
                   Case{"AB12-D34EF", "Parameter is only number & alphabet."}}) {
        SCOPED_TRACE(c.typed);
        // Clearing first stops the second case's typing from adding to the first case's text.
        Edit()->clear();
        QTest::keyClicks(Edit(), c.typed);
        Click("USBIDInputOKBtn");
        EXPECT_EQ(Memo(), c.text);
        EXPECT_EQ(Field(), "EARLIER");
    }
    // Both refusals happen before any write reaches the EEPROM, so the bytes read back match those
    // taken before.
    EXPECT_EQ(EepromWrites(), 0);
    EXPECT_EQ(Stored(), before);
}

TEST_F(UsbIdPanelTest, ReadShowsTheStoredId) {
    auto& eeprom = bench.printer.Unit("USB001").eeprom;
    const std::string id = "XY98ZW76UV535EH130";
    // Writes the 18 characters straight into the virtual EEPROM at address 92, past the panel, so
    // Read has to fetch them from the printer.
    for (std::size_t i = 0; i < id.size(); ++i) eeprom[92 + i] = static_cast<std::uint8_t>(id[i]);

    Click("USBIDReadOutBtn");

    EXPECT_EQ(Memo(), "USB ID = XY98ZW76UV535EH130");
}

TEST_F(UsbIdPanelTest, ReadOfABlankBoardSaysTheIdIsWrong) {
    // On a blanked EEPROM, Read gives the wrong-ID text instead of a USB ID line.
    bench.printer.BlankEeprom("USB001");
    Click("USBIDReadOutBtn");
    EXPECT_EQ(Memo(), "The USB ID is wrong.");
}

}  // namespace
}  // namespace dazeze
