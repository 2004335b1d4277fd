// The check pattern tab's panels and the APG check panel in the main window,
// on the virtual printer: every panel's texts and buttons laid out without
// overlaps (the CD-R steps breaking at their runs of spaces), Print putting
// a page in the printer's tray, the How-to buttons opening their guides, the
// memos leading to the How-to buttons, the nozzle check's paper feed, and
// the APG check through its button with its boxes answered.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>

#include "GuiBench.h"
#include "app/FormWidgets.h"
#include "app/panels/FunctionPanel.h"
#include "guide/GuideWindow.h"
#include "virtual/OutputTray.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// Fixture that starts the program and connects to the M700 on USB001 before each test, so every
// test begins in a visible main window. It then clears the printer's log, so assertions such as
// Calls().empty() or a single data packet see only what the test itself caused and not the
// connection traffic.
class CheckPatternPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        bench.printer.ClearLog();
    }
    void TearDown() override {
        // Hides every window the program lists, so no window stays shown once the test ends.
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    void ChooseTab(int index) { bench.Find<QTabWidget>(bench.Main(), "AdjustmentTab")->setCurrentIndex(index); }
    RadioGroup* Group(const char* name) { return bench.Find<RadioGroup>(bench.Main(), name); }
    QWidget* Panel(const char* name) { return bench.Find<QWidget>(bench.Main(), name); }
    QPushButton* Button(const char* panel, const char* name) { return bench.Find<QPushButton>(*Panel(panel), name); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    // Looks up a guide window by its object name among the program's guides. It throws rather than
    // returning, so a guide that never opened fails the test instead of leaving a dangling
    // reference.
    QWidget& Guide(const char* name) {
        for (const auto& guide : bench.program.Guides()) {
            if (guide->objectName() == QLatin1String(name)) return *guide;
        }
        throw std::runtime_error(std::string("no guide window named ") + name);
    }
    // Collects label texts in findChildren order, nested labels included. Tests compare this list
    // with their expected list exactly, so the order of the labels and any trailing spaces both
    // count.
    QStringList Texts(QWidget* panel) {
        QStringList texts;
        for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    // No two controls of the panel cover each other, and every text has the
    // height its lines need.
    void ExpectTidy(QWidget* panel) {
        // Only direct children are compared for overlap, so widgets nested inside them are not
        // checked against each other here. Each pair is compared once, because b starts after a.
        const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype a = 0; a < controls.size(); ++a) {
            // A control that sticks out of the panel's rectangle fails too, not only one that
            // overlaps a sibling.
            EXPECT_TRUE(panel->rect().contains(controls[a]->geometry())) << controls[a]->objectName().toStdString();
            for (qsizetype b = a + 1; b < controls.size(); ++b) {
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString();
            }
        }
        // This loop covers every label, nested ones too: a label whose text needs more height at
        // its current width than it has would be clipped.
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
        }
    }
    // Counts the pages the virtual printer has put in the tray directory for USB001; a print
    // should add exactly one.
    int TrayPageCount() { return static_cast<int>(vprinter::TrayPages(bench.printer.TrayDirectory("USB001")).size()); }

    GuiBench bench;
};

// The lines a word-wrapped label shows its text in, each without the spaces
// it breaks at.
QStringList ShownLines(const QLabel* label) {
    // Reruns word wrapping with the label's font at its contents width, so the result matches the
    // breaks the label draws. Each line is trimmed, so a run of spaces at a break vanishes. For
    // example, "2. Set paper (Sheet CD-R Dummy) on            CD/DVD Tray." gives the two lines
    // "2. Set paper (Sheet CD-R Dummy) on" and "CD/DVD Tray.".
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// One row per item of the check pattern radio group: the item's index, the panel it shows, and
// what that panel must contain and do.
struct PanelCase {
    const char* name;
    int item;
    const char* panel;
    QStringList texts;  // the title first, in the order they stand
    const char* printButton;
    const char* printCaption;
    const char* howTo;  // nullptr: none
    // The object name of the guide window that the How-to button opens; it is nullptr exactly when
    // howTo is.
    const char* guide;
    // The exact text the status memo must hold after Print.
    const char* completion;
};
// Lets gtest print the case's name in failure messages instead of the struct's raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// Items 0 to 4 follow the radio group's order. Each title keeps its trailing space, and the CD-R
// steps keep their inner runs of spaces, because Texts is compared exactly.
const PanelCase kPanels[] = {
    {"A4NormalPaper", 0, "G0SCheckPrintPnl",
     {"A4 normal paper print ", "Click the [Print] button to print A4 normal paper check pattern.",
      "Use Normal Paper (A4/Letter size)", "- Beta pattern", "- Dot pattern", "- PW sensor adjustment",
      "- Waste ink pad counter value", "- Head ID", "- USB ID", "- Market destination", "- Ink quantity"},
     "G0SCheckPrintBtn", "Print", "HowToCheckA4PatNormal", "HowToCheckA4PatNormalForm",
     "The A4 normal paper print has been completed."},
    {"A4PhotoQualityInkJet", 1, "A4CheckPrintPnl",
     {"A4 photo quality ink jet paper print ",
      "Click the [Print] button to print A4 photo quality ink jet paper check pattern.",
      "Use Photo Quality Ink Jet Paper (A4/Letter size)", "- Top margin adjustment", "- First dot adjustment",
      "- Head angular adjustment", "- Bi-D adjustment (Typ)", "- Accumulated pitch line"},
     "A4PrintBtn", "Print", "HowToCheckA4Pat", "HowToCheckA4PatForm",
     "The A4 photo quality ink jet paper print has been completed."},
    {"A4PhotoPaper", 2, "A4PhotoCheckPrintPnl",
     {"A4 photo paper/glossy photo paper print ",
      "Click the [Print] button to print A4 photo paper/glossy photo paper check pattern.",
      "Use Photo Paper/Glossy Photo Paper (A4/Letter size)", "- Top margin adjustment", "- First dot adjustment",
      "- Bi-D adjustment (PG-)", "- Accumulated pitch line"},
     "A4PhotoPrintBtn", "Print", "HowToPhotoPaperPrint", "HowToCheckA4PatForm",
     "The A4 photo paper/glossy photo paper print has been completed."},
    {"CdR", 3, "CDRPrintPnl",
     {"CD-R print ", "Use Sheet CD-R Dummy ", "Print CD-R check pattern with the following procedure.",
      "1. Open CD/DVD Guide.", "2. Set paper (Sheet CD-R Dummy) on            CD/DVD Tray.",
      "3. Set CD/DVD Tray on CD/DVD Guide            with matching the triangle marker.",
      "4. Click the [OK] button to print CD-R         check pattern."},
     "CDRPrintBtn", "OK", "HowToCheckCDRBtn", "HowToCheckCDRForm", "The CD-R print has been completed."},
    {"NozzleCheck", 4, "NozzleCheckPatternPrintPnl",
     {"Nozzle check pattern print ", "Click the [Print] button to print nozzle check pattern.",
      "Use Normal Paper (A4/Letter size)"},
     "NozzleCheckPatternPrintBtn", "Print", nullptr, nullptr, "The nozzle check pattern print has been completed."},
};

// Parameterized over kPanels. Choose switches to tab 2 before clicking the radio item, since the
// group is looked up on that tab.
class CheckPrintPanel : public CheckPatternPanelsTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    void Choose() {
        ChooseTab(2);
        Group("CheckPatternPrnRdoGrp")->Item(GetParam().item)->click();
    }
};

TEST_P(CheckPrintPanel, ShowsItsTextsAndButtonsTidily) {
    const PanelCase& c = GetParam();
    Choose();

    QWidget* panel = Panel(c.panel);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(Texts(panel), c.texts);
    QPushButton* print = Button(c.panel, c.printButton);
    EXPECT_EQ(print->text(), c.printCaption);
    // The Print button must be the panel's default button, so that Enter in the window prints.
    EXPECT_EQ(qobject_cast<app::FunctionPanel*>(panel)->DefaultButton(), print);
    QStringList buttons;
    // Every button in the panel, nested ones included, must be one of those expected and no more.
    // Both lists are sorted because findChildren order is not what is being checked.
    for (QPushButton* button : panel->findChildren<QPushButton*>()) buttons << button->objectName();
    QStringList expected = {c.printButton};
    if (c.howTo) expected << c.howTo;
    // The nozzle check panel carries a paper feed button that kPanels does not list.
    if (std::string_view(c.panel) == "NozzleCheckPatternPrintPnl") expected << "NozzleCheckPaperFeedBtn";
    buttons.sort();
    expected.sort();
    EXPECT_EQ(buttons, expected);
    if (c.howTo) EXPECT_EQ(Button(c.panel, c.howTo)->text(), "How to check");
    ExpectTidy(panel);
}

TEST_P(CheckPrintPanel, PrintPutsThePageInTheTray) {
    const PanelCase& c = GetParam();
    Choose();

    // Print has to finish synchronously: the memo, the stream errors and the tray are all checked
    // right after the click.
    Button(c.panel, c.printButton)->click();

    EXPECT_EQ(Memo(), c.completion);
    EXPECT_TRUE(bench.printer.StreamErrors().empty());
    EXPECT_EQ(TrayPageCount(), 1);
}

// Names each instance after its case, for example
// TheTabsItems/CheckPrintPanel.PrintPutsThePageInTheTray/CdR.
INSTANTIATE_TEST_SUITE_P(TheTabsItems, CheckPrintPanel, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps only the rows with a How-to button; in kPanels that drops the nozzle check, so the guide
// tests never look up a null button name.
std::vector<PanelCase> PanelsWithGuides() {
    std::vector<PanelCase> panels;
    for (const PanelCase& c : kPanels) {
        if (c.howTo != nullptr) panels.push_back(c);
    }
    return panels;
}

// Reuses CheckPrintPanel's Choose, but is instantiated only with PanelsWithGuides.
class CheckPrintGuide : public CheckPrintPanel {};

TEST_P(CheckPrintGuide, HowToOpensItsGuide) {
    const PanelCase& c = GetParam();
    Choose();

    Button(c.panel, c.howTo)->click();

    EXPECT_TRUE(Guide(c.guide).isVisible());
    // Opening a guide must send nothing to the printer.
    EXPECT_TRUE(bench.printer.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(TheSheetsWithAGuide, CheckPrintGuide, ::testing::ValuesIn(PanelsWithGuides()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckPatternPanelsTest, TheCdrStepsBreakWhereTheirSpacesRun) {
    ChooseTab(2);
    Group("CheckPatternPrnRdoGrp")->Item(3)->click();
    // Each pair gives a prefix that finds the step's label and the lines that label must wrap
    // into.
    const std::pair<const char*, QStringList> steps[] = {
        {"2. Set paper (Sheet CD-R Dummy) on", {"2. Set paper (Sheet CD-R Dummy) on", "CD/DVD Tray."}},
        {"3. Set CD/DVD Tray on CD/DVD Guide", {"3. Set CD/DVD Tray on CD/DVD Guide", "with matching the triangle marker."}},
        {"4. Click the [OK] button to print CD-R", {"4. Click the [OK] button to print CD-R", "check pattern."}},
    };
    for (const auto& [start, lines] : steps) {
        const QLabel* step = nullptr;
        for (QLabel* label : Panel("CDRPrintPnl")->findChildren<QLabel*>()) {
            // The loop keeps the last label whose text starts with the prefix.
            if (label->text().startsWith(QLatin1String(start))) step = label;
        }
        ASSERT_NE(step, nullptr) << start;
        EXPECT_EQ(ShownLines(step), lines) << start;
    }
}

TEST_F(CheckPatternPanelsTest, NozzleCheckPaperFeedSendsFifteenLineFeeds) {
    ChooseTab(2);
    Group("CheckPatternPrnRdoGrp")->Item(4)->click();

    Button("NozzleCheckPatternPrintPnl", "NozzleCheckPaperFeedBtn")->click();

    std::vector<std::uint8_t> feeds;
    // Fifteen CR LF pairs, which is 30 bytes, expected as one single data packet rather than
    // fifteen.
    for (int i = 0; i < 15; ++i) feeds.insert(feeds.end(), {0x0D, 0x0A});
    EXPECT_EQ(bench.printer.DataPackets(), std::vector<std::vector<std::uint8_t>>{feeds});
    // A paper feed leaves the memo empty and puts no page in the tray.
    EXPECT_EQ(Memo(), "");
    EXPECT_EQ(TrayPageCount(), 0);
}

// memo is the object name of the QLabel that is clicked; item, panel, howTo and guide are what
// that click must lead to.
struct MemoCase {
    const char* memo;
    int item;
    const char* panel;
    const char* howTo;
    const char* guide;
};
void PrintTo(const MemoCase& c, std::ostream* os) { *os << c.memo; }

class CheckPatternMemo : public CheckPatternPanelsTest, public ::testing::WithParamInterface<MemoCase> {};

// The memo leads to the sheet's guide: its item is chosen and its How-to
// button has the focus, so Enter opens the guide and prints nothing.
TEST_P(CheckPatternMemo, ChoosesItsItemAndLeadsToItsGuide) {
    const MemoCase& c = GetParam();
    ChooseTab(2);
    auto* memo = bench.Find<QLabel>(bench.Main(), c.memo);

    // The click lands in the middle of the memo label, as a user's click would.
    QTest::mouseClick(memo, Qt::LeftButton, {}, memo->rect().center());

    EXPECT_EQ(Group("CheckPatternPrnRdoGrp")->ItemIndex(), c.item);
    EXPECT_TRUE(Panel(c.panel)->isVisible());
    QPushButton* howTo = Button(c.panel, c.howTo);
    EXPECT_EQ(bench.Main().focusWidget(), howTo);

    // Return goes to the focused How-to button, so it opens the guide instead of triggering the
    // panel's default Print button.
    QTest::keyClick(howTo, Qt::Key_Return);

    EXPECT_TRUE(Guide(c.guide).isVisible());
    EXPECT_TRUE(bench.printer.Calls().empty());
}

// Chosen in its group instead, the item leaves the focus where it was.
TEST_P(CheckPatternMemo, TheItemChosenInItsGroupLeavesTheFocusAlone) {
    const MemoCase& c = GetParam();
    ChooseTab(2);
    QRadioButton* item = Group("CheckPatternPrnRdoGrp")->Item(c.item);
    // The item gets the focus first, so the test can show the click does not move it.
    item->setFocus();

    item->click();

    EXPECT_TRUE(Panel(c.panel)->isVisible());
    EXPECT_EQ(bench.Main().focusWidget(), item);
}

// Only items 1 and 2 have a memo; both lead to the same guide window, HowToCheckA4PatForm.
INSTANTIATE_TEST_SUITE_P(
    CoveringItems, CheckPatternMemo,
    ::testing::Values(MemoCase{"Memo2", 1, "A4CheckPrintPnl", "HowToCheckA4Pat", "HowToCheckA4PatForm"},
                      MemoCase{"Memo3", 2, "A4PhotoCheckPrintPnl", "HowToPhotoPaperPrint", "HowToCheckA4PatForm"}),
    [](const auto& info) { return std::string(info.param.memo); });

// ------------------------------------------------------------ APG check

class ApgCheckPanelTest : public CheckPatternPanelsTest {
protected:
    // Runs the base SetUp, including its ClearLog, and then chooses APG check, item 1 of the
    // appendix group on tab 3. Calls made while choosing stay in the log, and ApgFrames filters
    // them out.
    void SetUp() override {
        CheckPatternPanelsTest::SetUp();
        ChooseTab(3);
        Group("AppendixRdoGrp")->Item(1)->click();
    }
    // The first eleven bytes of every APG frame sent, accepted or not.
    QStringList ApgFrames() {
        QStringList frames;
        for (const vprinter::CallRecord& call : bench.printer.Calls()) {
            // Keeps only data-channel sends of at least 11 bytes whose byte at index 7 is 0xD5;
            // anything else in the log is ignored.
            if (call.op != Op::SendDataChannel || call.bytes.size() < 11 || call.bytes[7] != 0xD5) continue;
            QStringList bytes;
            // Each byte becomes two uppercase hex digits, for example 12 becomes "0C", and the
            // bytes are joined by single spaces.
            for (std::size_t i = 0; i < 11; ++i) bytes << QStringLiteral("%1").arg(call.bytes[i], 2, 16, QChar('0')).toUpper();
            // A send the virtual printer did not accept is still listed, with " (failed)"
            // appended, so a refused frame shows up in the comparison.
            frames << bytes.join(' ') + (call.result == result::kSuccess ? "" : " (failed)");
        }
        return frames;
    }
};

TEST_F(ApgCheckPanelTest, ShowsItsTextAndOk) {
    QWidget* panel = Panel("APGCheckPnl");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(Texts(panel), (QStringList{"APG check ", "Click the [OK] button to perform APG check."}));
    QPushButton* ok = Button("APGCheckPnl", "APGCheckBtn");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(qobject_cast<app::FunctionPanel*>(panel)->DefaultButton(), ok);
    ExpectTidy(panel);
}

TEST_F(ApgCheckPanelTest, OkAnnouncesEachPositionAndMovesTheHeadThere) {
    Button("APGCheckPnl", "APGCheckBtn")->click();

    // ASSERT rather than EXPECT, so the loop below never indexes past the dialogs actually shown.
    ASSERT_EQ(bench.dialogs.shown.size(), 4u);
    const char* texts[] = {"Move to PG++ (4.2mm)", "Move to PG+ (2.35mm)", "Move to PG Typical (1.7mm)",
                           "Move to PG- (1.2mm)"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bench.dialogs.shown[i].ownerName, "FormAdjust");
        EXPECT_EQ(bench.dialogs.shown[i].request.text, texts[i]);
        EXPECT_EQ(bench.dialogs.shown[i].request.caption, "confirm");
        EXPECT_EQ(bench.dialogs.shown[i].request.icon, MessageIcon::Information);
        EXPECT_EQ(bench.dialogs.shown[i].request.buttons, MessageButtons::Ok);
    }
    // The four frames are the same except for the last byte, which counts 04, 03, 02, 01 in the
    // order of the four dialog texts above.
    EXPECT_EQ(ApgFrames(), (QStringList{"1B 7C 00 06 00 0C 52 D5 2A EA 04", "1B 7C 00 06 00 0C 52 D5 2A EA 03",
                                        "1B 7C 00 06 00 0C 52 D5 2A EA 02", "1B 7C 00 06 00 0C 52 D5 2A EA 01"}));
    EXPECT_EQ(Memo(), "APG check has completed.");
}

}  // namespace
}  // namespace dazeze
