#include "guide/DazezeHowToCheckA4normal.h"

namespace dazeze::guide {

THowToCheckA4PatNormalForm::THowToCheckA4PatNormalForm()
    : GuideWindow(QStringLiteral("HowToCheckA4PatNormalForm"), QStringLiteral("How to check the A4 normal paper print"),
                  QSize(460, 326)) {
    AddText(QStringLiteral("TopBottomMarginLbl"), QStringLiteral("Top / Bottom : 3.7~6.0mm"), {16, 16, 428, 18});
    AddText(QStringLiteral("LeftRightMarginLbl"), QStringLiteral("Left / Right : 4.0~5.5mm"), {16, 38, 428, 18});
    // The sheet with the four margins of the PW sensor pattern measured.
    AddPicture(QStringLiteral("A4NormalPicture"), QStringLiteral("a4-normal.png"), {16, 66, 428, 244});
}

}  // namespace dazeze::guide
