/*
 * Builds page 1 of the A4 check guide and sends the operator on to page 2. The constructor lays
 * out a title, two pictures, Label5 and a Next button. The opener then adjusts the title, Label5
 * and the height through the setters, and resizeEvent keeps Next in the bottom-right corner. Next
 * reads this window's caption to choose page 2's texts, so the opener must set the caption and
 * link page 2 with SetSecondPage before Next has any effect.
 */
#include "guide/DazezeHowToCheckA4Pat.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "guide/DazezeHowToCheckA4Pat2.h"

namespace dazeze::guide {
namespace {

// Window width, used here to right-align Next at the first placement.
constexpr int kWidth = 616;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMargin = 12;

}  // namespace

THowToCheckA4PatForm::THowToCheckA4PatForm()
    : GuideWindow(QStringLiteral("HowToCheckA4PatForm"), QString::fromLatin1(kA4PhotoQualityCaption1),
                  QSize(kWidth, 310)) {
    title_ = AddText(QStringLiteral("A4CheckTitleLbl"), QStringLiteral("Bi-D adjustment, Head angular adjustment"),
                     {16, 10, 584, 20}, true);
    // Bi-D on top, head angular below the line a 200-pixel window ends at.
    AddPicture(QStringLiteral("A4BidPicture"), QStringLiteral("a4-bid.png"), {16, 36, 280, 112});
    AddPicture(QStringLiteral("A4HdAngPicture"), QStringLiteral("a4-head-angular.png"), {16, 200, 280, 100});
    // Beside the head angular picture in the tall window, under the Bi-D
    // picture in the short one.
    label5_ = AddText(QStringLiteral("Label5"), QStringLiteral("Please confirm that \"X\" is the best value of the three."),
                      {320, 158, 280, 36});
    next_ = AddButton(QStringLiteral("A4SFCheckNextBtn"), QStringLiteral("Next"), {0, 0, kButtonWidth, kButtonHeight});
    connect(next_, &QPushButton::clicked, this, &THowToCheckA4PatForm::A4SFCheckNextBtnClick);
    // The first placement uses the constructor's height of 310: Next lands at x 616-12-80 = 524
    // and y 310-12-26 = 272.
    next_->move(kWidth - kMargin - kButtonWidth, height() - kMargin - kButtonHeight);
}

void THowToCheckA4PatForm::SetTitle(const QString& title) { title_->setText(title); }

void THowToCheckA4PatForm::MoveLabel5(int left) { label5_->move(left, label5_->y()); }

void THowToCheckA4PatForm::SetWindowHeight(int height) { setFixedHeight(height); }

void THowToCheckA4PatForm::resizeEvent(QResizeEvent* event) {
    // "Next" stays in the bottom right corner whatever height the opener sets.
    next_->move(width() - kMargin - kButtonWidth, event->size().height() - kMargin - kButtonHeight);
    // The base handler still runs after Next is moved.
    GuideWindow::resizeEvent(event);
}

void THowToCheckA4PatForm::A4SFCheckNextBtnClick() {
    if (secondPage_ == nullptr) return;
    // Any caption other than the photo paper one, including one the opener never changed, gives
    // the photo quality ink jet texts.
    if (windowTitle() == QString::fromLatin1(kA4PhotoPaperCaption1)) {
        secondPage_->setWindowTitle(QStringLiteral("How to check the A4 photo paper/glossy photo paper print (2/2)"));
        secondPage_->SetPitchLine(QStringLiteral("The length from top line is 268.5±1.0mm."));
    } else {
        secondPage_->setWindowTitle(QStringLiteral("How to check the A4 photo qualitiy ink jet paper print (2/2)"));
        secondPage_->SetPitchLine(QStringLiteral("The length from top line is 254±1.0mm."));
    }
    // Page 2 is brought up even if it is already showing, with its texts replaced.
    secondPage_->Open();
}

}  // namespace dazeze::guide
