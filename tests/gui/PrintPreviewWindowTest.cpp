// The preview window on a job: its pages come from a scratch printer with a
// copy of the EEPROM, the page number and zoom follow the buttons, and the
// connected printer receives nothing on its data channel.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "GuiBench.h"
#include "app/PrintPreviewWindow.h"
#include "print/DazezeAdjustPattern.h"
#include "virtual/OutputTray.h"
#include "virtual/ScratchPreviewer.h"

namespace dazeze {
namespace {

using app::PrintPreviewWindow;
using test::GuiBench;

// Two first dot pages: the pattern ends with its own form feed.
ResultCode TwoFirstDotPages(AdjustContext& context) {
    const ResultCode first = FirstDotPattern(context);
    return first == result::kSuccess ? FirstDotPattern(context) : first;
}

// Where the first dot line stands on a page at 90 dpi for a stored value:
// 48/360 inch, the value in 1/1440 inch, half a 1/360 dot, in 1/2880 inch.
int FirstDotColumn(int stored) { return (384 + 2 * stored + 4) * 90 / 2880; }
constexpr int kFirstDotRow = (42 * 8 + 14 * 24 + 4) * 90 / 2880;

bool Inked(const PreviewPage& page, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)) * 3;
    return page.rgb[i] != 255 || page.rgb[i + 1] != 255 || page.rgb[i + 2] != 255;
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    QString Text(PrintPreviewWindow& window, const char* name) { return bench.Find<QLabel>(window, name)->text(); }

    GuiBench bench;
    vprinter::ScratchPreviewer previewer;
};

TEST_F(PrintPreviewTest, ShowsThePagesOfTheJobWithPageNumberAndZoom) {
    PreviewRequest request;
    request.eeprom = vprinter::FactoryEeprom(vprinter::Model::M700);
    PrintPreviewWindow* window =
        app::ShowPrintPreview(nullptr, previewer, request, TwoFirstDotPages, QStringLiteral("First dot adjustment"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->PageCount(), 2);
    EXPECT_EQ(Text(*window, "PreviewPageLbl"), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(bench.Find<QPushButton>(*window, "PreviewPrevBtn")->isEnabled());

    bench.Find<QPushButton>(*window, "PreviewNextBtn")->click();
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(Text(*window, "PreviewPageLbl"), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(bench.Find<QPushButton>(*window, "PreviewNextBtn")->isEnabled());

    // 2976 x 4208 in 1/360 inch at 90 dpi: 744 x 1052 at 100 %.
    EXPECT_EQ(window->ShownSize(), QSize(744, 1052));
    struct Step { const char* button; int percent; QSize size; };
    for (Step s : {Step{"PreviewZoomInBtn", 150, {1116, 1578}}, Step{"PreviewZoomOutBtn", 100, {744, 1052}},
                   Step{"PreviewZoomOutBtn", 75, {558, 789}}, Step{"PreviewZoomOutBtn", 50, {372, 526}}}) {
        bench.Find<QPushButton>(*window, s.button)->click();
        EXPECT_EQ(window->ZoomPercent(), s.percent) << s.button;
        EXPECT_EQ(Text(*window, "PreviewZoomLbl"), QStringLiteral("%1 %").arg(s.percent));
        EXPECT_EQ(window->ShownSize(), s.size) << s.percent;
    }
    window->close();
}

TEST_F(PrintPreviewTest, RunsOnACopyOfTheConnectedPrintersEepromAndSendsItNothing) {
    bench.program.Start();
    bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
    bench.printer.Unit("USB001").eeprom[89] = 100;  // the stored first dot value
    bench.printer.ClearLog();

    PrintPreviewWindow* window = app::ShowPrintPreview(&bench.Main(), previewer, bench.program.Context(),
                                                       FirstDotPattern, QStringLiteral("First dot adjustment"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->PageCount(), 1);
    // The page shows the line where the copied value puts it.
    const PreviewPage& page = window->Preview().pages[0];
    EXPECT_TRUE(Inked(page, FirstDotColumn(100), kFirstDotRow));
    EXPECT_FALSE(Inked(page, FirstDotColumn(0), kFirstDotRow));
    // The connected printer was read, not printed on.
    EXPECT_TRUE(bench.printer.DataPackets().empty());
    EXPECT_TRUE(vprinter::TrayPages(bench.printer.TrayDirectory("USB001")).empty());
    std::size_t reads = 0;
    for (const auto& call : bench.printer.Calls()) reads += call.op == vprinter::Op::ReadEeprom ? 1 : 0;
    EXPECT_EQ(reads, 256u);
    window->close();
}

TEST_F(PrintPreviewTest, SaysSoWhenTheJobPutsNoPageOut) {
    PreviewRequest request;
    request.eeprom = vprinter::FactoryEeprom(vprinter::Model::M700);
    PrintPreviewWindow* window = app::ShowPrintPreview(
        nullptr, previewer, request, [](AdjustContext& context) { return AdjustPaperFeed(context, 5); },
        QStringLiteral("Paper feed"));
    EXPECT_EQ(window->PageCount(), 0);
    EXPECT_EQ(Text(*window, "PreviewPageLbl"), QStringLiteral("No page"));
    EXPECT_TRUE(Text(*window, "PreviewNoteLbl").contains(QStringLiteral("no page")));
    window->close();
}

}  // namespace
}  // namespace dazeze
