// "Preview before printing" on the main window: a print handler run through
// the program's context shows the job's pages first when the box is ticked,
// and the technician's Print or Cancel decides whether anything is sent.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "GuiBench.h"
#include "app/PrintPreviewWindow.h"
#include "link/HandlerSteps.h"
#include "print/DazezeCheckPattern.h"
#include "virtual/OutputTray.h"
#include "virtual/ScratchPreviewer.h"

namespace dazeze {
namespace {

using app::PrintPreviewWindow;
using test::GuiBench;

// The text the handler is given to show on success, compared with the memo in the cases that
// print.
constexpr std::string_view kDone = "The head check pattern print has completed.";

std::vector<std::uint8_t> Concatenated(const std::vector<std::vector<std::uint8_t>>& packets) {
    std::vector<std::uint8_t> bytes;
    for (const auto& packet : packets) bytes.insert(bytes.end(), packet.begin(), packet.end());
    return bytes;
}

// What the same print button sends with nobody asking first.
std::vector<std::uint8_t> HeadCheckBytesWithoutPreview() {
    // A separate bench with no previewer set, so its bytes are what the job sends straight away.
    // They are the reference for an approved preview.
    test::TestBench reference;
    reference.Connect();
    EXPECT_EQ(RunPrintHandler(reference.context, HeadCheckJob, kDone), Outcome::Succeeded);
    return reference.SentBytes();
}

class PreviewBeforePrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previewer is handed over before Start, and the test without one expects the box
        // disabled. The logs are cleared after connecting so that only the print under test is
        // seen.
        bench.program.SetJobPreviewer(&previewer);
        bench.program.Start();
        bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
        ASSERT_TRUE(bench.Main().isVisible());
        bench.printer.ClearLog();
        bench.dialogs.executed.clear();
    }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }
    QCheckBox* Box() { return bench.Find<QCheckBox>(bench.Main(), "PreviewBeforePrintingCheckBox"); }
    QString Memo() { return bench.Find<QPlainTextEdit>(bench.Main(), "StatusMemo")->toPlainText(); }

    GuiBench bench;
    vprinter::ScratchPreviewer previewer;
};

struct ApprovalCase {
    const char* name;
    bool ticked;
    const char* button;  // pressed in the preview; nullptr: its title bar's close
    bool previewed;
    bool printed;
    std::string_view memo;
};
// Lets gtest print a parameter by its case name instead of raw bytes.
void PrintTo(const ApprovalCase& c, std::ostream* os) { *os << c.name; }

class PreviewApproval : public PreviewBeforePrintingTest, public ::testing::WithParamInterface<ApprovalCase> {};

TEST_P(PreviewApproval, DecidesWhetherThePrintGoesOut) {
    const ApprovalCase& c = GetParam();
    Box()->setChecked(c.ticked);
    int previews = 0;
    // The hook runs when the program executes a dialog, so these checks and the button press
    // happen while the handler is still waiting on the preview.
    bench.dialogs.onExec = [&](QDialog* dialog) {
        auto* window = qobject_cast<PrintPreviewWindow*>(dialog);
        ASSERT_NE(window, nullptr);
        ++previews;
        EXPECT_EQ(window->Mode(), app::PreviewMode::Approve);
        EXPECT_GT(window->PageCount(), 0);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Preview - Head check pattern print"));
        EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("PreviewCloseBtn")), nullptr);
        EXPECT_EQ(bench.Find<QLabel>(*window, "PreviewQuestionLbl")->text(), QStringLiteral("Send this to the printer?"));
        // While the technician looks, nothing has gone out and the window is usable.
        EXPECT_TRUE(bench.printer.DataPackets().empty());
        EXPECT_TRUE(bench.Main().isEnabled());
        // A null button closes the window as its title bar would, which the cases expect to cancel
        // just like the Cancel button.
        if (c.button != nullptr) {
            bench.Find<QPushButton>(*window, c.button)->click();
        } else {
            window->close();
        }
    };

    // Runs the handler through the program's own context, so the box state and previewer take
    // effect.
    const Outcome outcome = RunPrintHandler(bench.program.Context(), HeadCheckJob, kDone);

    // An unticked box executes no preview at all, and a ticked one exactly one.
    EXPECT_EQ(previews, c.previewed ? 1 : 0);
    EXPECT_EQ(outcome, c.printed ? Outcome::Succeeded : Outcome::Failed);
    EXPECT_EQ(Memo(), QString::fromLatin1(c.memo.data(), static_cast<qsizetype>(c.memo.size())));
    // The pages that reached the unit's output tray: one for an approved head check, none for a
    // cancelled one.
    const auto tray = vprinter::TrayPages(bench.printer.TrayDirectory("USB001"));
    if (c.printed) {
        // Approving must send exactly the bytes sent with no preview, so previewing neither
        // changes nor repeats the job.
        EXPECT_EQ(Concatenated(bench.printer.DataPackets()), HeadCheckBytesWithoutPreview());
        EXPECT_EQ(tray.size(), 1u);
    } else {
        EXPECT_TRUE(bench.printer.DataPackets().empty());
        EXPECT_TRUE(tray.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewApproval,
    ::testing::Values(ApprovalCase{"UntickedPrintsAtOnce", false, nullptr, false, true, kDone},
                      ApprovalCase{"PrintSendsTheJob", true, "PreviewPrintBtn", true, true, kDone},
                      ApprovalCase{"CancelSendsNothing", true, "PreviewCancelBtn", true, false, kPrintCancelled},
                      ApprovalCase{"ClosingTheWindowCancels", true, nullptr, true, false, kPrintCancelled}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewBeforePrintingTest, TheBoxStartsUntickedAndSitsInAFreeSpotOfTheAdjustedItems) {
    QCheckBox* box = Box();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isVisible());
    QWidget* column = bench.Find<QWidget>(bench.Main(), "AdjustedItemsPnl");
    ASSERT_EQ(box->parentWidget(), column);
    // The box lies wholly inside the adjusted-items column, and its width is at least its size
    // hint, so no part of the caption is cut off.
    EXPECT_TRUE(column->rect().contains(box->geometry()));
    // Whole caption in sight, and no caption or value row under it.
    EXPECT_GE(box->width(), box->sizeHint().width());
    // Only direct children are compared, since nested widgets sit inside their own parents'
    // rectangles.
    for (QWidget* other : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == box) continue;
        EXPECT_FALSE(other->geometry().intersects(box->geometry())) << other->objectName().toStdString();
    }
}

TEST(PreviewBeforePrintingWithoutPreviewer, TheBoxIsDisabledAndPrintsGoOut) {
    GuiBench bench;
    bench.program.Start();
    bench.ChooseAndConnect(0, QStringLiteral("USB001 (Dededu Zuduz M700)"), 0);
    auto* box = bench.Find<QCheckBox>(bench.Main(), "PreviewBeforePrintingCheckBox");
    EXPECT_FALSE(box->isEnabled());
    // Without SetJobPreviewer the box is disabled. Ticking it anyway still lets the print go out,
    // with no dialog executed.
    box->setChecked(true);  // even so, there is nothing to preview on
    bench.printer.ClearLog();
    EXPECT_EQ(RunPrintHandler(bench.program.Context(), HeadCheckJob, kDone), Outcome::Succeeded);
    EXPECT_TRUE(bench.dialogs.executed.empty());
    EXPECT_FALSE(bench.printer.DataPackets().empty());
    for (QWidget* window : bench.program.Windows()) window->hide();
}

}  // namespace
}  // namespace dazeze
