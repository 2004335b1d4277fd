// The Bi-D pages in the main window, on the virtual printer: their controls
// and texts, the way between them, the boxes that typing and spinning tick,
// the PG- set without ECO, and Print, Input and Read through the widgets
// with the adjusted items they fill.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "GuiBench.h"
#include "app/FormWidgets.h"
#include "app/panels/UpDown.h"
#include "link/AdjustItems.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// The items in processing order: request box, input box, edit, spinner, caption.
struct ItemNames {
    const char* request;
    const char* input;
    const char* edit;
    const char* upDown;
    const char* caption;
};
// The six VSD items come first, black before color, then the two ECO items. Each index matches the
// same index in kTypAddresses and kPgAddresses.
constexpr ItemNames kItems[] = {
    {"BidVSD1BkPrnRequestCheckBox", "BidVSD1BkInputCheckBox", "BidVSD1BkInputEdit", "BidVSD1BkInputUpDown",
     "VSD1 Black"},
    {"BidVSD1CLPrnRequestCheckBox", "BidVSD1CLInputCheckBox", "BidVSD1CLInputEdit", "BidVSD1CLInputUpDown",
     "VSD1 Color"},
    {"BidVSD2BkPrnRequestCheckBox", "BidVSD2BkInputCheckBox", "BidVSD2BkInputEdit", "BidVSD2BkInputUpDown",
     "VSD2 Black"},
    {"BidVSD2CLPrnRequestCheckBox", "BidVSD2CLInputCheckBox", "BidVSD2CLInputEdit", "BidVSD2CLInputUpDown",
     "VSD2 Color"},
    {"BidVSD3BkPrnRequestCheckBox", "BidVSD3BkInputCheckBox", "BidVSD3BkInputEdit", "BidVSD3BkInputUpDown",
     "VSD3 Black"},
    {"BidVSD3CLPrnRequestCheckBox", "BidVSD3CLInputCheckBox", "BidVSD3CLInputEdit", "BidVSD3CLInputUpDown",
     "VSD3 Color"},
    {"BidECOBkPrnRequestCheckBox", "BidECOBkInputCheckBox", "BidECOBkInputEdit", "BidECOBkInputUpDown", "ECO Black"},
    {"BidECOCLPrnRequestCheckBox", "BidECOCLInputCheckBox", "BidECOCLInputEdit", "BidECOCLInputUpDown", "ECO Color"},
};
// Index of the first ECO item; items from here on have no PG- cell.
constexpr std::size_t kEcoBlack = 6;

// Where the items' values are kept, Typ and PG-.
constexpr int kTypAddresses[] = {52, 53, 54, 55, 56, 57, 50, 51};
// Only six cells, one per VSD item, since the ECO items have no PG- value.
constexpr int kPgAddresses[] = {212, 213, 214, 215, 216, 217};

class BidPanelsTest : public ::testing::Test {
protected:
    // Presets distinct values (1–8 Typ, −16 to −11 PG-), then starts the program, connects to
    // USB001 and picks the adjust choice holding the Bi-D pages. The log is cleared so each test
    // counts only its own calls.
    void SetUp() override {
        // Item i gets i + 1, so after a read each edit shows its item's position.
        for (std::size_t i = 0; i < 8; ++i) Eeprom(kTypAddresses[i]) = static_cast<std::uint8_t>(i + 1);
        for (std::size_t i = 0; i < 6; ++i) Eeprom(kPgAddresses[i]) = static_cast<std::uint8_t>(0xF0 + i);  // -16..-11
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        // ASSERT in SetUp stops the test at once if the main window never appeared.
        ASSERT_TRUE(bench.Main().isVisible());
        bench.Find<RadioGroup>(bench.Main(), "AdjustRdoGrp")->Item(4)->click();
        bench.printer.ClearLog();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    std::uint8_t& Eeprom(int address) { return bench.printer.Unit("USB001").eeprom[static_cast<std::size_t>(address)]; }
    template <typename T>
    T* Get(const char* name) { return bench.Find<T>(bench.Main(), name); }
    // A click as the technician makes it, and the window as the technician
    // sees it a moment later: the re-enable timer has given it back.
    void Click(const char* button) {
        Get<QPushButton>(button)->click();
        // Runs the timer's handler directly instead of waiting, so the disabled controls are back
        // before the test goes on.
        bench.program.FormAdjust().DisableTimerTimer();
    }
    void ChooseSet(const char* group, int item) {
        // Choosing a set can read the EEPROM, so the timer is run here too.
        Get<RadioGroup>(group)->Item(item)->click();
        bench.program.FormAdjust().DisableTimerTimer();
    }
    QString Memo() { return Get<QPlainTextEdit>("StatusMemo")->toPlainText(); }
    QString Field(const char* name) { return Get<QLabel>(name)->text(); }
    // Returns the visible panels in the order items::PanelResetOrder gives, which makes the
    // comparison stable.
    QStringList ShownPanels() {
        QStringList shown;
        for (std::string_view name : items::PanelResetOrder()) {
            const std::string panel(name);
            if (Get<QWidget>(panel.c_str())->isVisible()) shown << QString::fromStdString(panel);
        }
        return shown;
    }
    QStringList EditTexts() {
        QStringList texts;
        for (const ItemNames& item : kItems) texts << Get<QLineEdit>(item.edit)->text();
        return texts;
    }
    std::vector<bool> InputBoxes() {
        std::vector<bool> ticked;
        for (const ItemNames& item : kItems) ticked.push_back(Get<QCheckBox>(item.input)->isChecked());
        return ticked;
    }
    std::vector<int> EepromReads() {
        std::vector<int> reads;
        for (const auto& call : bench.printer.Calls()) {
            // The first recorded byte is taken as the address read.
            if (call.op == Op::ReadEeprom) reads.push_back(call.bytes.at(0));
        }
        return reads;
    }
    // Every text of the labels on a panel.
    QStringList Texts(const char* panel) {
        QStringList texts;
        // findChildren searches recursively, so labels inside nested widgets are included.
        for (QLabel* label : Get<QWidget>(panel)->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    // No two controls placed on the panel cover each other, and every
    // wrapped text has the height its lines need.
    void ExpectTidy(const char* panel) {
        // Only the panel's direct children are checked for overlap; nested widgets sit inside
        // their parents by design.
        const QList<QWidget*> controls = Get<QWidget>(panel)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype a = 0; a < controls.size(); ++a) {
            for (qsizetype b = a + 1; b < controls.size(); ++b) {
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString();
            }
        }
        for (QLabel* label : Get<QWidget>(panel)->findChildren<QLabel*>()) {
            if (label->wordWrap()) {
                // A wrapped label shorter than its height for its own width would cut off its last
                // lines.
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
            }
        }
    }

    GuiBench bench;
};

TEST_F(BidPanelsTest, PrintPageCarriesItsControlsAndTexts) {
    // After SetUp only the print page is visible.
    EXPECT_EQ(ShownPanels(), QStringList{"BidPrintPnl"});
    EXPECT_EQ(Get<QLabel>("BidPrintTitleLbl")->text(), "Bi-D adjustment ");
    const QStringList texts = Texts("BidPrintPnl");
    EXPECT_TRUE(texts.contains("Click the [Print] button to print Bi-D adjustment pattern of checked items."));
    // The two parts of this text are joined with a run of spaces, and it is matched exactly.
    EXPECT_TRUE(texts.contains("Typ : Use Normal Paper (A4/Letter size)                         "
                               "PG- : Use Photo Paper/Glossy Photo Paper (A4/Letter size)"));
    EXPECT_TRUE(texts.contains("Please adjust with two kinds of PG."));
    for (const ItemNames& item : kItems) {
        auto* box = Get<QCheckBox>(item.request);
        EXPECT_EQ(box->text(), item.caption);
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isVisible());
    }
    auto* set = Get<RadioGroup>("PGSelectRadioGrp");
    EXPECT_EQ(set->title(), "PG selection");
    EXPECT_EQ(set->Item(0)->text(), "Typ");
    EXPECT_EQ(set->Item(1)->text(), "PG-");
    EXPECT_EQ(set->ItemIndex(), 0);
    struct Button { const char* name; const char* caption; };
    for (Button b : {Button{"BidPrintOKBtn", "Print"}, Button{"BidPrintShowInputBtn", "Go to input page"},
                     Button{"BidPrintHowToAdjustBtn", "How to adjust"}, Button{"BidPrintPaperFeedBtn", "Paper feed"}}) {
        EXPECT_EQ(Get<QPushButton>(b.name)->text(), b.caption) << b.name;
    }
    ExpectTidy("BidPrintPnl");
}

TEST_F(BidPanelsTest, InputPageCarriesItsControlsAndTexts) {
    Click("BidPrintShowInputBtn");
    EXPECT_EQ(Get<QLabel>("BidInputTitleLbl")->text(), "Bi-D adjustment ");
    const QStringList texts = Texts("BidInputPnl");
    EXPECT_TRUE(texts.contains("Click the [Input] button to write the adjustment value of checked items."));
    EXPECT_TRUE(texts.contains("The range of adjustment value is -35 to 35."));
    EXPECT_TRUE(texts.contains("Please adjust with two kinds of PG."));
    for (const ItemNames& item : kItems) {
        EXPECT_EQ(Get<QCheckBox>(item.input)->text(), item.caption);
        // Three characters fit any value in range, such as "-35".
        EXPECT_EQ(Get<QLineEdit>(item.edit)->maxLength(), 3);
        auto* upDown = Get<app::UpDown>(item.upDown);
        EXPECT_EQ(upDown->Minimum(), -35);
        EXPECT_EQ(upDown->Maximum(), 35);
    }
    auto* set = Get<RadioGroup>("PGSelectInputRadioGrp");
    EXPECT_EQ(set->title(), "PG selection");
    EXPECT_EQ(set->Item(0)->text(), "Typ");
    EXPECT_EQ(set->Item(1)->text(), "PG-");
    EXPECT_EQ(set->ItemIndex(), 0);
    struct Button { const char* name; const char* caption; };
    for (Button b : {Button{"BidInputOKBtn", "Input"}, Button{"BidInputCheckBtn", "Read"},
                     Button{"BidInputShowPrintBtn", "Go to print page"},
                     Button{"BidInputHowToAdjustBtn", "How to adjust"}}) {
        EXPECT_EQ(Get<QPushButton>(b.name)->text(), b.caption) << b.name;
    }
    ExpectTidy("BidInputPnl");
}

// The window builds every panel at start, before any read: the edits hold
// their first "0" and no box is ticked.
TEST_F(BidPanelsTest, TheInputPageStartsAtZeroWithNothingTicked) {
    // Eight zeros: no read has filled the edits yet.
    EXPECT_EQ(EditTexts(), QStringList(8, "0"));
    EXPECT_EQ(InputBoxes(), std::vector<bool>(8, false));
}

TEST_F(BidPanelsTest, GoToInputPageShowsItAloneAndReadsTheStoredValues) {
    Click("BidPrintShowInputBtn");

    EXPECT_EQ(ShownPanels(), QStringList{"BidInputPnl"});
    EXPECT_EQ(EditTexts(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(InputBoxes(), std::vector<bool>(8, false));
    // Reads follow kTypAddresses, so the ECO cells 50 and 51 come last even though their addresses
    // are lower.
    EXPECT_EQ(EepromReads(), (std::vector<int>{52, 53, 54, 55, 56, 57, 50, 51}));
    EXPECT_EQ(Memo(), "The Bi-D adjustment value has been read properly.");

    Click("BidInputShowPrintBtn");
    EXPECT_EQ(ShownPanels(), QStringList{"BidPrintPnl"});
    // Leaving the input page clears the memo.
    EXPECT_EQ(Memo(), "");
}

TEST_F(BidPanelsTest, TypingOrSpinningTicksTheItemAndEmptyingClearsIt) {
    Click("BidPrintShowInputBtn");
    auto* edit = Get<QLineEdit>("BidVSD2CLInputEdit");
    auto* box = Get<QCheckBox>("BidVSD2CLInputCheckBox");

    edit->selectAll();
    QTest::keyClicks(edit, "-12");
    EXPECT_EQ(edit->text(), "-12");
    EXPECT_TRUE(box->isChecked());
    edit->clear();
    // Emptying the edit clears the tick that typing set.
    EXPECT_FALSE(box->isChecked());

    Get<QToolButton>("BidVSD3BkInputUpDownUp")->click();
    EXPECT_EQ(Get<QLineEdit>("BidVSD3BkInputEdit")->text(), "6");  // 5 was read
    EXPECT_TRUE(Get<QCheckBox>("BidVSD3BkInputCheckBox")->isChecked());
    // Only VSD3 Black is ticked: VSD2 Color was cleared above.
    EXPECT_EQ(InputBoxes(), (std::vector<bool>{false, false, false, false, true, false, false, false}));
}

struct SpinCase {
    const char* name;
    const char* from;
    const char* button;
    const char* to;
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class BidSpinner : public BidPanelsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(BidSpinner, StepsByOneWithinTheRange) {
    // Set on the print page; the input widgets exist from the start and respond without being
    // shown.
    auto* edit = Get<QLineEdit>("BidVSD1BkInputEdit");
    edit->setText(GetParam().from);
    Get<QToolButton>(GetParam().button)->click();
    EXPECT_EQ(edit->text(), GetParam().to);
}

// The spinner steps by one and stops at ±35, the ends of the adjustment range.
INSTANTIATE_TEST_SUITE_P(Cases, BidSpinner,
                         ::testing::Values(SpinCase{"Up", "7", "BidVSD1BkInputUpDownUp", "8"},
                                           SpinCase{"Down", "-7", "BidVSD1BkInputUpDownDown", "-8"},
                                           SpinCase{"StopsAtTop", "35", "BidVSD1BkInputUpDownUp", "35"},
                                           SpinCase{"StopsAtBottom", "-35", "BidVSD1BkInputUpDownDown", "-35"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BidPanelsTest, PgMinusOnTheInputPageDisablesEcoAndReadsItsSet) {
    Click("BidPrintShowInputBtn");
    // Clears the log after entering the page, so only reads caused by the set switch are counted.
    bench.printer.ClearLog();

    ChooseSet("PGSelectInputRadioGrp", 1);

    for (std::size_t i = kEcoBlack; i < 8; ++i) {
        EXPECT_FALSE(Get<QCheckBox>(kItems[i].input)->isEnabled()) << kItems[i].input;
        EXPECT_FALSE(Get<QLineEdit>(kItems[i].edit)->isEnabled()) << kItems[i].edit;
        EXPECT_FALSE(Get<QWidget>(kItems[i].upDown)->isEnabled()) << kItems[i].upDown;
    }
    EXPECT_TRUE(Get<QLineEdit>("BidVSD1BkInputEdit")->isEnabled());
    // The PG- cells hold −16 to −11, and the disabled ECO edits are emptied.
    EXPECT_EQ(EditTexts(), (QStringList{"-16", "-15", "-14", "-13", "-12", "-11", "", ""}));
    EXPECT_EQ(InputBoxes(), std::vector<bool>(8, false));
    EXPECT_EQ(EepromReads(), (std::vector<int>{212, 213, 214, 215, 216, 217}));

    bench.printer.ClearLog();
    ChooseSet("PGSelectInputRadioGrp", 0);
    for (std::size_t i = kEcoBlack; i < 8; ++i) EXPECT_TRUE(Get<QLineEdit>(kItems[i].edit)->isEnabled());
    EXPECT_EQ(EditTexts(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Switching back to Typ reads all eight Typ cells again.
    EXPECT_EQ(EepromReads().size(), 8u);
}

TEST_F(BidPanelsTest, PgMinusOnThePrintPageDisablesTheEcoRequests) {
    ChooseSet("PGSelectRadioGrp", 1);
    EXPECT_FALSE(Get<QCheckBox>("BidECOBkPrnRequestCheckBox")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("BidECOCLPrnRequestCheckBox")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>("BidVSD3CLPrnRequestCheckBox")->isEnabled());
    ChooseSet("PGSelectRadioGrp", 0);
    EXPECT_TRUE(Get<QCheckBox>("BidECOBkPrnRequestCheckBox")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>("BidECOCLPrnRequestCheckBox")->isEnabled());
}

TEST_F(BidPanelsTest, InputWritesTheTickedValuesAndFillsTheirFields) {
    Click("BidPrintShowInputBtn");
    // Setting the text ticks the item, as typing does, so these two items are the ones written.
    Get<QLineEdit>("BidVSD1BkInputEdit")->setText("-9");
    Get<QLineEdit>("BidECOCLInputEdit")->setText("30");

    Click("BidInputOKBtn");

    EXPECT_EQ(Memo(), "The Bi-D adjustment value has been written properly.");
    // −9 is stored as 0xF7 (256 − 9 = 247), at VSD1 Black's Typ address 52.
    EXPECT_EQ(Eeprom(52), 0xF7);
    EXPECT_EQ(Eeprom(51), 30);
    EXPECT_EQ(Eeprom(53), 2);  // not ticked, not written
    EXPECT_EQ(Field("ShowBid1BkPnl"), "-9");
    EXPECT_EQ(Field("ShowBidECOClPnl"), "30");
    // An item that was not written keeps an empty field.
    EXPECT_EQ(Field("ShowBid1ClPnl"), "");

    // Under PG- a write goes to the item's PG- cell (VSD2 Color is item 3, address 215) and fills
    // a separate PG- field, leaving the Typ field empty.
    ChooseSet("PGSelectInputRadioGrp", 1);
    Get<QLineEdit>("BidVSD2CLInputEdit")->setText("7");
    Click("BidInputOKBtn");
    EXPECT_EQ(Eeprom(215), 7);
    EXPECT_EQ(Field("ShowBid2ClPGPnl"), "7");
    EXPECT_EQ(Field("ShowBid2ClPnl"), "");
}

// Items run in order. VSD1 Black's 10 is written, VSD2 Color's 99 is refused and stops the run,
// and VSD3 Black's 11 never reaches cell 56.
TEST_F(BidPanelsTest, ARefusedValueFocusesItsEditAndWritesNothingAfterIt) {
    Click("BidPrintShowInputBtn");
    Get<QLineEdit>("BidVSD1BkInputEdit")->setText("10");
    Get<QLineEdit>("BidVSD2CLInputEdit")->setText("99");
    Get<QLineEdit>("BidVSD3BkInputEdit")->setText("11");

    Click("BidInputOKBtn");

    EXPECT_EQ(Memo(), "VSD2 Color value is wrong.");
    EXPECT_EQ(bench.Main().focusWidget(), Get<QLineEdit>("BidVSD2CLInputEdit"));
    EXPECT_EQ(Eeprom(52), 10);
    EXPECT_EQ(Eeprom(56), 5);
    // The field stays empty even though cell 52 now holds 10, because the whole input did not
    // succeed.
    EXPECT_EQ(Field("ShowBid1BkPnl"), "");
}

TEST_F(BidPanelsTest, ReadShowsAStoredValueBeyondTheRangeInFull) {
    Eeprom(55) = 0x80;
    Click("BidPrintShowInputBtn");
    auto* edit = Get<QLineEdit>("BidVSD2CLInputEdit");
    // 0x80 reads as −128 and is shown in full, although that is four characters.
    EXPECT_EQ(edit->text(), "-128");

    // Once the technician has made room, the edit takes three characters again.
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // With "-1" left, only "3" fits within three characters, so "45" is dropped and the edit holds
    // "-13".
    QTest::keyClicks(edit, "345");
    EXPECT_EQ(edit->text(), "-13");
}

TEST_F(BidPanelsTest, ReadButtonReadsAgainAndClearsTheTicks) {
    Click("BidPrintShowInputBtn");
    Get<QLineEdit>("BidVSD1BkInputEdit")->setText("20");
    Eeprom(57) = 0xFE;
    bench.printer.ClearLog();

    Click("BidInputCheckBtn");

    // The typed 20 is replaced by the stored 1, and 0xFE at VSD3 Color's cell 57 shows as −2.
    EXPECT_EQ(EditTexts(), (QStringList{"1", "2", "3", "4", "5", "-2", "7", "8"}));
    EXPECT_EQ(InputBoxes(), std::vector<bool>(8, false));
    EXPECT_EQ(EepromReads().size(), 8u);
}

TEST_F(BidPanelsTest, PrintAndPaperFeedThroughTheWidgets) {
    Get<QCheckBox>("BidVSD1BkPrnRequestCheckBox")->setChecked(true);

    Click("BidPrintOKBtn");

    EXPECT_EQ(Memo(), "The Bi-D pattern print has been completed.");
    int blocks = 0;
    for (const auto& command : bench.printer.Commands()) blocks += command.name == "ESC i";
    // With one item ticked the print sends 13 "ESC i" commands.
    EXPECT_EQ(blocks, 1 + 12);

    bench.printer.ClearLog();
    Click("BidPrintPaperFeedBtn");
    ASSERT_EQ(bench.printer.DataPackets().size(), 1u);
    // Paper feed sends a single data packet of 24 bytes.
    EXPECT_EQ(bench.printer.DataPackets()[0].size(), 24u);
}

TEST_F(BidPanelsTest, PrintWithNothingTickedAsksForAnItem) {
    ChooseSet("PGSelectRadioGrp", 1);
    Get<QCheckBox>("BidECOBkPrnRequestCheckBox")->setChecked(true);  // does not count for PG-

    Click("BidPrintOKBtn");

    // Under PG- the ticked ECO box does not count, so the page has no usable item and asks for
    // one.
    EXPECT_EQ(Memo(), "Please select item.");
    EXPECT_EQ(bench.printer.DataPackets().size(), 1u);  // the media table
}

}  // namespace
}  // namespace dazeze
