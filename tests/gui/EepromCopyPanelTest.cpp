// The EEPROM data copy panel in the main window, on the virtual printer: its
// texts and steps, the backup and restore panels clicked by name with the
// backup file in the data folder of $XDG_DATA_HOME, the question before a
// backup of another model is written, and the item used while the printer is
// out of paper.

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "GuiBench.h"
#include "PanelLayout.h"
#include "app/FormWidgets.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using test::TempDir;

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class EepromCopyPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps any existing XDG_DATA_HOME for TearDown, then points the variable at the temporary
        // folder before Start, so the program writes its backup file inside that folder.
        if (const char* set = std::getenv("XDG_DATA_HOME")) savedDataHome_ = set;
        ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        bench.program.Start();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
        // Puts the environment back as it was: the saved value, or no variable at all if none was
        // set.
        if (savedDataHome_) {
            ::setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    // Connects to the printer of `port` and chooses the item.
    void ConnectAndOpen(int model, const char* portEntry) {
        bench.ChooseAndConnect(model, QString::fromLatin1(portEntry), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        // Item 4 of the maintenance group opens the EEPROM copy panel.
        bench.Find<RadioGroup>(bench.Main(), "MainteRdoGrp")->Item(4)->click();
    }
    std::filesystem::path File() const {
        // The path where the program is expected to keep its backup, under the temporary data
        // folder; the tests read it, compare it and check that it is removed.
        return data.Path() / "dazeze" / "DEVOVA_ZARIR_O700Z710E720" / "bkupdata.eep";
    }
    QWidget* Panel() { return bench.Find<QWidget>(bench.Main(), "EepromDataCopyPnl"); }
    // Buttons are looked up by object name in the whole main window; the backup and restore
    // buttons carry names ending in Pnl.
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    // Runs the form's timer handler once by hand instead of waiting for the timer; the tests call
    // it between one operation and the next.
    void Tick() { bench.program.FormAdjust().DisableTimerTimer(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    // Returns a reference, so a test can set the unit's bytes before connecting, and `const auto`
    // copies of it can be compared afterwards.
    std::array<std::uint8_t, 256>& Eeprom(const char* port) { return bench.printer.Unit(port).eeprom; }

    // Declared before bench, so the bench is destroyed first and the temporary folder only after
    // it.
    TempDir data;
    GuiBench bench;

private:
    // Stays empty when XDG_DATA_HOME was not set at SetUp.
    std::optional<std::string> savedDataHome_;
};

TEST_F(EepromCopyPanelTest, ShowsItsTextsAndTheStepsOfABoardExchange) {
    ConnectAndOpen(0, "USB001 (Dededu Zuduz M700)");
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*Panel(), "EepromDataCopyTitleLbl")->text(), "EEPROM data copy");
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "EepDataCopyBackUpStartPnl")->text(), "EEPROM data backup");
    EXPECT_EQ(bench.Find<QPushButton>(*Panel(), "EepDataCopyLoadStartPnl")->text(), "EEPROM data restore");
    QStringList texts;
    // Takes direct children only, so the labels inside the How to group are left out of this list.
    for (QLabel* label : Panel()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << label->text();
    EXPECT_TRUE(texts.contains("This function is to copy the specific EEPROM data from old main board to new one."));

    auto* howTo = Panel()->findChild<QGroupBox*>();
    ASSERT_NE(howTo, nullptr);
    EXPECT_EQ(howTo->title(), "How to use");
    QStringList steps;
    for (QLabel* label : howTo->findChildren<QLabel*>()) steps << label->text();
    // The group's labels come back in child order, a number and then its step, so this list checks
    // the wording and the order together.
    EXPECT_EQ(steps, (QStringList{
                         "1.", "Click the [EEPROM data backup] button.",
                         "2.", "Turn off the printer and replace the defective main board with new one.",
                         "3.", "Turn on the printer and click the [Get Status] button.",
                         "4.", "Click the [EEPROM data restore] button.",
                         "5.", "Perform A4 normal paper print, A4 photo quality ink jet paper print and A4 photo "
                               "paper/glossy photo paper print.",
                         "6.", "Check the print patterns and perform necessary adjustments if print result is NG.",
                     }));
    // LayoutProblems describes each layout problem it finds in the panel; any entry fails the
    // test, with all entries joined into the message.
    const QStringList problems = test::LayoutProblems(Panel());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
}

// The whole exchange: backup, a new board, restore; the file is gone after it.
TEST_F(EepromCopyPanelTest, BackupThenRestoreCarriesTheBytesToANewBoard) {
    // Bytes 12, 13 and 117 are set before connecting, so the backup can be traced into the file
    // and back again after the board is blanked.
    Eeprom("USB001")[12] = 0x39;
    Eeprom("USB001")[13] = 0x30;
    Eeprom("USB001")[117] = 0xFD;
    ConnectAndOpen(0, "USB001 (Dededu Zuduz M700)");

    Click("EepDataCopyBackUpStartPnl");

    EXPECT_EQ(Memo(), QStringLiteral("The specific EEPROM data has been read properly.\n"
                                     "Replace the defective main board with new one.\nBackup file: %1")
                          .arg(QString::fromStdString(File().string())));
    const std::string file = ReadFile(File());
    // The backup holds 63 bytes, and the last one carries the 0xFD set at byte 117.
    ASSERT_EQ(file.size(), 63u);
    EXPECT_EQ(static_cast<std::uint8_t>(file.back()), 0xFD);

    // Blanks the unit's EEPROM the way a new main board would have it, then ticks the timer before
    // the restore.
    bench.printer.BlankEeprom("USB001");
    Tick();
    Click("EepDataCopyLoadStartPnl");

    EXPECT_EQ(Memo(), "The specific EEPROM data has been written properly.\nPerform A4 normal paper print, A4 photo "
                      "quality ink jet paper print and A4 photo paper/glossy photo paper print.");
    EXPECT_EQ(Eeprom("USB001")[12], 0x39);
    EXPECT_EQ(Eeprom("USB001")[13], 0x30);
    EXPECT_EQ(Eeprom("USB001")[117], 0xFD);
    EXPECT_EQ(Eeprom("USB001")[131], 4);  // the US market of the selection
    // The backup came from the same model, so the restore asks no question.
    EXPECT_TRUE(bench.dialogs.shown.empty());
    // After a successful restore the backup file is removed.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(EepromCopyPanelTest, ABackupOfAnotherModelIsAskedAboutAndCancelled) {
    ConnectAndOpen(0, "USB001 (Dededu Zuduz M700)");
    Click("EepDataCopyBackUpStartPnl");
    // Keeps the backup's bytes, to show later that a cancelled restore leaves the file untouched.
    const std::string file = ReadFile(File());
    Tick();
    // Back to the start-up window for the other printer.
    bench.dialogs.onExec = [this](QDialog* dialog) { bench.Find<QPushButton>(*dialog, "NextBtn")->click(); };
    // Quitting opens a dialog; onExec clicks its NextBtn, and the start-up window must then be
    // visible.
    bench.Find<QPushButton>(bench.Main(), "AdjustQuitBtn")->click();
    ASSERT_TRUE(bench.Boot().isVisible());
    ConnectAndOpen(2, "USB003 (Dededu Zuduz M720)");
    // A copy of the second unit's bytes, taken before the restore is tried.
    const auto before = Eeprom("USB003");
    bench.dialogs.answers.push_back(MessageAnswer::Cancel);

    // The backup was read from model 0 while model 2 is now chosen, so the restore asks before
    // writing; the queued Cancel answers that question.
    Click("EepDataCopyLoadStartPnl");

    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_EQ(bench.dialogs.shown.front().request.caption, "Confirm");
    EXPECT_EQ(bench.dialogs.shown.front().request.text,
              "The backup data was read from a Dededu Zuduz M700, but Dededu Zuduz M720 is chosen for this printer.\n"
              "Do you write the backup data to this printer?");
    EXPECT_EQ(Memo(), "The EEPROM data restore was cancelled.");
    // After Cancel the printer gets no bytes and the backup file stays exactly as it was.
    EXPECT_EQ(Eeprom("USB003"), before);
    EXPECT_EQ(ReadFile(File()), file);
}

TEST_F(EepromCopyPanelTest, RestoreWithoutABackupSaysSo) {
    ConnectAndOpen(0, "USB001 (Dededu Zuduz M700)");
    const auto before = Eeprom("USB001");

    // The fresh data folder holds no backup, so the restore stops when it tries to read the file.
    Click("EepDataCopyLoadStartPnl");

    EXPECT_TRUE(Memo().startsWith("Cannot read data from file.\n")) << Memo().toStdString();
    EXPECT_EQ(Eeprom("USB001"), before);
}

TEST_F(EepromCopyPanelTest, IsUsedWhileThePrinterIsOutOfPaper) {
    // Sets paper out on the unit before connecting; the panel must still open and the backup must
    // still complete.
    bench.printer.SetState("USB001", printer_state::kError, kErrorPaperOut);
    ConnectAndOpen(0, "USB001 (Dededu Zuduz M700)");
    ASSERT_TRUE(Panel()->isVisible());

    Click("EepDataCopyBackUpStartPnl");

    EXPECT_TRUE(Memo().startsWith("The specific EEPROM data has been read properly.")) << Memo().toStdString();
    EXPECT_EQ(ReadFile(File()).size(), 63u);
}

}  // namespace
}  // namespace dazeze
