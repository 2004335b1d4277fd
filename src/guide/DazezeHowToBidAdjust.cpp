/*
 * Builds the fixed Bi-D adjustment how-to window. It shows three numbered steps, each a narrow
 * number label beside a wide text label, above one example picture. Everything is placed in the
 * constructor, and nothing changes afterwards.
 */
#include "guide/DazezeHowToBidAdjust.h"

namespace dazeze::guide {

THowToBidAdjustForm::THowToBidAdjustForm()
    : GuideWindow(QStringLiteral("HowToBidAdjustForm"), QStringLiteral("How to Bi-D adjustment"), QSize(480, 316)) {
    AddText(QStringLiteral("Step1NoLbl"), QStringLiteral("1."), {16, 16, 20, 18});
    AddText(QStringLiteral("Step1Lbl"), QStringLiteral("Print the Bi-D adjustment pattern."), {40, 16, 424, 18});
    AddText(QStringLiteral("Step2NoLbl"), QStringLiteral("2."), {16, 40, 20, 18});
    AddText(QStringLiteral("Step2Lbl"), QStringLiteral("Check the print pattern."), {40, 40, 424, 18});
    AddText(QStringLiteral("Step3NoLbl"), QStringLiteral("3."), {16, 64, 20, 18});
    // The third step gets a 34-pixel box instead of 18, so its longer text can wrap onto a second
    // line before the picture, which starts at y 110.
    AddText(QStringLiteral("Step3Lbl"),
            QStringLiteral("Input the adjustment value of the smallest gap in the printed lines."), {40, 64, 424, 34});
    // The column pairs -6 to 6, printed going and coming back.
    AddPicture(QStringLiteral("BidPicture"), QStringLiteral("bid.png"), {16, 110, 448, 190});
}

}  // namespace dazeze::guide
