/*
 * Builds the head angular how-to window: two numbered steps, each a number label beside its text,
 * above one picture of the printed marks.
 */
#include "guide/DazezeHowToHdAngAdjust.h"

namespace dazeze::guide {

THowToHdAngAdjustForm::THowToHdAngAdjustForm()
    : GuideWindow(QStringLiteral("HowToHdAngAdjustForm"), QStringLiteral("How to head angular adjustment"),
                  QSize(460, 296)) {
    AddText(QStringLiteral("Step1NoLbl"), QStringLiteral("1."), {16, 16, 20, 18});
    AddText(QStringLiteral("Step1Lbl"), QStringLiteral("Print the check pattern."), {40, 16, 404, 18});
    AddText(QStringLiteral("Step2NoLbl"), QStringLiteral("2."), {16, 40, 20, 18});
    // The second step's text is long, so its box is 34 pixels tall and the picture starts lower,
    // at y 96.
    AddText(QStringLiteral("Step2Lbl"), QStringLiteral("Input the adjustment value of straight line in the printed lines."),
            {40, 40, 404, 34});
    // The marks -3 to 3 as printed; the straight one is the value to enter.
    AddPicture(QStringLiteral("HdAngPicture"), QStringLiteral("hd-angular.png"), {16, 96, 428, 184});
}

}  // namespace dazeze::guide
