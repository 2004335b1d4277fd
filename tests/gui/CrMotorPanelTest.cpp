// The CR motor offset panel in the main window, on the virtual printer: its
// controls and texts, the boxes cleared on every opening, Memo1 focusing OK,
// the fixed write with its confirmation answered, a cancel, and the Japanese
// error box of a measurement whose passes disagree as the window shows it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "GuiBench.h"
#include "app/DialogService.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// The four replaced-part boxes in the same order as the captions in ShowsItsControlsAndTexts,
// which pairs the two lists by index.
constexpr const char* kBoxes[] = {"ReplaceMainBoardCheckBox", "ReplaceCRMotorCheckBox", "ReplacePSBoardCheckBox",
                                  "ReplaceCRMainShaftCheckBox"};

class CrMotorPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        // Gives byte 86 a known value before any test runs, so a test can tell a write (66 or 42
        // afterwards) from no write (0x5A still there).
        bench.printer.Unit("USB001").eeprom[86] = 0x5A;
        // Item 8 of the adjustment group opens the CR motor panel that every test here works on;
        // ShowsItsControlsAndTexts asserts that it is visible.
        Adjust()->Item(8)->click();
        // Clears the printer log after the panel opens, so Calls() holds only what the OK button
        // sends and an empty log means nothing was sent.
        bench.printer.ClearLog();
    }
    void TearDown() override {
        // Hides every window the program opened, so none is left shown when the bench goes away.
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    RadioGroup* Adjust() { return bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp"); }
    QWidget* Panel() { return bench.Find<QWidget>(bench.Main(), "CRHeatProtectOffsetPnl"); }
    // Boxes are searched for only among the panel's descendants, so a box of the same name
    // elsewhere in the window would not be found.
    QCheckBox* Box(const char* name) { return bench.Find<QCheckBox>(*Panel(), name); }
    QPushButton* Ok() { return bench.Find<QPushButton>(*Panel(), "CRHeatProtectOffsetOKBtn"); }
    // The status memo is searched for in the whole main window, not in the panel.
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    // Reads byte 86 straight from the virtual unit, without going through the program.
    std::uint8_t Offset86() { return bench.printer.Unit("USB001").eeprom[86]; }

    GuiBench bench;
};

TEST_F(CrMotorPanelTest, ShowsItsControlsAndTexts) {
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*Panel(), "CRHeatProtectOffsetTitleLbl")->text(),
              "Offset input for CR motor calorific limitation ");
    const char* captions[] = {"Main board", "CR motor", "PS board", "CR guide shaft"};
    // Takes the first box's parent as the group, then requires the other three boxes to share it,
    // so a box placed outside the group fails.
    auto* parts = Box(kBoxes[0])->parentWidget();
    EXPECT_EQ(qobject_cast<QGroupBox*>(parts)->title(), "replaced parts");
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        EXPECT_EQ(Box(kBoxes[i])->text(), captions[i]);
        EXPECT_EQ(Box(kBoxes[i])->parentWidget(), parts);
    }
    EXPECT_EQ(Ok()->text(), "OK");
    QStringList texts;
    // Collects the text of every label on the panel, nested or not, so each sentence below is
    // found wherever it sits and in any order.
    for (QLabel* label : Panel()->findChildren<QLabel*>()) texts << label->text();
    for (const char* text :
         {"Please check all of the replaced parts and click [OK] button.",
          "Be sure to perform this sequence when you replace some of the following parts with new one.",
          "1.Main board", "2.CR motor", "3.PS board", "Excepting the above, do not perform this sequence.",
          "When you replace only the main board, we recommend to perform the EEPROM data copy function. This function "
          "is under the Maintenance Tab. If the copy function is completed properly, this sequence is not "
          "nesessary."}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
}

TEST_F(CrMotorPanelTest, EveryOpeningClearsTheFourBoxes) {
    // Ticks all four boxes, chooses item 0, then calls Memo1Click; the panel that comes back is
    // expected to have every box cleared.
    for (const char* name : kBoxes) Box(name)->setChecked(true);
    Adjust()->Item(0)->click();
    bench.program.FormAdjust().Memo1Click();
    for (const char* name : kBoxes) EXPECT_FALSE(Box(name)->isChecked()) << name;
}

TEST_F(CrMotorPanelTest, Memo1FocusesOk) {
    // Chooses another item first, so the test shows that Memo1Click brings the panel back and
    // moves the focus to its OK button.
    Adjust()->Item(1)->click();
    bench.program.FormAdjust().Memo1Click();
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(bench.Main().focusWidget(), Ok());
}

TEST_F(CrMotorPanelTest, OkAfterANewMainBoardWritesTheFixedOffsetOnceConfirmed) {
    Box("ReplaceMainBoardCheckBox")->setChecked(true);

    // No answer is queued, so the confirmation takes the bench's default answer and the write goes
    // ahead.
    Ok()->click();

    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_EQ(bench.dialogs.shown[0].ownerName, "FormAdjust");
    EXPECT_EQ(bench.dialogs.shown[0].request.caption, "Confirm");
    EXPECT_EQ(bench.dialogs.shown[0].request.text,
              "Once you select OK button, the offset for CR motor calorific limitation will automatically be "
              "registered.");
    // With only the main board ticked, the value 66 lands at byte 86 even though no measurement
    // was queued on the printer.
    EXPECT_EQ(Offset86(), 66);
    EXPECT_EQ(Memo(), "The offset for CR motor calorific limitation has completed.");
}

TEST_F(CrMotorPanelTest, CancelLeavesThePrinterAlone) {
    Box("ReplacePSBoardCheckBox")->setChecked(true);
    Box("ReplaceCRMainShaftCheckBox")->setChecked(true);
    // Queues Cancel as the answer to the one confirmation the click brings up.
    bench.dialogs.answers.push_back(MessageAnswer::Cancel);

    Ok()->click();

    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    // The PS board and shaft pair asks about the measurement sequence, not about the fixed offset
    // that the main board alone asks about.
    EXPECT_EQ(bench.dialogs.shown[0].request.text,
              "Once you select OK button, the CR motor drive dispersion measurement sequence will be run.");
    // After Cancel nothing reaches the printer: the log cleared in SetUp stays empty and byte 86
    // keeps 0x5A.
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_EQ(Offset86(), 0x5A);
    EXPECT_EQ(Memo(), "");
}

TEST_F(CrMotorPanelTest, TheShaftAloneIsNotNecessary) {
    Box("ReplaceCRMainShaftCheckBox")->setChecked(true);
    Ok()->click();
    // The shaft alone brings up no confirmation at all: nothing is sent, and only the memo
    // explains why.
    EXPECT_TRUE(bench.dialogs.shown.empty());
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_TRUE(Memo().startsWith("It's not necessary to execute this function"));
}

TEST_F(CrMotorPanelTest, PassesThatDisagreeShowTheJapaneseBoxAndNoSuccess) {
    // Six readings, three for each pass; the second pass lies far from the first, which is the
    // disagreement this test needs.
    bench.printer.QueueCrMeasurements("USB001", {370, 381, 375, 690, 700, 695});
    Box("ReplaceCRMotorCheckBox")->setChecked(true);
    Box("ReplaceCRMainShaftCheckBox")->setChecked(true);

    Ok()->click();

    // Two boxes are shown: the confirmation first, then the error box at index 1.
    ASSERT_EQ(bench.dialogs.shown.size(), 2u);
    const MessageRequest& box = bench.dialogs.shown[1].request;
    EXPECT_EQ(box.caption, "Error!");
    EXPECT_EQ(box.icon, MessageIcon::Error);
    // What the message box shows: 33 characters, not the bytes of their UTF-8.
    const QString shown = app::ToDisplayText(box.text);
    EXPECT_EQ(shown, QString::fromUtf16(u"CRばらつき実行時にエラーが発生しました。再度、実施してください。"));
    EXPECT_EQ(shown.size(), 33);
    // The offset of the disagreeing passes is stored all the same: sums
    // 1126 and 2085 give 42 at 86.
    EXPECT_EQ(Offset86(), 42);
    // The memo reports the stored offset and asks for the measurement again; no success line
    // appears.
    EXPECT_EQ(Memo(),
              "The CR motor drive measurements varied too much.\n"
              "The offset has been registered, but run the CR motor drive dispersion measurement again.");
}

}  // namespace
}  // namespace dazeze
