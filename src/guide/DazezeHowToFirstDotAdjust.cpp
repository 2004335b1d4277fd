#include "guide/DazezeHowToFirstDotAdjust.h"

namespace dazeze::guide {

THowToFirstDotAdjustForm::THowToFirstDotAdjustForm()
    : GuideWindow(QStringLiteral("HowToFirstDotAdjustForm"), QStringLiteral("How to first dot adjustment"),
                  QSize(540, 296)) {
    AddText(QStringLiteral("TargetLbl"), QStringLiteral("Please adjust value to 3mm from left edge."), {16, 16, 508, 18});
    // The left edge of the sheet with the printed line in the three cases.
    const QRect picture(16, 44, 508, 196);
    AddPicture(QStringLiteral("FirstDotPicture"), QStringLiteral("first-dot.png"), picture);
    AddThreeCaseCaptions(picture);
}

}  // namespace dazeze::guide
