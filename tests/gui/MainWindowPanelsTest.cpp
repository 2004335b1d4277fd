// The main window's function panels driven by their names: each item opens
// its own panel, the market setting panel's texts and buttons, the opening
// reads of the waste ink and contrast panels, and the note that the printer
// is a virtual one.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "GuiBench.h"
#include "app/FormWidgets.h"
#include "link/AdjustItems.h"

namespace dazeze {
namespace {

using app::RadioGroup;
using test::GuiBench;
using vprinter::Op;

// Each test starts the program and connects to the virtual USB001 printer before checking that the
// main window is shown.
class MainWindowPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    RadioGroup* Group(const char* name) { return bench.Find<RadioGroup>(bench.Main(), name); }
    bool Visible(const char* name) { return bench.Find<QWidget>(bench.Main(), name)->isVisible(); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }
    QString EditText(const char* name) { return bench.Find<QLineEdit>(bench.Main(), name)->text(); }
    // Walks items::PanelResetOrder and lists each visible panel. The name goes through Latin-1
    // because Find takes a const char*.
    QStringList ShownPanels() {
        QStringList shown;
        for (std::string_view name : items::PanelResetOrder()) {
            const QString panel = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
            if (bench.Find<QWidget>(bench.Main(), panel.toLatin1().constData())->isVisible()) shown << panel;
        }
        return shown;
    }

    GuiBench bench;
};

// Maps every radio item of the four groups to its panel; clicking it must leave exactly that panel
// shown.
TEST_F(MainWindowPanelsTest, EachItemOpensItsOwnPanel) {
    struct Case { const char* group; int item; const char* panel; };
    const Case cases[] = {
        {"AdjustRdoGrp", 0, "DefaultSetPnl"},           {"AdjustRdoGrp", 1, "USBIDInputPnl"},
        {"AdjustRdoGrp", 2, "HeadIDInputPnl"},          {"AdjustRdoGrp", 3, "HeadAngAdjustPnl"},
        {"AdjustRdoGrp", 4, "BidPrintPnl"},             {"AdjustRdoGrp", 5, "PWSensorAdjustPnl"},
        {"AdjustRdoGrp", 6, "LandMarginAdjustPnl"},     {"AdjustRdoGrp", 7, "TopMarginMainPnl"},
        {"AdjustRdoGrp", 8, "CRHeatProtectOffsetPnl"},  {"MainteRdoGrp", 0, "CleaningPnl"},
        {"MainteRdoGrp", 1, "InkChargePnl"},            {"MainteRdoGrp", 2, "ExchangePnl1"},
        {"MainteRdoGrp", 3, "ProCounterMaintePnl"},     {"MainteRdoGrp", 4, "EepromDataCopyPnl"},
        {"CheckPatternPrnRdoGrp", 0, "G0SCheckPrintPnl"}, {"CheckPatternPrnRdoGrp", 1, "A4CheckPrintPnl"},
        {"CheckPatternPrnRdoGrp", 2, "A4PhotoCheckPrintPnl"}, {"CheckPatternPrnRdoGrp", 3, "CDRPrintPnl"},
        {"CheckPatternPrnRdoGrp", 4, "NozzleCheckPatternPrintPnl"}, {"AppendixRdoGrp", 0, "EepromReadOutPnl"},
        {"AppendixRdoGrp", 1, "APGCheckPnl"},           {"AppendixRdoGrp", 2, "ContrastPnl"},
    };
    // Ties the table to items::Items(): 22 cases (9 adjust, 5 maintenance, 5 check pattern, 3
    // appendix), so a new item fails here.
    ASSERT_EQ(std::size(cases), items::Items().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Group(c.group)->Item(c.item)->click();
        EXPECT_EQ(ShownPanels(), QStringList{QString::fromLatin1(c.panel)});
        // Builds the title label name from the panel name. For example, HeadAngAdjustPnl loses
        // "Pnl" and gains "TitleLbl", giving HeadAngAdjustTitleLbl. ExchangePnl1 does not end in
        // "Pnl", so it becomes ExchangePnl1TitleLbl.
        QString title = QString::fromLatin1(c.panel);
        if (title.endsWith(QStringLiteral("Pnl"))) title.chop(3);
        title += QStringLiteral("TitleLbl");
        auto* titleLabel = bench.Find<QLabel>(bench.Main(), title.toLatin1().constData());
        EXPECT_TRUE(titleLabel->isVisible());
        EXPECT_FALSE(titleLabel->text().isEmpty());
        // The group still reports the clicked item as selected after its panel opened.
        EXPECT_EQ(Group(c.group)->ItemIndex(), c.item);
    }
}

TEST_F(MainWindowPanelsTest, ThePanelResetHidesEveryPanelItNames) {
    Group("AdjustRdoGrp")->Item(4)->click();
    bench.Find<QTabWidget>(bench.Main(), "AdjustmentTab")->setCurrentIndex(1);
    // A tab change resets the panels and shows only the empty canvas.
    EXPECT_EQ(ShownPanels(), QStringList{"CanvasPnl"});
    // These two panels are checked by name as well: after the tab change they must be hidden too.
    for (const char* stepPanel : {"HeadCheckPrintPnl", "BidInputPnl"}) {
        EXPECT_FALSE(Visible(stepPanel)) << stepPanel;
    }
}

TEST_F(MainWindowPanelsTest, MarketSettingPanelCarriesItsTextsAndButtons) {
    Group("AdjustRdoGrp")->Item(0)->click();
    auto* panel = bench.Find<QWidget>(bench.Main(), "DefaultSetPnl");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(bench.Find<QLabel>(*panel, "DefaultSetTitleLbl")->text(), "Market setting ");
    EXPECT_EQ(bench.Find<QLabel>(*panel, "DefaultSetMsgLbl")->text(),
              "Click the [OK] button to write the specific data in EEPROM.");
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        // Every label on the panel must be visible, not merely present, once the panel is open.
        EXPECT_TRUE(label->isVisible()) << label->text().toStdString();
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(
        "Make sure to perform this function when replacing the defective main board with new one."));
    EXPECT_TRUE(texts.contains("Click the [Check] button to check market and model name."));
    EXPECT_EQ(texts.size(), 4);  // the title and the three texts
    struct Button { const char* name; const char* caption; };
    for (Button b : {Button{"DefaultSetOKBtn", "OK"}, Button{"DestCheckBtn", "Check"}}) {
        auto* button = bench.Find<QPushButton>(*panel, b.name);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << b.name;
    }
}

// Item 0 is clicked first, so each click on item 2 is a fresh opening that reads cell 132. The
// edit shows the byte as signed: 0xFF gives -1, and 0xF0 (240) gives 240 - 256 = -16. Each opening
// waits exactly 500 ms on the bench clock, measured as a difference.
TEST_F(MainWindowPanelsTest, ContrastPanelOpensWithTheStoredSignedValue) {
    struct Case { std::uint8_t stored; const char* shown; };
    for (Case c : {Case{0x00, "0"}, Case{0x10, "16"}, Case{0xFF, "-1"}, Case{0xF0, "-16"}}) {
        SCOPED_TRACE(c.shown);
        Group("AppendixRdoGrp")->Item(0)->click();
        bench.printer.Unit("USB001").eeprom[132] = c.stored;
        const std::int64_t slept = bench.clock.SleptMs();
        Group("AppendixRdoGrp")->Item(2)->click();
        EXPECT_TRUE(Visible("ContrastPnl"));
        EXPECT_EQ(EditText("ContrastEdit"), c.shown);
        EXPECT_EQ(bench.clock.SleptMs() - slept, 500);
    }
}

TEST_F(MainWindowPanelsTest, AFailedOpeningReadEndsTheHandler) {
    struct Case { const char* group; int item; const char* panel; bool panelShown; const char* edit; };
    for (Case c : {Case{"AppendixRdoGrp", 2, "ContrastPnl", false, "ContrastEdit"},
                   Case{"MainteRdoGrp", 3, "ProCounterMaintePnl", true, "ProCounterEdit"}}) {
        SCOPED_TRACE(c.panel);
        // A lost link leaves no item usable until Get Status gets it back.
        bench.Find<QPushButton>(bench.Main(), "GetStatusBtn")->click();
        Group("AdjustRdoGrp")->Item(1)->click();
        bench.Find<QLineEdit>(bench.Main(), c.edit)->setText("12");
        // Makes the virtual printer fail a ReadEeprom with a link error, so the panel's opening
        // read is the call that fails.
        bench.printer.FailCall(Op::ReadEeprom, 1, result::kLinkError);
        const std::int64_t slept = bench.clock.SleptMs();
        Group(c.group)->Item(c.item)->click();
        // The two cases differ. The contrast panel never shows, and its edit keeps "12". The waste
        // ink panel shows and has already emptied its edit before the failed read.
        EXPECT_EQ(Visible(c.panel), c.panelShown);
        EXPECT_TRUE(Memo().startsWith("Communication error occurred.")) << Memo().toStdString();
        // The handler ended before the other groups lost their selection.
        EXPECT_EQ(Group("AdjustRdoGrp")->ItemIndex(), 1);
        // No wait ran: the failure ended the handler before the opening sleep.
        EXPECT_EQ(bench.clock.SleptMs(), slept);
        // The contrast panel never opened; the waste ink panel emptied its edit first.
        EXPECT_EQ(EditText(c.edit), c.panelShown ? "" : "12");
    }
}

// Item 0 is clicked first, so each click on item 3 reopens the panel after cells 43, 62 and 63
// have been rewritten. The edit must show the listed value and stay read-only.
TEST_F(MainWindowPanelsTest, WasteInkPanelOpensWithThePadsMaximum) {
    struct Case { std::uint8_t a43, a62, a63; const char* shown; };
    for (Case c : {Case{50, 0, 0, "45000"}, Case{51, 0, 0, "46750"}, Case{0, 0, 10, "20000"}}) {
        SCOPED_TRACE(c.shown);
        Group("MainteRdoGrp")->Item(0)->click();
        auto& eeprom = bench.printer.Unit("USB001").eeprom;
        eeprom[43] = c.a43;
        eeprom[62] = c.a62;
        eeprom[63] = c.a63;
        Group("MainteRdoGrp")->Item(3)->click();
        EXPECT_TRUE(Visible("ProCounterMaintePnl"));
        EXPECT_EQ(EditText("ProCounterEdit"), c.shown);
        EXPECT_TRUE(bench.Find<QLineEdit>(bench.Main(), "ProCounterEdit")->isReadOnly());
    }
}

TEST_F(MainWindowPanelsTest, TheMainWindowSaysThePrinterIsVirtual) {
    auto* note = bench.Find<QLabel>(bench.Main(), "VirtualPrinterLbl");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "virtual printer");
    // The model name is shown in capitals, although the chosen port entry spells it in mixed case.
    EXPECT_EQ(bench.Find<QLabel>(bench.Main(), "ModelNameLbl")->text(), "DEDEDU ZUDUZ M700");
    // It survives the panel resets of the window's own handlers.
    Group("AdjustRdoGrp")->Item(2)->click();
    // A handler's panel reset, first from the item click and then from the tab change, must leave
    // the note shown.
    bench.Find<QTabWidget>(bench.Main(), "AdjustmentTab")->setCurrentIndex(3);
    EXPECT_TRUE(note->isVisible());
}

// Ports of real printers: the same names, but nothing simulated behind them.
class RealPorts : public PortList {
public:
    // Keeps a reference to the list, so names must outlive this object; in the test it is the
    // bench's own port list.
    explicit RealPorts(PortList& names) : names_(names) {}
    std::optional<std::vector<std::string>> EnumeratePorts() override { return names_.EnumeratePorts(); }
    bool PrintersAreVirtual() const override { return false; }

private:
    PortList& names_;
};

// A second AdjustProgram is built on the same bench, with RealPorts. isHidden is checked rather
// than isVisible because this form is never shown: isVisible would be false anyway, while isHidden
// is true only if the label itself was hidden.
TEST(MainWindowOnRealPortsTest, ShowsNoVirtualPrinterNote) {
    GuiBench bench;
    RealPorts ports(bench.portList);
    app::AdjustProgram program(bench.printer, ports, bench.clock, bench.dialogs);
    auto* note = bench.Find<QLabel>(program.FormAdjust(), "VirtualPrinterLbl");
    EXPECT_TRUE(note->isHidden());
    // The bench's own program, on virtual ports, keeps the note, so the difference comes from
    // PrintersAreVirtual alone.
    EXPECT_FALSE(bench.Find<QLabel>(bench.Main(), "VirtualPrinterLbl")->isHidden());
}

}  // namespace
}  // namespace dazeze
