// The PW sensor adjustment panel in the main window, on the virtual printer:
// its rows and texts, the check boxes that follow their edits, the spinners
// held to each edge's range, Input with the adjusted items, a refusal that
// puts the focus on its row, Read filling the edits, and Print.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <iterator>
#include <ostream>

#include "GuiBench.h"
#include "app/FormWidgets.h"
#include "app/panels/UpDown.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using app::UpDown;
using test::GuiBench;

// Tests the PW sensor panel through its widgets after SetUp connects to the first model on USB001,
// opens the panel's item and clears the printer log. Each Row names one edge's check box, edit,
// spinner and adjusted-items label together with the spinner's range, and kRows lists them in
// screen order so tests can loop over all four. Edits are driven by key clicks or setText and
// buttons by click; results are checked in the status memo, in the widgets and in the virtual
// printer's EEPROM cells, which Cell reads and writes in place. The spinner suite reuses the same
// fixture with one case per edge.
struct Row {
    const char* caption;
    const char* box;
    const char* edit;
    const char* upDown;
    int lowest;
    int highest;
    const char* field;
};

// Right and Left share the range -8 to 19, Top and Bottom -10 to 10; the refusal message quotes
// the same range.
const Row kRows[] = {
    {"Right", "PWSensorHMXUCheckBox", "PWSensorHMXUEdit", "PWSensorHMXUUpDown", -8, 19, "ShowPWHMXUPnl"},
    {"Left", "PWSensorHMXDCheckBox", "PWSensorHMXDEdit", "PWSensorHMXDUpDown", -8, 19, "ShowPWHMXDPnl"},
    {"Top", "PWSensorHMYUCheckBox", "PWSensorHMYUEdit", "PWSensorHMYUUpDown", -10, 10, "ShowPWHMYUPnl"},
    {"Bottom", "PWSensorHMYDCheckBox", "PWSensorHMYDEdit", "PWSensorHMYDUpDown", -10, 10, "ShowPWHMYDPnl"},
};
// Named references into kRows, for tests that touch a single edge.
const Row& kRight = kRows[0];
const Row& kLeft = kRows[1];
const Row& kTop = kRows[2];

class PwSensorPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        OpenItem();
        bench.printer.ClearLog();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    // Chooses the item, from another one: choosing the item already chosen
    // does nothing.
    void OpenItem() {
        auto* items = bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp");
        items->Item(0)->click();
        items->Item(5)->click();
    }
    QWidget* Panel() { return bench.Find<QWidget>(bench.Main(), "PWSensorAdjustPnl"); }
    QLineEdit* Edit(const Row& row) { return bench.Find<QLineEdit>(bench.Main(), row.edit); }
    QCheckBox* Box(const Row& row) { return bench.Find<QCheckBox>(bench.Main(), row.box); }
    UpDown* Spinner(const Row& row) { return bench.Find<UpDown>(bench.Main(), row.upDown); }
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    QString Field(const Row& row) { return bench.Find<QLabel>(bench.Main(), row.field)->text(); }
    // A reference into USB001's EEPROM: setting a cell before a click changes what the printer
    // returns, and reading it afterwards shows what was written.
    std::uint8_t& Cell(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }

    GuiBench bench;
};

TEST_F(PwSensorPanelTest, ShowsItsRowsTextsAndButtons) {
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*Panel(), "PWSensorAdjustTitleLbl")->text(), "PW sensor adjustment ");
    QStringList groups;
    for (QGroupBox* group : Panel()->findChildren<QGroupBox*>()) groups << group->title();
    EXPECT_EQ(groups, (QStringList{"Input", "Print"}));
    QStringList texts;
    for (QLabel* label : Panel()->findChildren<QLabel*>()) texts << label->text();
    for (const char* text : {"Click the [Input] button to write the adjustment value of checked items in EEPROM. "
                             "Click the [Read] button to read the present adjustment value.",
                             "Click the [Print] button to print check pattern.", "Use Normal Paper (A4/Letter size)"}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "PWSensorInputBtn")->text(), "Input ");
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "PWSensorCheckBtn")->text(), "Read");
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "PWSensorPrintBtn")->text(), "Print");
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "PWSensorHowToAdjustBtn")->text(), "How to adjust");
    // previousTop starts at -1 so that the first edit, at any y of 0 or more, passes.
    int previousTop = -1;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(Box(row)->text(), row.caption);
        EXPECT_EQ(Edit(row)->maxLength(), 3);
        EXPECT_EQ(Spinner(row)->Minimum(), row.lowest);
        EXPECT_EQ(Spinner(row)->Maximum(), row.highest);
        // One row under the other, in the order Right, Left, Top, Bottom.
        EXPECT_GT(Edit(row)->y(), previousTop);
        previousTop = Edit(row)->y();
    }
}

TEST_F(PwSensorPanelTest, OpeningEmptiesEveryEditAndClearsEveryBox) {
    for (const Row& row : kRows) {
        Edit(row)->setText("4");
        Box(row)->setChecked(true);
    }
    // Reopening through OpenItem, which changes items first, empties all four rows.
    OpenItem();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(Edit(row)->text(), "");
        EXPECT_FALSE(Box(row)->isChecked());
    }
}

TEST_F(PwSensorPanelTest, TypingTicksTheRowAndEmptyingUnticksIt) {
    QTest::keyClicks(Edit(kTop), "-3");
    EXPECT_TRUE(Box(kTop)->isChecked());
    EXPECT_FALSE(Box(kLeft)->isChecked());
    // One backspace leaves "-", which is not empty, so the box stays ticked; the second empties
    // the edit and unticks it.
    QTest::keyClick(Edit(kTop), Qt::Key_Backspace);
    EXPECT_TRUE(Box(kTop)->isChecked());
    QTest::keyClick(Edit(kTop), Qt::Key_Backspace);
    EXPECT_FALSE(Box(kTop)->isChecked());
}

// The edit starts at start, arrow ("Up" or "Down") is appended to the spinner's name to find its
// button, which is pressed clicks times, and shown is the expected end value.
struct SpinCase {
    const char* name;
    const Row* row;
    const char* start;
    const char* arrow;
    int clicks;
    const char* shown;
};
// Names each case in test output by its name field.
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class PwSensorSpinner : public PwSensorPanelTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(PwSensorSpinner, StopsAtTheEdgesOwnLimitAndTicksTheRow) {
    const SpinCase& c = GetParam();
    Edit(*c.row)->setText(c.start);
    // The box is unticked first, so a ticked box at the end proves the arrow ticked it.
    Box(*c.row)->setChecked(false);
    auto* arrow = bench.Find<QToolButton>(bench.Main(), (std::string(c.row->upDown) + c.arrow).c_str());
    for (int i = 0; i < c.clicks; ++i) arrow->click();
    EXPECT_EQ(Edit(*c.row)->text(), c.shown);
    EXPECT_TRUE(Box(*c.row)->isChecked());
}

// Each case starts two steps from its limit and clicks five times: for Right, 17 goes to 18 and
// 19, then stays at 19 for the last three clicks.
INSTANTIATE_TEST_SUITE_P(Rows, PwSensorSpinner,
                         ::testing::Values(SpinCase{"RightUpToNineteen", &kRows[0], "17", "Up", 5, "19"},
                                           SpinCase{"LeftDownToMinusEight", &kRows[1], "-6", "Down", 5, "-8"},
                                           SpinCase{"TopUpToTen", &kRows[2], "8", "Up", 5, "10"},
                                           SpinCase{"BottomDownToMinusTen", &kRows[3], "-8", "Down", 5, "-10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PwSensorPanelTest, InputWritesTheTypedRowsAndShowsThemInTheAdjustedItems) {
    QTest::keyClicks(Edit(kTop), "10");
    QTest::keyClicks(Edit(kLeft), "-8");

    Click("PWSensorInputBtn");

    // Each typed edge is written to two cells: Top to 113 and 207, Left to 114 and 208. Read as
    // signed bytes, 0x3C is 60 = 10 × 6 and 0xE0 is -32 = -8 × 4, the same factors the Read test
    // shows.
    EXPECT_EQ(Cell(113), 0x3C);
    EXPECT_EQ(Cell(207), 0x3C);
    EXPECT_EQ(Cell(114), 0xE0);
    EXPECT_EQ(Cell(208), 0xE0);
    EXPECT_EQ(Memo(), "The PW sensor adjustment value has been written properly.");
    EXPECT_EQ(Field(kTop), "10");
    EXPECT_EQ(Field(kLeft), "-8");
    // Right was not typed, so its box is unticked and its adjusted-items field stays empty.
    EXPECT_EQ(Field(kRight), "");
}

TEST_F(PwSensorPanelTest, AnOffsetOutOfRangeIsRefusedWithItsRangeAndFocused) {
    // Cell 112 is preset, so finding it unchanged proves nothing was written for the refused row.
    Cell(112) = 0x11;
    QTest::keyClicks(Edit(kRight), "20");

    Click("PWSensorInputBtn");

    EXPECT_EQ(Memo(), "A range of input value is -8 to 19.");
    EXPECT_EQ(bench.Main().focusWidget(), Edit(kRight));
    EXPECT_EQ(Cell(112), 0x11);
    EXPECT_EQ(Field(kRight), "");
    // A refusal leaves the window enabled for another try.
    EXPECT_TRUE(bench.Main().isEnabled());
}

TEST_F(PwSensorPanelTest, InputWithNothingTickedAsksForAnItem) {
    // With no box ticked, Input refuses before any printer call.
    Click("PWSensorInputBtn");
    EXPECT_EQ(Memo(), "Please select item.");
    EXPECT_TRUE(bench.printer.Calls().empty());
}

TEST_F(PwSensorPanelTest, ReadFillsTheEditsAndLeavesNothingTicked) {
    // By these comments, Right and Left show the signed byte divided by 4 (0x4C is 76, and 76 / 4
    // = 19), and Top and Bottom divided by 6 (0xC4 is -60, giving -10; 0xFF is -1, which shows as
    // 0).
    Cell(112) = 0x4C;  // Right 19
    Cell(114) = 0xE0;  // Left -8
    Cell(113) = 0xFF;  // Top -1 / 6: 0
    Cell(115) = 0xC4;  // Bottom -10

    Click("PWSensorCheckBtn");

    EXPECT_EQ(Edit(kRows[0])->text(), "19");
    EXPECT_EQ(Edit(kRows[1])->text(), "-8");
    EXPECT_EQ(Edit(kRows[2])->text(), "0");
    EXPECT_EQ(Edit(kRows[3])->text(), "-10");
    // Filling the edits from the printer ticks no boxes, although typing into them would.
    for (const Row& row : kRows) EXPECT_FALSE(Box(row)->isChecked()) << row.caption;
    EXPECT_EQ(Memo(), "The PW sensor adjustment value has been read properly.");
}

TEST_F(PwSensorPanelTest, AFailedReadLeavesTheEditsEmpty) {
    // The edits start non-empty, so the test shows that a failed read empties them rather than
    // leaving old values.
    for (const Row& row : kRows) Edit(row)->setText("3");
    bench.printer.FailCall(vprinter::Op::ReadEeprom, 2, result::kLinkError);

    Click("PWSensorCheckBtn");

    for (const Row& row : kRows) EXPECT_EQ(Edit(row)->text(), "") << row.caption;
    EXPECT_TRUE(Memo().startsWith("Communication error occurred.")) << Memo().toStdString();
}

TEST_F(PwSensorPanelTest, PrintPrintsThePattern) {
    Click("PWSensorPrintBtn");
    EXPECT_EQ(Memo(), "The PW sensor adjustment pattern print has been completed.");
    // One sheet came out of the virtual printer.
    const auto tray = bench.printer.TrayDirectory("USB001");
    ASSERT_TRUE(std::filesystem::exists(tray));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tray), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace dazeze
