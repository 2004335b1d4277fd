// The program's windows driven by their names: start-up selection and OK,
// the main window frame, its status memo and item modes, and the quit flow.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QTimer>

#include "GuiBench.h"
#include "app/DazezeFormAbout.h"
#include "app/DazezeFormQuit.h"
#include "app/FormWidgets.h"
#include "guide/GuideWindow.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

std::vector<Op> Ops(const vprinter::VirtualPrinter& printer) {
    std::vector<Op> ops;
    for (const auto& call : printer.Calls()) ops.push_back(call.op);
    return ops;
}

// Collects a combo box's entries in index order, so a whole list can be compared in one
// expectation; an empty combo gives an empty list.
QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Each test gets its own bench; SetUp starts the program, so the start-up window is already shown
// when the test body runs, as CreatesThirteenWindowsInOrder checks.
class ProgramShellTest : public ::testing::Test {
protected:
    void SetUp() override { bench.program.Start(); }
    void TearDown() override {
        // Hides every window the program made, so no top-level window stays shown after the test.
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    // Defaults to model index 0 on the first USB port; an ASSERT inside a void helper only leaves
    // the helper, so a failed connect is recorded but the test body still runs.
    void Connect(int model = 0, const QString& port = QStringLiteral("USB001 (Dededu Zuduz M700)")) {
        bench.ChooseAndConnect(model, port, 0);
        ASSERT_TRUE(bench.Main().isVisible());
    }

    // Memo, Group and Visible look their widgets up by object name inside the main window only.
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    RadioGroup* Group(const char* name) { return bench.Find<RadioGroup>(bench.Main(), name); }
    bool Visible(const char* name) { return bench.Find<QWidget>(bench.Main(), name)->isVisible(); }

    GuiBench bench;
};

// The names come in the program's creation order; the titles of the first and last guide match the
// first and last HowTo window.
TEST_F(ProgramShellTest, CreatesThirteenWindowsInOrder) {
    QStringList names;
    for (QWidget* window : bench.program.Windows()) names << window->objectName();
    EXPECT_EQ(names, (QStringList{"FormBoot", "FormAdjust", "AboutBox", "FormQuit", "HowToHdAngAdjustForm",
                                  "HowToBidAdjustForm", "HowToPWAdjustForm", "HowToCheckA4PatForm",
                                  "HowToTopMarginAdjustForm", "HowToFirstDotAdjustForm",
                                  "HowToCheckA4PatNormalForm", "HowToCheckA4Pad2Form", "HowToCheckCDRForm"}));
    EXPECT_EQ(bench.program.Guides()[0]->windowTitle(), "How to head angular adjustment");
    EXPECT_EQ(bench.program.Guides()[8]->windowTitle(), "How to check the CD-R print");
    EXPECT_TRUE(bench.Boot().isVisible());
    EXPECT_FALSE(bench.Main().isVisible());
}

// Before any choice, the port list starts on Auto selection, no model is chosen, and the market
// list stays empty until a model is activated.
TEST_F(ProgramShellTest, StartUpWindowListsPortsWithTheirModels) {
    EXPECT_EQ(bench.Boot().windowTitle(), "RIRIZ printer adjustment program");
    EXPECT_EQ(bench.Boot().size(), QSize(562, 255));
    auto* ports = bench.Find<QComboBox>(bench.Boot(), "InterfaceCombo");
    EXPECT_EQ(Items(ports), (QStringList{"Auto selection", "USB001 (Dededu Zuduz M700)",
                                         "USB002 (Dededu Zuduz M710)", "USB003 (Dededu Zuduz M720)"}));
    EXPECT_EQ(ports->currentIndex(), 0);
    auto* models = bench.Find<QComboBox>(bench.Boot(), "ModelNameCombo");
    EXPECT_EQ(Items(models), (QStringList{"Dededu Zuduz M700", "Dededu Zuduz M710", "Dededu Zuduz M720"}));
    EXPECT_EQ(models->currentIndex(), -1);
    EXPECT_EQ(bench.Find<QComboBox>(bench.Boot(), "DestinationCombo")->count(), 0);
}

// setCurrentIndex alone does not emit activated, so the test emits it by hand to run the handler
// that a user's choice would.
TEST_F(ProgramShellTest, ChoosingAModelOffersItsMarketsAndClearsTheMarket) {
    auto* models = bench.Find<QComboBox>(bench.Boot(), "ModelNameCombo");
    auto* destinations = bench.Find<QComboBox>(bench.Boot(), "DestinationCombo");
    models->setCurrentIndex(1);
    emit models->activated(1);
    EXPECT_EQ(Items(destinations), (QStringList{"PACIFIC", "KOREA", "CHINA", "TAIWAN"}));
    destinations->setCurrentIndex(2);
    models->setCurrentIndex(0);
    emit models->activated(0);
    // Switching from the second model to the first replaces the four markets with two and drops
    // the chosen market, leaving index -1.
    EXPECT_EQ(Items(destinations), (QStringList{"US", "EURO"}));
    EXPECT_EQ(destinations->currentIndex(), -1);

    // With no market chosen, OK must do nothing at all: no printer call, no message box, and the
    // start-up window stays.
    bench.printer.ClearLog();
    bench.Find<QPushButton>(bench.Boot(), "PortSelectOKBtn")->click();
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_TRUE(bench.Boot().isVisible());
    EXPECT_TRUE(bench.dialogs.shown.empty());
}

TEST_F(ProgramShellTest, OkConnectsAndTheMainWindowReportsTheStatus) {
    bench.printer.ClearLog();
    Connect(2, QStringLiteral("USB003 (Dededu Zuduz M720)"));
    EXPECT_FALSE(bench.Boot().isVisible());
    const std::vector<Op> start = {Op::SetRCode, Op::PortClose, Op::PortOpen, Op::CheckDeviceId, Op::Negotiation,
                                   // the main window's Get Status reconnects from scratch
                                   Op::PortClose, Op::PortOpen, Op::CheckDeviceId, Op::Negotiation,
                                   Op::InquireStatus};
    EXPECT_EQ(Ops(bench.printer), start);
    // The shared context records the port that was chosen on the start-up window.
    EXPECT_EQ(bench.program.Context().selection.portNumber, 0x403);
    EXPECT_EQ(bench.Find<QLabel>(bench.Main(), "ModelNameLbl")->text(), "DEDEDU ZUDUZ M720");
    EXPECT_TRUE(Memo().startsWith("Printer is ready.\nInk remaining amount;\n Black:")) << Memo().toStdString();
    EXPECT_TRUE(Group("AdjustRdoGrp")->Item(4)->isEnabled());
}

TEST_F(ProgramShellTest, FailedOpenShowsMessageAAndStays) {
    // PortOpen is made to fail with a port I/O error, which gives the longer message that also
    // asks to check the power and the cable.
    bench.printer.FailCall(Op::PortOpen, 1, result::kPortIoFailure);
    bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    const auto& shown = bench.dialogs.shown[0];
    EXPECT_EQ(shown.ownerName, "FormBoot");
    EXPECT_EQ(shown.request.caption, "Error!");
    EXPECT_EQ(shown.request.icon, MessageIcon::Error);
    EXPECT_EQ(shown.request.text,
              "Communication error occurred.\nPlease confirm the power for printer and I/F cable connection.");
    EXPECT_TRUE(bench.Boot().isVisible());
    EXPECT_FALSE(bench.Main().isVisible());
    // The failed connect keeps the chosen model, so OK can be tried again without choosing anew.
    EXPECT_EQ(bench.Find<QComboBox>(bench.Boot(), "ModelNameCombo")->currentIndex(), 0);
}

TEST_F(ProgramShellTest, FailedNegotiationShowsMessageB) {
    // With Auto selection and a failing negotiation, the message is the shorter one, without the
    // power and cable advice.
    bench.printer.FailCall(Op::Negotiation, 1, result::kLinkError);
    bench.ChooseAndConnect(0, QStringLiteral("Auto selection"), 1);
    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_EQ(bench.dialogs.shown[0].request.text, "Communication error occurred.");
    EXPECT_TRUE(bench.Boot().isVisible());
}

TEST_F(ProgramShellTest, MainWindowHasTheFrameLayout) {
    Connect();
    EXPECT_EQ(bench.Main().size(), QSize(847, 464));
    EXPECT_EQ(bench.Main().windowTitle(), "Adjustment program");
    struct Place { const char* name; QRect rect; };
    // DefaultSetPnl has the same rectangle as CanvasPnl: item panels sit where the canvas is and
    // take its place.
    for (Place p : {Place{"TabPanel", {5, 5, 240, 356}}, Place{"ReturnPnl", {6, 365, 240, 96}},
                    Place{"CanvasPnl", {253, 5, 413, 356}}, Place{"StatusMemo", {253, 365, 413, 96}},
                    Place{"AdjustedItemsPnl", {672, 5, 169, 456}}, Place{"DefaultSetPnl", {253, 5, 413, 356}}}) {
        EXPECT_EQ(bench.Find<QWidget>(bench.Main(), p.name)->geometry(), p.rect) << p.name;
    }
    auto* tabs = bench.Find<QTabWidget>(bench.Main(), "AdjustmentTab");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), "Appendix");
    EXPECT_EQ(Group("AdjustRdoGrp")->Count(), 9);
    EXPECT_EQ(Group("AdjustRdoGrp")->Item(8)->text(), "CR baratsuki");
    EXPECT_EQ(Group("MainteRdoGrp")->title(), "Maintenance items");
    EXPECT_EQ(bench.Find<QLabel>(bench.Main(), "Memo1")->text(), "Offset input for CR motor calorific limitation");
    EXPECT_TRUE(bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->isReadOnly());
}

TEST_F(ProgramShellTest, RadioItemsShowTheirPanelAndClearOtherGroups) {
    Connect();
    // Preselecting an Appendix item lets the first case prove that choosing in another group
    // clears it.
    Group("AppendixRdoGrp")->SetItemIndex(1);
    struct Case { const char* group; int item; const char* panel; };
    for (Case c : {Case{"AdjustRdoGrp", 0, "DefaultSetPnl"}, Case{"AdjustRdoGrp", 6, "LandMarginAdjustPnl"},
                   Case{"MainteRdoGrp", 2, "ExchangePnl1"}, Case{"CheckPatternPrnRdoGrp", 4,
                                                             "NozzleCheckPatternPrintPnl"},
                   Case{"AppendixRdoGrp", 1, "APGCheckPnl"}}) {
        SCOPED_TRACE(c.panel);
        Group(c.group)->Item(c.item)->click();
        EXPECT_TRUE(Visible(c.panel));
        EXPECT_FALSE(Visible("CanvasPnl"));
        // Exactly one of these six panels may be visible, so showing a panel must hide the one
        // shown before.
        int shownPanels = 0;
        for (const char* name : {"DefaultSetPnl", "LandMarginAdjustPnl", "ExchangePnl1",
                                 "NozzleCheckPatternPrintPnl", "APGCheckPnl", "ContrastPnl"}) {
            shownPanels += Visible(name);
        }
        EXPECT_EQ(shownPanels, 1);
        for (const char* other : {"AdjustRdoGrp", "MainteRdoGrp", "CheckPatternPrnRdoGrp", "AppendixRdoGrp"}) {
            // Only the clicked group keeps a selection; every other group must read -1.
            EXPECT_EQ(Group(other)->ItemIndex(), std::string(other) == c.group ? c.item : -1) << other;
        }
        // Choosing an item clears the status memo.
        EXPECT_EQ(Memo(), "");
    }
}

TEST_F(ProgramShellTest, ItemExtraActionsEmptyAndClearTheirControls) {
    Connect();
    auto* angular = bench.Find<QLineEdit>(bench.Main(), "HeadAngularInputEdit");
    angular->setText("2");
    // Choosing Adjust item 3 empties the head angular edit; item 5 is the PW sensor item and
    // clears its Top edit and box.
    Group("AdjustRdoGrp")->Item(3)->click();
    EXPECT_EQ(angular->text(), "");

    auto* top = bench.Find<QLineEdit>(bench.Main(), "PWSensorHMYUEdit");
    auto* topBox = bench.Find<QCheckBox>(bench.Main(), "PWSensorHMYUCheckBox");
    top->setText("4");
    topBox->setChecked(true);
    Group("AdjustRdoGrp")->Item(5)->click();
    EXPECT_EQ(top->text(), "");
    EXPECT_FALSE(topBox->isChecked());

    auto* shaft = bench.Find<QCheckBox>(bench.Main(), "ReplaceCRMainShaftCheckBox");
    shaft->setChecked(true);
    // Item 8 unticks the main shaft box and shows the heat protection offset panel.
    Group("AdjustRdoGrp")->Item(8)->click();
    EXPECT_FALSE(shaft->isChecked());
    EXPECT_TRUE(Visible("CRHeatProtectOffsetPnl"));
}

TEST_F(ProgramShellTest, TabChangeShowsTheCanvasAndClearsEverySelection) {
    Connect();
    Group("MainteRdoGrp")->Item(1)->click();
    // Index 2 is the third tab; changing tabs brings the canvas back in place of the maintenance
    // panel and drops the selection.
    bench.Find<QTabWidget>(bench.Main(), "AdjustmentTab")->setCurrentIndex(2);
    EXPECT_TRUE(Visible("CanvasPnl"));
    EXPECT_FALSE(Visible("InkChargePnl"));
    EXPECT_EQ(Group("MainteRdoGrp")->ItemIndex(), -1);
}

TEST_F(ProgramShellTest, MemoClicksChooseTheItemTheyCover) {
    Connect();
    auto& form = bench.program.FormAdjust();
    // The memo handlers select an item as if its radio button had been clicked: Memo1 gives Adjust
    // item 8, and Memo3 gives check pattern item 2 and clears the Adjust group.
    form.Memo1Click();
    EXPECT_EQ(Group("AdjustRdoGrp")->ItemIndex(), 8);
    EXPECT_TRUE(Visible("CRHeatProtectOffsetPnl"));
    form.Memo3Click();
    EXPECT_EQ(Group("CheckPatternPrnRdoGrp")->ItemIndex(), 2);
    EXPECT_TRUE(Visible("A4PhotoCheckPrintPnl"));
    EXPECT_EQ(Group("AdjustRdoGrp")->ItemIndex(), -1);
}

TEST_F(ProgramShellTest, ClickingACoveringMemoChoosesItsItem) {
    Connect();
    bench.Find<QTabWidget>(bench.Main(), "AdjustmentTab")->setCurrentIndex(2);
    auto* memo = bench.Find<QLabel>(bench.Main(), "Memo2");
    // A real mouse click on the Memo2 label, on the third tab, selects check pattern item 1 and
    // shows its panel.
    QTest::mouseClick(memo, Qt::LeftButton, {}, memo->rect().center());
    EXPECT_EQ(Group("CheckPatternPrnRdoGrp")->ItemIndex(), 1);
    EXPECT_TRUE(Visible("A4CheckPrintPnl"));

    SetItemMode(bench.program.Context(), ItemMode::kPrinterError);
    // The selection is reset first, so a click that reached the label would show up as index 1
    // again.
    Group("CheckPatternPrnRdoGrp")->SetItemIndex(-1);
    QTest::mouseClick(memo, Qt::LeftButton, {}, memo->rect().center());
    EXPECT_EQ(Group("CheckPatternPrnRdoGrp")->ItemIndex(), -1);  // a disabled memo takes no click
}

TEST_F(ProgramShellTest, ContrastItemReadsTheStoredValue) {
    Connect();
    // Cell 132 read as a signed byte is -16, which the contrast edit must show.
    bench.printer.Unit("USB001").eeprom[132] = 0xF0;
    bench.program.FormAdjust().Memo4Click();
    EXPECT_TRUE(Visible("ContrastPnl"));
    EXPECT_EQ(bench.Find<QLineEdit>(bench.Main(), "ContrastEdit")->text(), "-16");
    // Choosing the contrast item waits 500 ms in total on the bench clock.
    EXPECT_EQ(bench.clock.SleptMs(), 500);
}

TEST_F(ProgramShellTest, ContrastReadFailureIsReportedAndThePanelStaysHidden) {
    Connect();
    // An EEPROM read fails with a link error, so the panel is not shown and the memo carries the
    // communication error.
    bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
    Group("AppendixRdoGrp")->Item(2)->click();
    EXPECT_FALSE(Visible("ContrastPnl"));
    EXPECT_TRUE(Memo().startsWith("Communication error occurred.")) << Memo().toStdString();
}

TEST_F(ProgramShellTest, WasteInkItemShowsThePadsMaximum) {
    Connect();
    auto& eeprom = bench.printer.Unit("USB001").eeprom;
    // These three cells are the input from which the panel's shown maximum is read.
    eeprom[43] = 50;
    eeprom[62] = 0;
    eeprom[63] = 0;
    Group("MainteRdoGrp")->Item(3)->click();
    EXPECT_TRUE(Visible("ProCounterMaintePnl"));
    EXPECT_EQ(bench.Find<QLineEdit>(bench.Main(), "ProCounterEdit")->text(), "45000");

    // Choosing item 0 first makes the next click on item 3 a change, so the read runs again, this
    // time against a failing read that leaves the edit empty.
    Group("MainteRdoGrp")->Item(0)->click();
    bench.printer.FailCall(Op::ReadEeprom, 2, result::kLinkError);
    Group("MainteRdoGrp")->Item(3)->click();
    EXPECT_EQ(bench.Find<QLineEdit>(bench.Main(), "ProCounterEdit")->text(), "");
    EXPECT_TRUE(Memo().startsWith("Communication error occurred.")) << Memo().toStdString();
}

TEST_F(ProgramShellTest, ChoosingTheChosenItemAgainRunsNothing) {
    Connect();
    Group("AppendixRdoGrp")->Item(2)->click();
    // Counts the printer calls made by the first choice; the repeated click and Memo4Click for the
    // same item must add none, while the panel stays shown.
    const auto readsAfterFirst = bench.printer.Calls().size();
    Group("AppendixRdoGrp")->Item(2)->click();
    bench.program.FormAdjust().Memo4Click();
    EXPECT_EQ(bench.printer.Calls().size(), readsAfterFirst);
    EXPECT_TRUE(Visible("ContrastPnl"));
}

TEST_F(ProgramShellTest, EscapeIsTheQuitButton) {
    Connect();
    // Continue in the quit confirmation closes the main window without ending the program.
    bench.dialogs.onExec = [this](QDialog* dialog) {
        bench.Find<QPushButton>(*dialog, "NextBtn")->click();
    };
    // Escape on the main window runs the same confirmation as the quit button, exactly once.
    QTest::keyClick(&bench.Main(), Qt::Key_Escape);
    EXPECT_FALSE(bench.Main().isVisible());
    EXPECT_EQ(bench.dialogs.executed, (std::vector<QString>{"FormQuit"}));
}

TEST_F(ProgramShellTest, StatusModesShowOnTheRealWidgets) {
    Connect();
    auto& context = bench.program.Context();
    auto* memo = bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo");
    // kWorking disables the whole main window and writes in blue.
    ShowStatus(context, MemoMode::kWorking, "Printing now...");
    EXPECT_FALSE(bench.Main().isEnabled());
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::blue));
    // kAddLine starts a new line and kAppend continues the last one, giving two lines in all.
    ShowStatus(context, MemoMode::kAddLine, "second");
    ShowStatus(context, MemoMode::kAppend, " line");
    EXPECT_EQ(memo->toPlainText(), "Printing now...\nsecond line");
    // kDoneNoWait does not enable the window at once: it starts DisableTimer at 100 ms, and the
    // window stays disabled until the timer's handler runs.
    ShowStatus(context, MemoMode::kDoneNoWait, "Done.");
    auto* timer = bench.Main().findChild<QTimer*>(QStringLiteral("DisableTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(bench.Main().isEnabled());  // one tick before the window comes back
    // Calling the timer's handler directly gives the tick without waiting; it enables the window
    // and stops the timer.
    bench.program.FormAdjust().DisableTimerTimer();
    EXPECT_TRUE(bench.Main().isEnabled());
    EXPECT_FALSE(timer->isActive());
    // kRefused writes in red, and the CR LF pair in the text becomes a single line break in the
    // memo.
    ShowStatus(context, MemoMode::kRefused, "The CD/DVD tray load error.\r\nReload tray and press Maintenance.");
    EXPECT_EQ(memo->toPlainText(), "The CD/DVD tray load error.\nReload tray and press Maintenance.");
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(ProgramShellTest, APrinterErrorLeavesOnlyTheEepromItems) {
    // Saving USB001 with state 0 and error code 6 makes the connect find the printer in error, and
    // the memo names a paper out error.
    bench.printer.Unit("USB001").state = 0;
    bench.printer.Unit("USB001").errorCode = 6;
    bench.printer.Save("USB001");
    Connect();
    EXPECT_EQ(Memo(), "Paper out error.\nClear the error and click the [Get Status] button.");
    QStringList usable;
    // Collects the text of every enabled item across the four groups; only the five EEPROM items
    // may remain.
    for (const char* name : {"AdjustRdoGrp", "MainteRdoGrp", "CheckPatternPrnRdoGrp", "AppendixRdoGrp"}) {
        for (int i = 0; i < Group(name)->Count(); ++i) {
            if (Group(name)->Item(i)->isEnabled()) usable << Group(name)->Item(i)->text();
        }
    }
    EXPECT_EQ(usable, (QStringList{"Market setting", "Waste ink pad counter", "EEPROM data copy",
                                   "Save all EEPROM data", "Liquid crystal contrast"}));
    // Memo labels follow their items: Memo1, which selects Adjust item 8, is disabled, and Memo4,
    // the contrast item, is not.
    EXPECT_FALSE(bench.Find<QWidget>(bench.Main(), "Memo1")->isEnabled());
    EXPECT_TRUE(bench.Find<QWidget>(bench.Main(), "Memo4")->isEnabled());
}

TEST_F(ProgramShellTest, ProgramMissWhenNoModelIsKnown) {
    bench.program.Context().selection.modelCode = kNoModel;
    // Showing the main window while no model is known puts up the program miss message.
    bench.Main().show();
    ASSERT_FALSE(bench.dialogs.shown.empty());
    EXPECT_EQ(bench.dialogs.shown[0].request.text, "program miss!!");
}

TEST_F(ProgramShellTest, QuitClosesTheLinkAndContinueReturnsToStartUp) {
    Connect();
    // Sets both ID labels so the test can see that quitting empties them.
    bench.Find<QLabel>(bench.Main(), "ShowUSBIDPnl")->setText("ABC");
    bench.Find<QLabel>(bench.Main(), "ShowHeadIDLbl")->setText("ID");
    // Clears the log so the first recorded operations belong to the quit.
    bench.printer.ClearLog();
    bench.dialogs.onExec = [this](QDialog* dialog) {
        bench.Find<QPushButton>(*dialog, "NextBtn")->click();
    };
    bench.Find<QPushButton>(bench.Main(), "AdjustQuitBtn")->click();

    EXPECT_FALSE(bench.Main().isVisible());
    EXPECT_EQ(bench.dialogs.executed, (std::vector<QString>{"FormQuit"}));
    const auto ops = Ops(bench.printer);
    ASSERT_GE(ops.size(), 2u);
    // The link is ended with Termination before the port is closed.
    EXPECT_EQ(ops[0], Op::Termination);
    EXPECT_EQ(ops[1], Op::PortClose);
    EXPECT_EQ(bench.Find<QLabel>(bench.Main(), "ShowUSBIDPnl")->text(), "");
    EXPECT_EQ(bench.Find<QLabel>(bench.Main(), "ShowHeadIDLbl")->text(), "");
    EXPECT_TRUE(bench.Boot().isVisible());
    // Back at start-up, the model choice is reset to none and the port list is rebuilt with its
    // four entries rather than added to.
    EXPECT_EQ(bench.Find<QComboBox>(bench.Boot(), "ModelNameCombo")->currentIndex(), -1);
    EXPECT_EQ(bench.Find<QComboBox>(bench.Boot(), "InterfaceCombo")->count(), 4);
}

TEST_F(ProgramShellTest, QuitInTheConfirmationEndsTheProgram) {
    Connect();
    // Watches the program's Finished signal, which must fire exactly once when Quit is chosen.
    QSignalSpy finished(&bench.program, &app::AdjustProgram::Finished);
    bench.dialogs.onExec = [this](QDialog* dialog) {
        bench.Find<QPushButton>(*dialog, "QuitBtn")->click();
    };
    // Closing the window runs the confirmation; Quit there ends the program with the port closed
    // last and no start-up window shown.
    bench.Main().close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(bench.program.FormQuit().QuitChosen());
    EXPECT_FALSE(bench.Boot().isVisible());
    EXPECT_EQ(bench.printer.Calls().back().op, Op::PortClose);
}

TEST_F(ProgramShellTest, ABusyWindowCannotBeClosed) {
    Connect();
    // kWorkingNoWait marks the window busy; close() then returns false, with no confirmation and
    // no printer call.
    ShowStatus(bench.program.Context(), MemoMode::kWorkingNoWait, "Printing now...");
    bench.printer.ClearLog();
    EXPECT_FALSE(bench.Main().close());
    EXPECT_TRUE(bench.Main().isVisible());
    EXPECT_TRUE(bench.printer.Calls().empty());
    EXPECT_TRUE(bench.dialogs.executed.empty());
}

TEST_F(ProgramShellTest, AfterTheExchangeSequenceOneCloseKeepsTheLink) {
    Connect();
    bench.dialogs.onExec = [this](QDialog* dialog) {
        bench.Find<QPushButton>(*dialog, "NextBtn")->click();
    };
    // With SkipTermination set, one close sends no Termination and resets the flag.
    bench.program.FormAdjust().SetSkipTermination(true);
    bench.printer.ClearLog();
    bench.Main().close();
    for (Op op : Ops(bench.printer)) EXPECT_NE(op, Op::Termination);
    EXPECT_FALSE(bench.program.FormAdjust().SkipTermination());

    // A second connect and close show that the flag no longer applies: Termination is sent first
    // again.
    Connect();
    bench.printer.ClearLog();
    bench.Main().close();
    EXPECT_EQ(Ops(bench.printer).front(), Op::Termination);
}

TEST_F(ProgramShellTest, QuitInTheStartUpWindowClosesThePortAndEndsTheProgram) {
    QSignalSpy finished(&bench.program, &app::AdjustProgram::Finished);
    bench.printer.ClearLog();
    // EndBtn on the start-up window makes PortClose its only printer call and emits Finished once.
    bench.Find<QPushButton>(bench.Boot(), "EndBtn")->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(bench.Boot().isVisible());
    EXPECT_EQ(Ops(bench.printer), std::vector<Op>{Op::PortClose});
}

TEST_F(ProgramShellTest, RightClickPopsTheMenuUpBesideThePointer) {
    auto& boot = bench.program.FormBoot();
    // With the window moved, the expected position depends on the frame: the menu appears 3 pixels
    // right of and 20 below the click, measured from the frame's top-left, so a click at (120,
    // 200) puts it at frame.left() + 123, frame.top() + 220.
    boot.move(40, 30);
    QTest::mouseClick(&boot, Qt::RightButton, {}, QPoint(120, 200));
    QMenu* menu = boot.PopupMenu();
    ASSERT_TRUE(menu->isVisible());
    const QRect frame = boot.frameGeometry();
    EXPECT_EQ(menu->pos(), QPoint(frame.left() + 120 + 3, frame.top() + 200 + 20));
    menu->hide();

    auto* title = bench.Find<QLabel>(boot, "Label1");
    QTest::mouseClick(title, Qt::RightButton, {}, title->rect().center());
    EXPECT_FALSE(menu->isVisible());  // the labels are no free area
}

TEST_F(ProgramShellTest, VersionBoxFromThePopupMenu) {
    // The handler checks the dialog's title and version text, then accepts it with OKButton, so
    // result() reads Accepted.
    bench.dialogs.onExec = [this](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Version");
        EXPECT_EQ(bench.Find<QLabel>(*dialog, "Version")->text(), "Version 2.4");
        bench.Find<QPushButton>(*dialog, "OKButton")->click();
    };
    // The popup holds exactly one action, and triggering it runs the AboutBox dialog.
    auto* menu = bench.program.FormBoot().PopupMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Version");
    menu->actions()[0]->trigger();
    EXPECT_EQ(bench.dialogs.executed, (std::vector<QString>{"AboutBox"}));
    EXPECT_EQ(bench.program.AboutBox().result(), QDialog::Accepted);
}

}  // namespace
}  // namespace dazeze
