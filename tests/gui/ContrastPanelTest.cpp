// The liquid crystal contrast panel in the main window, on the virtual
// printer: the value only the spinner sets, held to -16..16; Input writes
// it and Read reads it again, also while the printer reports an error.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <ostream>

#include "GuiBench.h"
#include "app/FormWidgets.h"
#include "app/panels/UpDown.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;

// Fixture that connects, stores 3 in the contrast cell and then chooses item 2 of the appendix
// group. The ASSERT shows the edit already reads "3", so choosing the panel reads the cell, and
// the cell must be set before the click.
class ContrastPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        Cell() = 0x03;
        bench.Find<RadioGroup>(bench.Main(), "AppendixRdoGrp")->Item(2)->click();
        ASSERT_EQ(Edit()->text(), "3");
        bench.printer.ClearLog();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    QLineEdit* Edit() { return bench.Find<QLineEdit>(bench.Main(), "ContrastEdit"); }
    // Builds "ContrastUpDownUp" or "ContrastUpDownDown" from the argument.
    QToolButton* Arrow(const char* which) {
        return bench.Find<QToolButton>(bench.Main(), (std::string("ContrastUpDown") + which).c_str());
    }
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    // What the re-enable timer does on its tick after a success text: the
    // window takes clicks again.
    void TimerTick() { bench.program.FormAdjust().DisableTimerTimer(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    // A reference into the virtual printer's EEPROM for USB001, so tests can plant a value before
    // Read and inspect it after Input.
    std::uint8_t& Cell() { return bench.printer.Unit("USB001").eeprom[132]; }

    GuiBench bench;
};

TEST_F(ContrastPanelTest, ShowsItsTextsAndTheSpinnersRange) {
    auto* panel = bench.Find<QWidget>(bench.Main(), "ContrastPnl");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
    // The texts are checked with contains, so neither their order nor any extra labels matter
    // here.
    for (const char* text : {"Liquid crystal contrast standard value adjustment ",
                             "Click the [Input] button to write the adjustment value.",
                             "The range of adjustment value is -16 to 16.",
                             "If the printer is not restarted, this function is not reflected."}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
    EXPECT_EQ(bench.Find<QPushButton>(*panel, "ContrastBtn")->text(), "Input");
    EXPECT_EQ(bench.Find<QPushButton>(*panel, "ContrastReadBtn")->text(), "Read");
    auto* spinner = bench.Find<app::UpDown>(*panel, "ContrastUpDown");
    EXPECT_EQ(spinner->Minimum(), -16);
    EXPECT_EQ(spinner->Maximum(), 16);
    EXPECT_TRUE(Edit()->isReadOnly());
    // Typing into the read-only edit changes nothing; only the spinner sets the value.
    QTest::keyClicks(Edit(), "9");
    EXPECT_EQ(Edit()->text(), "3");
}

// stored is the raw cell byte that Read loads, shown is the edit's text after five arrow clicks,
// and written is the byte Input must leave in the cell.
struct SpinCase {
    const char* name;
    std::uint8_t stored;
    const char* arrow;
    const char* shown;
    std::uint8_t written;
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class ContrastSpinAndInput : public ContrastPanelTest, public ::testing::WithParamInterface<SpinCase> {};

// Five steps from 13 or -13 run into the limit; Input writes what is shown.
TEST_P(ContrastSpinAndInput, TheSpinnerStopsAtTheLimitAndInputWritesIt) {
    const SpinCase& c = GetParam();
    Cell() = c.stored;
    Click("ContrastReadBtn");
    // Read disables the window until the timer ticks, so the tick has to come before the arrow
    // clicks can have any effect.
    TimerTick();
    for (int i = 0; i < 5; ++i) Arrow(c.arrow)->click();
    EXPECT_EQ(Edit()->text(), c.shown);

    Click("ContrastBtn");

    EXPECT_EQ(Cell(), c.written);
    EXPECT_EQ(Memo(), "The liquid crystal contrast standard value has been written properly.");
}

// Lowest: 0xF3 reads as -13, and five Down clicks would reach -18 but stop at -16, which is
// written as 0xF0. Highest: 0x0D is 13, five Up clicks stop at 16, and 16 is written as 0x10.
INSTANTIATE_TEST_SUITE_P(Limits, ContrastSpinAndInput,
                         ::testing::Values(SpinCase{"Lowest", 0xF3, "Down", "-16", 0xF0},
                                           SpinCase{"Highest", 0x0D, "Up", "16", 0x10}),
                         [](const auto& info) { return std::string(info.param.name); });

// 0xF4 read as a signed byte gives -12. The pause is measured on the bench's clock as the
// difference across the click, so 500 ms must pass between the two readings.
TEST_F(ContrastPanelTest, ReadShowsTheStoredValueAfterThePause) {
    Cell() = 0xF4;
    const std::int64_t slept = bench.clock.SleptMs();

    Click("ContrastReadBtn");

    EXPECT_EQ(Edit()->text(), "-12");
    EXPECT_EQ(bench.clock.SleptMs() - slept, 500);
    EXPECT_EQ(Memo(), "The liquid crystal contrast standard value has been read properly.");
}

TEST_F(ContrastPanelTest, InputAndReadGoOnWhileThePrinterIsOutOfPaper) {
    bench.printer.SetState(printer_state::kError, kErrorPaperOut);
    // One Up click from the 3 loaded in SetUp makes 4, which Input writes even though the printer
    // reports an error.
    Arrow("Up")->click();

    Click("ContrastBtn");
    EXPECT_EQ(Cell(), 4);
    EXPECT_EQ(Memo(), "The liquid crystal contrast standard value has been written properly.");
    // Without this tick the window would still be disabled from the write, and the Read click
    // below would do nothing.
    TimerTick();

    Cell() = 0xF0;
    Click("ContrastReadBtn");
    EXPECT_EQ(Edit()->text(), "-16");
    EXPECT_EQ(Memo(), "The liquid crystal contrast standard value has been read properly.");
}

// A stored byte no spinner could have set is shown as it is, and refused
// if written back as it stands.
TEST_F(ContrastPanelTest, AStoredValueOutOfRangeIsNotWrittenBack) {
    // 0x30 has its high bit clear, so it reads as 48, a value outside -16 to 16. Input refuses it:
    // the range text goes to the memo, the cell keeps 0x30, and the focus returns to the edit.
    Cell() = 0x30;
    Click("ContrastReadBtn");
    ASSERT_EQ(Edit()->text(), "48");
    TimerTick();

    Click("ContrastBtn");

    EXPECT_EQ(Memo(), "The range of adjustment value is -16 to 16.");
    EXPECT_EQ(Cell(), 0x30);
    EXPECT_EQ(bench.Main().focusWidget(), Edit());
}

}  // namespace
}  // namespace dazeze
