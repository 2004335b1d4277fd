// The "Save all EEPROM data" panel in the main window, on the virtual
// printer: its text and default OK button, a save to the file the dialog
// gives, the abort question after a cancelled dialog, and the item still
// usable, and working, while the printer reports an error.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <vector>

#include "GuiBench.h"
#include "app/DialogService.h"
#include "app/FormWidgets.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using test::TempDir;

// Reads the whole file as bytes; a missing file gives an empty vector, which then fails the size
// check in ExpectTheEepromIn.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class EepromReadOutPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        // The bench's save dialog will answer with this path, so OK writes into the test's own
        // folder.
        bench.dialogs.saveFileName = Target().string();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    // Item 0 of the appendix group opens the read-out panel.
    void Choose() { Appendix()->Item(0)->click(); }
    RadioGroup* Appendix() { return bench.Find<RadioGroup>(bench.Main(), "AppendixRdoGrp"); }
    QPushButton* Ok() { return bench.Find<QPushButton>(bench.Main(), "EepromReadoutBtn"); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    std::filesystem::path Target() const { return folder.Path() / "printer.eep"; }
    // The file holds every cell's value as its high and low nibble in bytes
    // 4i+1 and 4i+2, each moved on by 7k + 3.
    void ExpectTheEepromIn(const std::vector<std::uint8_t>& file) {
        ASSERT_EQ(file.size(), 1024u);
        const auto& eeprom = bench.printer.Unit("USB001").eeprom;
        for (std::size_t i = 0; i < 256; ++i) {
            const std::size_t k = 4 * i + 1;
            // Each difference is cast to uint8_t, so offsets of 256 or more wrap around: k = 1
            // gives an offset of 10, and k + 1 = 2 gives 17.
            const int high = static_cast<std::uint8_t>(file[k] - (7 * k + 3));
            const int low = static_cast<std::uint8_t>(file[k + 1] - (7 * (k + 1) + 3));
            // The low nibble sits in the upper four bits of its byte, so it is recovered as low /
            // 16.
            EXPECT_EQ(high * 16 + low / 16, eeprom[i]) << "address " << i;
        }
    }

    GuiBench bench;
    TempDir folder;
};

TEST_F(EepromReadOutPanelTest, ShowsItsTextAndADefaultOkButton) {
    Choose();
    auto* panel = bench.Find<QWidget>(bench.Main(), "EepromReadOutPnl");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*panel, "EepromReadOutTitleLbl")->text(), "Save all EEPROM data ");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Click the [OK] button to save all EEPROM data to file."));
    EXPECT_EQ(Ok()->text(), "OK");
    EXPECT_TRUE(Ok()->isDefault());
}

TEST_F(EepromReadOutPanelTest, OkSavesTheEepromToTheChosenFile) {
    bench.printer.Unit("USB001").eeprom[0] = 0xAB;
    Choose();

    Ok()->click();

    const std::vector<std::uint8_t> file = ReadBytes(Target());
    ExpectTheEepromIn(file);
    // Address 0 holds 0xAB: the high nibble 0x0A plus 10 gives 0x14, and 0xB0 plus 17 gives 0xC1.
    EXPECT_EQ(file[1], 0x14);
    EXPECT_EQ(file[2], 0xC1);
    EXPECT_EQ(Memo(), "Save all EEPROM data function has completed.");
    // A successful save shows no message box.
    EXPECT_TRUE(bench.dialogs.shown.empty());
}

TEST_F(EepromReadOutPanelTest, EnterInTheWindowSavesToo) {
    Choose();
    // Return pressed in the main window reaches the OK button, which the first test shows is the
    // default button.
    QTest::keyClick(&bench.Main(), Qt::Key_Return);
    ExpectTheEepromIn(ReadBytes(Target()));
}

TEST_F(EepromReadOutPanelTest, ACancelledDialogAsksWhetherToAbort) {
    // A dialog that returns no file name stands for a cancelled dialog.
    bench.dialogs.saveFileName.reset();
    Choose();

    Ok()->click();  // the question is answered OK

    ASSERT_EQ(bench.dialogs.shown.size(), 1u);
    EXPECT_EQ(bench.dialogs.shown[0].request.text, "Do you abort this function?");
    EXPECT_EQ(bench.dialogs.shown[0].ownerName, "FormAdjust");
    EXPECT_EQ(Memo(), "This function was aborted.");
    // The abort leaves the folder with no file in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(EepromReadOutPanelTest, StaysUsableAndSavesWhileThePrinterReportsAnError) {
    // Puts the unit into an error state with code 6; the status button then makes the program read
    // that state.
    bench.printer.SetState(printer_state::kError, 6);  // paper out
    bench.Find<QPushButton>(bench.Main(), "GetStatusBtn")->click();
    ASSERT_TRUE(Memo().startsWith("Paper out error.")) << Memo().toStdString();
    // The error disables item 1 of the same group, while item 0 stays enabled and its save still
    // completes.
    ASSERT_FALSE(Appendix()->Item(1)->isEnabled());

    EXPECT_TRUE(Appendix()->Item(0)->isEnabled());
    Choose();
    Ok()->click();

    ExpectTheEepromIn(ReadBytes(Target()));
    EXPECT_EQ(Memo(), "Save all EEPROM data function has completed.");
}

TEST(SaveDialogFilter, TakesThePairsOfDescriptionAndPatternInQtsForm) {
    // A description that already holds its pattern in parentheses is kept as it is; otherwise the
    // pattern follows in parentheses after a space, and the pairs are joined with ;;.
    EXPECT_EQ(app::ToQtFilter("EEP files(*.eep)|*.eep"), "EEP files(*.eep)");
    EXPECT_EQ(app::ToQtFilter("Text|*.txt|All files|*"), "Text (*.txt);;All files (*)");
}

}  // namespace
}  // namespace dazeze
