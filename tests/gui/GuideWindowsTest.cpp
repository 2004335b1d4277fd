// The guidance windows driven by their names: every window's texts and
// pictures, every How-to button opening its one window, the two-page A4
// check guide with its openers, Next and Back, and the head ID picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "GuiBench.h"
#include "guide/GuideWindow.h"

namespace dazeze {
namespace {

using test::GuiBench;

// kPhotoQuality1/2 and kPhotoPaper1/2 are the exact captions the two A4 check pages carry; the
// tests compare window titles with them character for character, because page two picks its texts
// from page one's title.
const QString kPhotoQuality1 = QStringLiteral("How to check the A4 photo qualitiy ink jet paper print (1/2)");
const QString kPhotoQuality2 = QStringLiteral("How to check the A4 photo qualitiy ink jet paper print (2/2)");
const QString kPhotoPaper1 = QStringLiteral("How to check the A4 photo paper/glossy photo paper print (1/2)");
const QString kPhotoPaper2 = QStringLiteral("How to check the A4 photo paper/glossy photo paper print (2/2)");
// The two pitch-line texts page two can show: 268.5 goes with the photo paper sheet and 254 with
// the photo quality sheet, as the cases further down pair them.
const QString kPitch254 = QStringLiteral("The length from top line is 254±1.0mm.");
const QString kPitch268 = QStringLiteral("The length from top line is 268.5±1.0mm.");

// Each test gets a fresh fixture and GuiBench. The test starts the program and hides every window
// the program lists when it finishes.
class GuideWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { bench.program.Start(); }
    void TearDown() override {
        for (QWidget* window : bench.program.Windows()) window->hide();
    }

    // Looks a guide window up by objectName among the program's guides. It throws rather than
    // returning null, so a renamed window fails the test with the missing name instead of crashing
    // on a dereference.
    QWidget& Guide(const char* name) {
        for (const auto& guide : bench.program.Guides()) {
            if (guide->objectName() == QLatin1String(name)) return *guide;
        }
        throw std::runtime_error(std::string("no guide window named ") + name);
    }
    // Text reads a label inside a named guide window. Click presses a button found anywhere in the
    // main window, and ClickOn presses one inside a guide window.
    QString Text(const char* window, const char* label) { return bench.Find<QLabel>(Guide(window), label)->text(); }
    void Click(const char* button) { bench.Find<QPushButton>(bench.Main(), button)->click(); }
    void ClickOn(const char* window, const char* button) { bench.Find<QPushButton>(Guide(window), button)->click(); }
    // Counts the application's top-level widgets with this objectName; each comparison adds 0 or
    // 1. A count of 2 means a click built a second window instead of reusing the first.
    int TopLevelsNamed(const QString& name) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->objectName() == name;
        return count;
    }

    GuiBench bench;
};

// One case per guide window, giving its title, the exact text of each named label and every
// picture label it must fill.
TEST_F(GuideWindowsTest, EveryWindowCarriesItsTextsAndPictures) {
    struct Label {
        const char* name;
        const char* text;
    };
    struct Case {
        const char* window;
        const char* caption;
        std::vector<Label> labels;
        std::vector<const char*> pictures;
    };
    const std::vector<Case> cases = {
        {"HowToHdAngAdjustForm", "How to head angular adjustment",
         {{"Step1NoLbl", "1."},
          {"Step1Lbl", "Print the check pattern."},
          {"Step2NoLbl", "2."},
          {"Step2Lbl", "Input the adjustment value of straight line in the printed lines."}},
         {"HdAngPicture"}},
        {"HowToBidAdjustForm", "How to Bi-D adjustment",
         {{"Step1NoLbl", "1."},
          {"Step1Lbl", "Print the Bi-D adjustment pattern."},
          {"Step2NoLbl", "2."},
          {"Step2Lbl", "Check the print pattern."},
          {"Step3NoLbl", "3."},
          {"Step3Lbl", "Input the adjustment value of the smallest gap in the printed lines."}},
         {"BidPicture"}},
        {"HowToPWAdjustForm", "How to PW sensor adjustment",
         {{"TopBottomRangeLbl", "Top / Bottom : -10~10"}, {"LeftRightRangeLbl", "Left / Right : -8~19"}},
         {"PWPicture"}},
        {"HowToFirstDotAdjustForm", "How to first dot adjustment",
         {{"TargetLbl", "Please adjust value to 3mm from left edge."},
          {"NoAdjustmentLbl", "No adjustment"},
          {"HigherValueLbl", "Input the higher value than current one."},
          {"LowerValueLbl", "Input the lower value than current one."}},
         {"FirstDotPicture"}},
        {"HowToTopMarginAdjustForm", "How to top margin adjustment",
         {{"TargetLbl", "Please adjust value to 3.0mm from top edge."},
          {"NoAdjustmentLbl", "No adjustment"},
          {"HigherValueLbl", "Input the higher value than current one."},
          {"LowerValueLbl", "Input the lower value than current one."}},
         {"TopMarginPicture"}},
        {"HowToCheckA4PatNormalForm", "How to check the A4 normal paper print",
         {{"TopBottomMarginLbl", "Top / Bottom : 3.7~6.0mm"}, {"LeftRightMarginLbl", "Left / Right : 4.0~5.5mm"}},
         {"A4NormalPicture"}},
        {"HowToCheckA4PatForm", "How to check the A4 photo qualitiy ink jet paper print (1/2)",
         {{"A4CheckTitleLbl", "Bi-D adjustment, Head angular adjustment"},
          {"Label5", "Please confirm that \"X\" is the best value of the three."}},
         {"A4BidPicture", "A4HdAngPicture"}},
        {"HowToCheckA4Pad2Form", "How to check the A4 photo qualitiy ink jet paper print (2/2)",
         {{"TopMarginStandardLbl", "(Standard : 3±1.0mm)"},
          {"FirstDotStandardLbl", "(Standard : 3±1.0mm)"},
          {"PitchLineLbl", "The length from top line is 254±1.0mm."}},
         {"A4PitchLinePicture"}},
        {"HowToCheckCDRForm", "How to check the CD-R print",
         {{"CircleCheckLbl", "Please confirm that the printed circle is within 1mm from the hole. (The circle is "
                             "usually printed at about 0.5mm from the hole.)"}},
         {"CDRDiscPicture", "CDRHolePicture"}},
    };
    // Ties the table to the program: nine cases against Guides(), so adding or dropping a guide
    // window fails here before any case runs.
    ASSERT_EQ(cases.size(), bench.program.Guides().size());
    for (const Case& c : cases) {
        // Tags every failure inside the loop with the window name, since the same label names such
        // as Step1Lbl recur in several windows.
        SCOPED_TRACE(c.window);
        QWidget& window = Guide(c.window);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
        for (const Label& label : c.labels) EXPECT_EQ(Text(c.window, label.name), QString::fromUtf8(label.text));
        for (const char* name : c.pictures) {
            auto* picture = bench.Find<QLabel>(window, name);
            const QPixmap pixmap = picture->pixmap();
            // ASSERT returns from the whole test, not just this iteration, so one null pixmap
            // skips the remaining windows; the size checks that follow would mean nothing on a
            // null pixmap.
            ASSERT_FALSE(pixmap.isNull()) << name << " shows no picture";
            // The picture fits its area: nothing is cut off.
            EXPECT_LE(pixmap.width(), picture->width()) << name;
            EXPECT_LE(pixmap.height(), picture->height()) << name;
        }
    }
    // The Next and Back captions are checked outside the table because they are buttons, not
    // labels. Next sits on page one and Back on page two.
    EXPECT_EQ(bench.Find<QPushButton>(Guide("HowToCheckA4PatForm"), "A4SFCheckNextBtn")->text(), "Next");
    EXPECT_EQ(bench.Find<QPushButton>(Guide("HowToCheckA4Pad2Form"), "A4SFCheckBackBtn")->text(), "Back");
}

// For each How-to button, the test clicks it once to check that only its own guide opens without
// any modal loop. It then clicks again to check that the same window is reused, with the same
// title. Two pairs of buttons share a window: both Bi-D panels open HowToBidAdjustForm, and both
// A4 check panels open HowToCheckA4PatForm.
TEST_F(GuideWindowsTest, EachHowToButtonOpensItsOneWindowWithoutBlocking) {
    struct Case {
        const char* panel;
        const char* button;
        const char* caption;
        const char* window;
    };
    const Case cases[] = {
        {"HeadAngAdjustPnl", "HeadAngularAdjustHowToBtn", "How to adjust", "HowToHdAngAdjustForm"},
        {"BidPrintPnl", "BidPrintHowToAdjustBtn", "How to adjust", "HowToBidAdjustForm"},
        {"BidInputPnl", "BidInputHowToAdjustBtn", "How to adjust", "HowToBidAdjustForm"},
        {"PWSensorAdjustPnl", "PWSensorHowToAdjustBtn", "How to adjust", "HowToPWAdjustForm"},
        {"LandMarginAdjustPnl", "Button3", "How to adjust", "HowToFirstDotAdjustForm"},
        {"TopMarginMainPnl", "Button1", "How to adjust", "HowToTopMarginAdjustForm"},
        {"G0SCheckPrintPnl", "HowToCheckA4PatNormal", "How to check", "HowToCheckA4PatNormalForm"},
        {"A4CheckPrintPnl", "HowToCheckA4Pat", "How to check", "HowToCheckA4PatForm"},
        {"A4PhotoCheckPrintPnl", "HowToPhotoPaperPrint", "How to check", "HowToCheckA4PatForm"},
        {"CDRPrintPnl", "HowToCheckCDRBtn", "How to check", "HowToCheckCDRForm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Everything but the boot window is hidden before each case, so the visible-guide count
        // below sees only what this click opened.
        for (QWidget* window : bench.program.Windows()) {
            if (window != &bench.Boot()) window->hide();
        }
        // The button is looked up inside its named panel, so generic names such as Button1 and
        // Button3 resolve to the one on that panel.
        auto* button = bench.Find<QPushButton>(*bench.Find<QWidget>(bench.Main(), c.panel), c.button);
        EXPECT_EQ(button->text(), c.caption);
        button->click();
        QWidget& window = Guide(c.window);
        EXPECT_TRUE(window.isVisible());
        // Two checks are made: the window itself is not modal, and no modal widget is active
        // afterwards. click() returning at all here also shows that no exec() loop blocked it.
        EXPECT_FALSE(window.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const QString caption = window.windowTitle();
        int shown = 0;
        // Adds 0 or 1 per guide; exactly 1 means the click opened no other guide alongside its
        // own.
        for (const auto& guide : bench.program.Guides()) shown += guide->isVisible();
        EXPECT_EQ(shown, 1) << "only its own window opens";

        // A second click on an open guide must keep it shown with the same title. The
        // TopLevelsNamed count catches a freshly created duplicate.
        button->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), caption);
        EXPECT_EQ(TopLevelsNamed(window.objectName()), 1) << "a second click makes no second window";
    }
}

// One page-one window serves two openers, and each click retitles it, rewrites A4CheckTitleLbl,
// moves Label5 and resizes it. The third case repeats the first, so the switch back to photo paper
// is checked too (Label5 at 136, height 200), not just the first layout.
TEST_F(GuideWindowsTest, A4CheckOpenersArrangeTheFirstPage) {
    struct Case {
        const char* button;
        QString caption;
        const char* title;
        int label5Left;
        int height;
    };
    const Case cases[] = {
        {"HowToPhotoPaperPrint", kPhotoPaper1, "Bi-D adjustment", 136, 200},
        {"HowToCheckA4Pat", kPhotoQuality1, "Bi-D adjustment, Head angular adjustment", 320, 310},
        {"HowToPhotoPaperPrint", kPhotoPaper1, "Bi-D adjustment", 136, 200},
    };
    QWidget& page1 = Guide("HowToCheckA4PatForm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_TRUE(page1.isVisible());
        EXPECT_EQ(page1.windowTitle(), c.caption);
        EXPECT_EQ(Text("HowToCheckA4PatForm", "A4CheckTitleLbl"), c.title);
        EXPECT_EQ(bench.Find<QLabel>(page1, "Label5")->x(), c.label5Left);
        EXPECT_EQ(page1.height(), c.height);
        // Next stays inside the window whatever its height.
        auto* next = bench.Find<QPushButton>(page1, "A4SFCheckNextBtn");
        // QRect::bottom() is y + height - 1, so this holds whenever Next ends on or above the last
        // row for both heights, 200 and 310.
        EXPECT_LE(next->geometry().bottom(), c.height);
    }
}

// Page two follows the opener of page one. Photo paper gives the photo paper (2/2) caption and
// 268.5; photo quality gives its (2/2) caption and 254.
TEST_F(GuideWindowsTest, NextShowsThePitchLineOfTheSheetPageOneWasOpenedFor) {
    struct Case {
        const char* opener;
        QString caption2;
        QString pitchLine;
    };
    const Case cases[] = {
        {"HowToPhotoPaperPrint", kPhotoPaper2, kPitch268},
        {"HowToCheckA4Pat", kPhotoQuality2, kPitch254},
    };
    QWidget& page1 = Guide("HowToCheckA4PatForm");
    QWidget& page2 = Guide("HowToCheckA4Pad2Form");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        Click(c.opener);
        // Page two must stay closed until Next, so opening page one alone never shows it.
        EXPECT_FALSE(page2.isVisible());
        ClickOn("HowToCheckA4PatForm", "A4SFCheckNextBtn");
        EXPECT_TRUE(page2.isVisible());
        EXPECT_TRUE(page1.isVisible()) << "page 1 stays open";
        EXPECT_EQ(page2.windowTitle(), c.caption2);
        EXPECT_EQ(Text("HowToCheckA4Pad2Form", "PitchLineLbl"), c.pitchLine);
        // Page two is hidden after each case so the next case's check that it starts closed is
        // meaningful.
        page2.hide();
    }
}

TEST_F(GuideWindowsTest, BackClosesPageTwoAndNextAgainRecomputes) {
    QWidget& page1 = Guide("HowToCheckA4PatForm");
    QWidget& page2 = Guide("HowToCheckA4Pad2Form");
    Click("HowToPhotoPaperPrint");
    ClickOn("HowToCheckA4PatForm", "A4SFCheckNextBtn");
    ASSERT_EQ(Text("HowToCheckA4Pad2Form", "PitchLineLbl"), kPitch268);
    page1.hide();  // the technician closed page 1 meanwhile: Back shows it again

    // Back hides page two and shows page one again, still carrying the photo paper title it had
    // when Next was pressed.
    ClickOn("HowToCheckA4Pad2Form", "A4SFCheckBackBtn");
    EXPECT_FALSE(page2.isVisible());
    EXPECT_TRUE(page1.isVisible());
    EXPECT_EQ(page1.windowTitle(), kPhotoPaper1);

    // The caption alone decides: the same page 1, reopened for the other sheet.
    Click("HowToCheckA4Pat");
    ClickOn("HowToCheckA4PatForm", "A4SFCheckNextBtn");
    EXPECT_TRUE(page2.isVisible());
    EXPECT_EQ(page2.windowTitle(), kPhotoQuality2);
    EXPECT_EQ(Text("HowToCheckA4Pad2Form", "PitchLineLbl"), kPitch254);
    // Next on an already open page two reuses it: still one top-level of that name.
    EXPECT_EQ(TopLevelsNamed(QStringLiteral("HowToCheckA4Pad2Form")), 1);

    // Any caption other than the photo paper one gives the photo quality texts.
    page1.setWindowTitle(kPhotoPaper1 + QLatin1Char(' '));
    // A trailing space is enough to fall back to 254: the title is matched whole, so kPhotoPaper1
    // + " " counts as "any other caption".
    ClickOn("HowToCheckA4PatForm", "A4SFCheckNextBtn");
    EXPECT_EQ(Text("HowToCheckA4Pad2Form", "PitchLineLbl"), kPitch254);
    // Restoring the exact title and pressing Next again gives 268.5, so each press of Next rereads
    // page one's title instead of keeping the earlier result.
    page1.setWindowTitle(kPhotoPaper1);
    ClickOn("HowToCheckA4PatForm", "A4SFCheckNextBtn");
    EXPECT_EQ(Text("HowToCheckA4Pad2Form", "PitchLineLbl"), kPitch268);
}

// The head ID input panel shows its label picture at its 360 x 150 size.
TEST_F(GuideWindowsTest, HeadIdPanelShowsTheDecodedLabelPicture) {
    auto* panel = bench.Find<QWidget>(bench.Main(), "HeadIDInputPnl");
    auto* picture = bench.Find<QLabel>(*panel, "HeadIDPicture");
    const QPixmap pixmap = picture->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(360, 150));
    // The picture's geometry is in panel coordinates. Shifting it by the panel's position puts
    // both rectangles in the parent's coordinates, so contains() checks that the whole picture
    // lies within the panel.
    EXPECT_TRUE(panel->geometry().contains(picture->geometry().translated(panel->pos())));
}

}  // namespace
}  // namespace dazeze
