// The head ID pages in the main window, on the virtual printer: the input
// page's texts and controls, typing (made capitals), Input with the adjusted
// items' head ID field, a refusal that hands the edit box back, Read, the
// way to the print page and back, and the print page's Print and Paper feed.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GuiBench.h"
#include "app/FormWidgets.h"
#include "virtual/OutputTray.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// The 15-character ID used throughout; typed in lower case, it must come back as exactly this
// upper-case string.
constexpr const char* kId = "1A4C07K3MP7QUC5";
// Where kId is kept: 66..68 the bytes, 73 the grade, 74..79 the body in the
// order of positions 7, 8, 10, 12, 9, 11, 80 the "U".
const std::vector<int> kIdBytes = {0x1A, 0x4C, 0x07, 2, 41, 59, 45, 46, 43, 63, 50};
// The EEPROM addresses Stored reads, in the same order as kIdBytes, so the two vectors compare
// element by element.
const std::vector<int> kCells = {66, 67, 68, 73, 74, 75, 76, 77, 78, 79, 80};

// Each test connects to the virtual USB001 printer and opens the head ID input page with adjust
// item 2. SetUp then clears the printer's call log, so EepromWrites, DataPackets and Commands see
// only what the test body does.
class HeadIdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp")->Item(2)->click();
        bench.printer.ClearLog();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    QWidget* Panel(const char* name) { return bench.Find<QWidget>(bench.Main(), name); }
    QLineEdit* Edit() { return bench.Find<QLineEdit>(bench.Main(), "HeadIDInputEdit"); }
    QPushButton* Button(const char* name) { return bench.Find<QPushButton>(bench.Main(), name); }
    void Click(const char* button) { Button(button)->click(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    QString Field() { return bench.Find<QLabel>(bench.Main(), "ShowHeadIDLbl")->text(); }
    // Reads the eleven cells straight from the virtual unit's EEPROM, bypassing the program, so a
    // write is seen as the printer holds it.
    std::vector<int> Stored() {
        std::vector<int> bytes;
        for (int address : kCells) bytes.push_back(bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]);
        return bytes;
    }
    // Counts WriteEeprom calls logged since SetUp cleared the log; zero means no byte reached the
    // printer.
    int EepromWrites() {
        int writes = 0;
        for (const auto& call : bench.printer.Calls()) writes += call.op == Op::WriteEeprom;
        return writes;
    }
    // Collects non-empty label texts in findChildren order. The expected lists below depend on
    // that order, so creating the labels in another order fails those checks.
    QStringList Texts(QWidget* panel) {
        QStringList texts;
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) texts << label->text();
        }
        return texts;
    }
    // The function panels on show (the frame's own panels aside).
    QStringList ShownPanels() {
        QStringList shown;
        // Only these four panels are checked, the two head ID pages and their two neighbours in
        // the adjust group, so other panels do not show up here.
        for (const char* name : {"HeadIDInputPnl", "HeadCheckPrintPnl", "USBIDInputPnl", "DefaultSetPnl"}) {
            if (Panel(name)->isVisible()) shown << name;
        }
        return shown;
    }

    GuiBench bench;
};

TEST_F(HeadIdPanelTest, InputPageOpensWithItsTextsAndTheEditFocused) {
    QWidget* panel = Panel("HeadIDInputPnl");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*panel, "HeadIDInputTitleLbl")->text(), "Head ID input ");
    EXPECT_EQ(Texts(panel), (QStringList{"Head ID input ",
                                         "Enter the Head ID (15 digits) and click the [Input] button to write "
                                         "Head ID in EEPROM.",
                                         "Head ID"}));
    struct ButtonCase { const char* name; const char* caption; };
    for (ButtonCase b : {ButtonCase{"HeadIDInputOKBtn", "Input"}, ButtonCase{"HeadIDReadBtn", "Read"},
                         ButtonCase{"HeadCheckPrintShowBtn", "Go to print page"}}) {
        QPushButton* button = bench.Find<QPushButton>(*panel, b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(Edit()->parentWidget(), panel);
    EXPECT_EQ(Edit()->maxLength(), 15);
    EXPECT_EQ(bench.Main().focusWidget(), Edit());
    EXPECT_FALSE(bench.Find<QLabel>(*panel, "HeadIDPicture")->pixmap().isNull());
}

// Eighteen characters are typed: maxLength 15 drops the trailing xyz, and each lower-case letter
// arrives as a capital.
TEST_F(HeadIdPanelTest, TypedLettersBecomeCapitalsAndStopAtFifteen) {
    QTest::keyClicks(Edit(), "1a4c07k3mp7quc5xyz");
    EXPECT_EQ(Edit()->text(), kId);
}

TEST_F(HeadIdPanelTest, InputWritesTheIdAndShowsItInTheAdjustedItems) {
    QTest::keyClicks(Edit(), "1a4c07k3mp7quc5");

    Click("HeadIDInputOKBtn");

    EXPECT_EQ(Stored(), kIdBytes);
    EXPECT_EQ(Field(), kId);
    EXPECT_EQ(Memo(), "The head ID has been written properly.");
}

// Three refusals: one character short, a wrong 14th character, and a wrong last character. Before
// each Input, focus is moved to Read, so finding it back on the edit proves the refusal moved it.
// The field preset to EARLIER must survive each refusal.
TEST_F(HeadIdPanelTest, ARefusedIdHandsTheEditBackAndWritesNothing) {
    const std::vector<int> before = Stored();
    bench.Find<QLabel>(bench.Main(), "ShowHeadIDLbl")->setText("EARLIER");
    struct Case { const char* typed; const char* text; };
    for (Case c : {Case{"1A4C07K3MP7QUC", "The number of digit is wrong."},
                   Case{"1A4C07K3MP7QUX5", "14th digit is wrong."},
                   Case{"1A4C07K3MP7QUC6", "Check ID is wrong."}}) {
        SCOPED_TRACE(c.typed);
        Edit()->clear();
        QTest::keyClicks(Edit(), c.typed);
        Button("HeadIDReadBtn")->setFocus();
        ASSERT_NE(bench.Main().focusWidget(), Edit());

        Click("HeadIDInputOKBtn");

        EXPECT_EQ(Memo(), c.text);
        EXPECT_EQ(bench.Main().focusWidget(), Edit());
        // The main window must be enabled again after the refusal message.
        EXPECT_TRUE(bench.Main().isEnabled());
        EXPECT_EQ(Field(), "EARLIER");
    }
    // Across all three refusals no WriteEeprom was issued, and the cells still hold what they held
    // before.
    EXPECT_EQ(EepromWrites(), 0);
    EXPECT_EQ(Stored(), before);
}

// The kIdBytes values are seeded straight into the cells; Read must turn them back into kId.
TEST_F(HeadIdPanelTest, ReadShowsTheStoredId) {
    auto& eeprom = bench.printer.Unit("USB001").eeprom;
    for (std::size_t i = 0; i < kCells.size(); ++i) {
        eeprom[static_cast<std::size_t>(kCells[i])] = static_cast<std::uint8_t>(kIdBytes[i]);
    }

    Click("HeadIDReadBtn");

    EXPECT_EQ(Memo(), QStringLiteral("Head ID = ") + kId);
}

TEST_F(HeadIdPanelTest, ReadOfABlankBoardShowsNoId) {
    bench.printer.BlankEeprom("USB001");
    Click("HeadIDReadBtn");
    // After BlankEeprom, Read reports the restart message instead of an ID.
    EXPECT_EQ(Memo(), "The read head ID is invalid.\nRestart the printer and try again.");
}

// Go to print page and Go to input page swap the two pages: after each click exactly one of the
// four checked panels is shown.
TEST_F(HeadIdPanelTest, TheTwoPagesLeadToEachOther) {
    Click("HeadCheckPrintShowBtn");

    EXPECT_EQ(ShownPanels(), QStringList{"HeadCheckPrintPnl"});
    QWidget* print = Panel("HeadCheckPrintPnl");
    EXPECT_EQ(Texts(print), (QStringList{"Print the head check pattern",
                                         "Click the [Print] button to print the head check pattern.",
                                         "Use Normal Paper (A4/Letter size)", "- Nozzle Colum Shift",
                                         "- VSD2 Variable Dot", "- Dot mis-alignment(Horizontal)/BendLine"}));
    struct ButtonCase { const char* name; const char* caption; };
    for (ButtonCase b : {ButtonCase{"HeadIDInputShowBtn", "Go to input page"}, ButtonCase{"HeadCheckPrintBtn", "Print"},
                         ButtonCase{"HeadCheckPaperFeedBtn", "Paper feed"}}) {
        QPushButton* button = bench.Find<QPushButton>(*print, b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_TRUE(button->isVisible());
    }

    Click("HeadIDInputShowBtn");

    EXPECT_EQ(ShownPanels(), QStringList{"HeadIDInputPnl"});
}

TEST_F(HeadIdPanelTest, PrintPutsTheHeadCheckPatternInTheTray) {
    Click("HeadCheckPrintShowBtn");

    Click("HeadCheckPrintBtn");

    EXPECT_EQ(Memo(), "The head check pattern print has completed.");
    EXPECT_FALSE(bench.printer.DataPackets().empty());
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
    // Each command's bytes become a std::string for find(). captioned becomes true once any "text"
    // command carries the caption and then stays true.
    bool captioned = false;
    for (const auto& command : bench.printer.Commands()) {
        const std::string text(command.data.begin(), command.data.end());
        captioned = captioned || (command.name == "text" && text.find("Nozzle Column Shift") != std::string::npos);
    }
    EXPECT_TRUE(captioned);
    // Exactly one page lands in the unit's output tray for one Print.
    EXPECT_EQ(vprinter::TrayPages(bench.printer.TrayDirectory("USB001")).size(), 1u);
}

TEST_F(HeadIdPanelTest, PaperFeedSendsTwentyLineFeeds) {
    Click("HeadCheckPrintShowBtn");

    Click("HeadCheckPaperFeedBtn");

    std::vector<std::uint8_t> expected;
    // Twenty CR LF pairs, 40 bytes, expected as one single data packet; the memo stays empty for a
    // paper feed.
    for (int i = 0; i < 20; ++i) expected.insert(expected.end(), {0x0D, 0x0A});
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<std::vector<std::uint8_t>>{expected});
    EXPECT_EQ(Memo(), "");
}

}  // namespace
}  // namespace dazeze
