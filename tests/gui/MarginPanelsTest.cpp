// The head angular, first dot and top margin panels in the main window, on
// the virtual printer, driven by their controls' names: values typed or
// stepped, the gauges and distances they show, Input and Read through to the
// EEPROM and the adjusted items, refusals, and the three-choice group lying
// covered under the top margin gauges.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GuiBench.h"
#include "app/DazezeFormAdjust.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;

class MarginPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        // Later steps find the adjustment panels in the main window, so a failed connection stops
        // the test here.
        ASSERT_TRUE(bench.Main().isVisible());
    }
    void TearDown() override {
        // Hides every window the program opened so that none stays visible into the next test.
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    // Chooses an adjustment item and forgets what the link did so far.
    QWidget* Open(int item, const char* panel) {
        // Clicking the radio item brings the panel up. The log is cleared after that, so Sent()
        // and the call log hold only what the test's own clicks cause.
        bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp")->Item(item)->click();
        bench.printer.ClearLog();
        return bench.Find<QWidget>(bench.Main(), panel);
    }
    // Defaults to QWidget and otherwise returns the widget found by that object name as the type
    // asked for, so a renamed control fails the lookup instead of a later check.
    template <typename T = QWidget>
    T* Named(const char* name) { return bench.Find<T>(bench.Main(), name); }
    // Clicks a button and lets the re-enable timer tick, as it would a moment
    // after the handler's success text.
    void Click(const char* button) {
        Named<QAbstractButton>(button)->click();
        // The timer handler is called directly only when a handler left the main window disabled.
        // This re-enables it without waiting, so the next click in the same test reaches its
        // button.
        if (!bench.Main().isEnabled()) bench.program.FormAdjust().DisableTimerTimer();
    }
    void Type(const char* edit, const char* text) {
        // Clearing first makes the typed text replace the old value rather than append to it, so
        // "10" after "125" reads "10" and not "12510".
        Named<QLineEdit>(edit)->clear();
        QTest::keyClicks(Named<QLineEdit>(edit), text);
    }
    QString Text(const char* edit) { return Named<QLineEdit>(edit)->text(); }
    QString Memo() { return Named<QPlainTextEdit>("StatusMemo")->toPlainText(); }
    QString Field(const char* panel) { return Named<QLabel>(panel)->text(); }
    // Returns a reference into the virtual unit's EEPROM, so a test can preset a byte before a
    // Read and check it after an Input.
    std::uint8_t& Cell(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }
    // The gauges and the distance panel, as one line to compare.
    std::string Shown(const char* first, const char* second, const char* distance) {
        // Joins both gauge values and the distance label into one string such as "50/50 0.0000
        // mm", so a single comparison covers all three.
        return std::to_string(Named<QProgressBar>(first)->value()) + "/" +
               std::to_string(Named<QProgressBar>(second)->value()) + " " +
               Named<QLabel>(distance)->text().toStdString();
    }
    std::string FirstDotShown() { return Shown("LeftMarginGauge", "RightMarginGauge", "LandMarginInputRealValuePnl"); }
    std::string TopMarginShown() { return Shown("TopMarginGauge", "BottomMarginGauge", "TopMarginInputRealValuePnl"); }
    std::vector<std::uint8_t> Sent() {
        std::vector<std::uint8_t> all;
        // Flattens every data packet in order, so a test compares the whole byte stream however it
        // was split.
        for (const auto& packet : bench.printer.DataPackets()) all.insert(all.end(), packet.begin(), packet.end());
        return all;
    }
    static std::vector<std::uint8_t> LineFeeds(int n) {
        std::vector<std::uint8_t> bytes;
        // Each line feed is the pair CR LF, so LineFeeds(20) is 40 bytes.
        for (int i = 0; i < n; ++i) bytes.insert(bytes.end(), {0x0D, 0x0A});
        return bytes;
    }

    GuiBench bench;
};

// ------------------------------------------------------------ head angular

TEST_F(MarginPanelsTest, HeadAngularInputWritesTheValueAndShowsIt) {
    Open(3, "HeadAngAdjustPnl");
    // The edit holds at most two characters, enough for a sign and one digit such as "-2".
    EXPECT_EQ(Named<QLineEdit>("HeadAngularInputEdit")->maxLength(), 2);

    Type("HeadAngularInputEdit", "-2");
    Click("HeadAngularInputBtn");

    // -2 is stored as its two's complement byte, 0xFE.
    EXPECT_EQ(Cell(117), 0xFE);
    EXPECT_EQ(Field("ShowHeadAngularAdjustValuePnl"), "-2");
    EXPECT_EQ(Memo(), "The head angular adjustment value has been written properly.");
}

TEST_F(MarginPanelsTest, HeadAngularRefusesFourAndFocusesTheEdit) {
    Open(3, "HeadAngAdjustPnl");
    // A known byte, so finding 0x01 unchanged after the refusal shows that nothing was written.
    Cell(117) = 0x01;

    Type("HeadAngularInputEdit", "4");
    // Focus is put on the button first, so the later check proves the refusal itself moved focus
    // back to the edit.
    Named<QPushButton>("HeadAngularInputBtn")->setFocus();
    Click("HeadAngularInputBtn");

    EXPECT_EQ(Memo(), "Head angular value is wrong.");
    EXPECT_EQ(bench.Main().focusWidget(), Named<QWidget>("HeadAngularInputEdit"));
    EXPECT_EQ(Cell(117), 0x01);
    // The panel that shows the written value stays empty after a refusal.
    EXPECT_EQ(Field("ShowHeadAngularAdjustValuePnl"), "");
}

TEST_F(MarginPanelsTest, HeadAngularReadAndSpinnerStayInTheRange) {
    Open(3, "HeadAngAdjustPnl");
    // 0xFD is -3 as a signed byte, the value the spinner's lower end matches below.
    Cell(117) = 0xFD;

    Click("HeadAngularReadBtn");
    EXPECT_EQ(Text("HeadAngularInputEdit"), "-3");
    EXPECT_EQ(Memo(), "The head angular adjustment value has been read properly.");

    // Down at -3 leaves -3, and eight ups from there stop at 3, so the spinner keeps the value
    // within -3..3.
    Click("HeadAngularAdjustUpDownDown");
    EXPECT_EQ(Text("HeadAngularInputEdit"), "-3");
    for (int i = 0; i < 8; ++i) Click("HeadAngularAdjustUpDownUp");
    EXPECT_EQ(Text("HeadAngularInputEdit"), "3");
}

TEST_F(MarginPanelsTest, HeadAngularPaperFeedSendsTwentyLineFeeds) {
    Open(3, "HeadAngAdjustPnl");
    Click("HeadAngularPaperFeedBtn");
    EXPECT_EQ(Sent(), LineFeeds(20));
}

// ------------------------------------------------------------ first dot

TEST_F(MarginPanelsTest, FirstDotStartsCentredWithItsStepButtonsHinted) {
    Open(6, "LandMarginAdjustPnl");
    EXPECT_EQ(Text("LandMarginInputEdit"), "0");
    // A freshly opened panel shows 0 with both gauges at 50 and no distance.
    EXPECT_EQ(FirstDotShown(), "50/50 0.0000 mm");
    struct Hint { const char* button; const char* hint; };
    for (Hint h : {Hint{"GotoLeftEdgeBitBtn", "To the edge of left"},
                   Hint{"SteptoLeftBitBtn", "To the left four points at a time"}, Hint{"CenteringBitBtn", "Centering"},
                   Hint{"SteptoRightBitBtn", "To the right four points at a time"},
                   Hint{"GotoRightEdgeBitBtn", "To the edge of right"}}) {
        SCOPED_TRACE(h.button);
        EXPECT_EQ(Named<QPushButton>(h.button)->toolTip(), h.hint);
        // Besides its hint, each step button must carry an icon.
        EXPECT_FALSE(Named<QPushButton>(h.button)->icon().isNull());
    }
}

TEST_F(MarginPanelsTest, FirstDotStepButtonsStopAtTheEnds) {
    Open(6, "LandMarginAdjustPnl");
    struct Step { const char* typed; const char* button; const char* value; const char* shown; };
    // Stepping right from 125 would pass 127 and is held there, and stepping left from -126 is
    // held at -128. Stepping left from 10 gives 6, four points. The distances work out to about
    // 0.01764 mm a unit: 127 gives 2.2403 mm, -128 gives -2.2579 mm and 6 gives 0.1058 mm.
    for (Step s : {Step{"125", "SteptoRightBitBtn", "127", "100/0 2.2403 mm"},
                   Step{"-126", "SteptoLeftBitBtn", "-128", "0/100 -2.2579 mm"},
                   Step{"10", "SteptoLeftBitBtn", "6", "52/48 0.1058 mm"},
                   Step{"10", "GotoRightEdgeBitBtn", "127", "100/0 2.2403 mm"},
                   Step{"10", "GotoLeftEdgeBitBtn", "-128", "0/100 -2.2579 mm"},
                   Step{"10", "CenteringBitBtn", "0", "50/50 0.0000 mm"}}) {
        SCOPED_TRACE(std::string(s.typed) + " " + s.button);
        Type("LandMarginInputEdit", s.typed);
        Click(s.button);
        EXPECT_EQ(Text("LandMarginInputEdit"), s.value);
        EXPECT_EQ(FirstDotShown(), s.shown);
    }
}

TEST_F(MarginPanelsTest, FirstDotSpinnerRecomputesTheGauges) {
    Open(6, "LandMarginAdjustPnl");
    Type("LandMarginInputEdit", "125");
    // The spinner moves one at a time: 125 becomes 126, shown as 99/1 and 2.2226 mm. Two more ups
    // stop at 127.
    Click("LandMarginInputUpDownUp");
    EXPECT_EQ(Text("LandMarginInputEdit"), "126");
    EXPECT_EQ(FirstDotShown(), "99/1 2.2226 mm");
    Click("LandMarginInputUpDownUp");
    Click("LandMarginInputUpDownUp");
    EXPECT_EQ(Text("LandMarginInputEdit"), "127");
    EXPECT_EQ(FirstDotShown(), "100/0 2.2403 mm");
}

TEST_F(MarginPanelsTest, FirstDotInputRefusesTwoHundredAndWritesMinus32) {
    Open(6, "LandMarginAdjustPnl");
    Cell(89) = 0x05;

    Type("LandMarginInputEdit", "200");
    Named<QPushButton>("LandMarginInputBtn")->setFocus();
    Click("LandMarginInputBtn");
    EXPECT_EQ(Memo(), "A range of input value is -128 to 127.");
    EXPECT_EQ(bench.Main().focusWidget(), Named<QWidget>("LandMarginInputEdit"));
    // The range check refuses 200 before any call reaches the printer, so the cleared call log
    // stays empty and the preset byte is kept.
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_EQ(Cell(89), 0x05);

    Type("LandMarginInputEdit", "-32");
    Click("LandMarginInputBtn");
    // -32 is stored as its two's complement byte, 0xE0.
    EXPECT_EQ(Cell(89), 0xE0);
    EXPECT_EQ(Field("ShowFirstDotPnl"), "-32");
    EXPECT_EQ(Memo(), "The first dot adjustment value has been written properly.");
}

TEST_F(MarginPanelsTest, FirstDotReadShowsTheStoredValue) {
    Open(6, "LandMarginAdjustPnl");
    // 0x7F is 127, the top of the range, so the read puts both gauges and the distance at the
    // right-hand end.
    Cell(89) = 0x7F;

    Click("LandMarginCheckBtn");

    EXPECT_EQ(Text("LandMarginInputEdit"), "127");
    EXPECT_EQ(FirstDotShown(), "100/0 2.2403 mm");
    EXPECT_EQ(Memo(), "The first dot adjustment value has been read properly.");
}

TEST_F(MarginPanelsTest, FirstDotFailedReadLeavesTheEditEmpty) {
    Open(6, "LandMarginAdjustPnl");
    Type("LandMarginInputEdit", "12");
    // The number is the call's ordinal, so the first EEPROM read returns a link error.
    bench.printer.FailCall(vprinter::Op::ReadEeprom, 1, result::kLinkError);

    Click("LandMarginCheckBtn");

    // A failed read clears the edit rather than keeping the "12" typed before it.
    EXPECT_EQ(Text("LandMarginInputEdit"), "");
    EXPECT_TRUE(Memo().startsWith("Communication error occurred."));
}

TEST_F(MarginPanelsTest, FirstDotPaperFeedSendsFiveLineFeeds) {
    Open(6, "LandMarginAdjustPnl");
    Click("LandMarginFeedBtn");
    EXPECT_EQ(Sent(), LineFeeds(5));
}

// ------------------------------------------------------------ top margin

TEST_F(MarginPanelsTest, TopMarginStepsSixAtATimeAndWrites) {
    Open(7, "TopMarginMainPnl");
    EXPECT_EQ(TopMarginShown(), "50/50 0.0000 mm");

    // Top margin step buttons move six at a time: up from 0 gives -6, and two downs give 6. Then a
    // typed 9 plus one spinner step gives 10, shown as 53/47 and 0.3528 mm, about 0.03528 mm a
    // unit.
    Click("SteptoTopBitBtn");
    EXPECT_EQ(Text("TopMarginInputEdit"), "-6");
    Click("SteptoBottomBitBtn");
    Click("SteptoBottomBitBtn");
    EXPECT_EQ(Text("TopMarginInputEdit"), "6");
    Type("TopMarginInputEdit", "9");
    Click("TopMarginInputUpDownUp");
    EXPECT_EQ(TopMarginShown(), "53/47 0.3528 mm");

    Click("TopMarginInputValueBtn");
    // Input writes the edit's value as it stands after the spinner step, 10.
    EXPECT_EQ(Cell(87), 10);
    EXPECT_EQ(Field("ShowTopMarginPnl"), "10");
    EXPECT_EQ(Memo(), "The top margin adjustment value has been written properly.");
}

TEST_F(MarginPanelsTest, TopMarginOfMinus32ReadsInBothGroups) {
    Open(7, "TopMarginMainPnl");
    // 0xE0 is -32. The numeric read gives -1.1290 mm, and the three-choice combo, unset at index
    // -1 until its own Read, then shows "-" for the same byte.
    Cell(87) = 0xE0;

    Click("TopMarginCheckValueBtn");
    EXPECT_EQ(Text("TopMarginInputEdit"), "-32");
    EXPECT_EQ(TopMarginShown(), "38/62 -1.1290 mm");

    auto* choices = Named<QComboBox>("TopMarginInputComboBox");
    EXPECT_EQ(choices->currentIndex(), -1);
    Click("TopMarginReadBtn");
    EXPECT_EQ(choices->currentText(), "-");
    EXPECT_EQ(Memo(), "The top margin adjustment value has been read properly.");
}

TEST_F(MarginPanelsTest, TheThreeChoiceGroupLiesCoveredUnderTheGauges) {
    QWidget* panel = Open(7, "TopMarginMainPnl");
    auto* choices = Named<QComboBox>("TopMarginInputComboBox");
    // Both groups are reached as parents of known controls. A null cast means that control does
    // not sit directly in a group box.
    auto* gauges = qobject_cast<QGroupBox*>(Named<QProgressBar>("TopMarginGauge")->parentWidget());
    auto* threeChoices = qobject_cast<QGroupBox*>(choices->parentWidget());
    ASSERT_NE(gauges, nullptr);
    ASSERT_NE(threeChoices, nullptr);
    EXPECT_NE(gauges, threeChoices);
    EXPECT_EQ(gauges->geometry(), threeChoices->geometry());
    EXPECT_EQ(gauges->title(), "Input");
    EXPECT_EQ(threeChoices->title(), "Input");
    // What is under the combo box's middle is the gauge group, not the combo.
    QWidget* found = panel->childAt(choices->mapTo(panel, choices->rect().center()));
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found == gauges || gauges->isAncestorOf(found));
    EXPECT_TRUE(gauges->autoFillBackground());
    QStringList items;
    for (int i = 0; i < choices->count(); ++i) items << choices->itemText(i);
    EXPECT_EQ(items, (QStringList{"-", "0", "+"}));
}

TEST_F(MarginPanelsTest, TheThreeChoiceInputSetsPlusForty) {
    Open(7, "TopMarginMainPnl");
    // Index 2 is "+", which the group's Input stores as 0x28 (40) and shows in quotes.
    Named<QComboBox>("TopMarginInputComboBox")->setCurrentIndex(2);

    Click("TopMarginInputBtn");

    EXPECT_EQ(Cell(87), 0x28);
    EXPECT_EQ(Field("ShowTopMarginPnl"), "\"+\"");
    EXPECT_EQ(Memo(), "The top margin adjustment value has been written properly.");
}

TEST_F(MarginPanelsTest, PrintButtonsSayTheirPrintIsDone) {
    // Each print button must leave its completion text in the memo and send at least one data
    // packet. Open runs again for each case, so its log holds only that print.
    struct Case { int item; const char* panel; const char* button; const char* completion; };
    for (Case c : {Case{3, "HeadAngAdjustPnl", "HeadAngularPrintBtn", "The head angular pattern print has been completed."},
                   Case{6, "LandMarginAdjustPnl", "LandMarginPrintBtn", "The first dot pattern print has been completed."},
                   Case{7, "TopMarginMainPnl", "TopMarginPrintBtn",
                        "The top margin adjustment pattern print has been completed."},
                   Case{7, "TopMarginMainPnl", "FirmCheckBtn", "The Firmware check print has been completed."}}) {
        SCOPED_TRACE(c.button);
        Open(c.item, c.panel);
        Click(c.button);
        EXPECT_EQ(Memo(), c.completion);
        EXPECT_FALSE(bench.printer.DataPackets().empty());
    }
}

}  // namespace
}  // namespace dazeze
