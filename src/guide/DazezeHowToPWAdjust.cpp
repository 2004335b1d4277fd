#include "guide/DazezeHowToPWAdjust.h"

namespace dazeze::guide {

THowToPWAdjustForm::THowToPWAdjustForm()
    : GuideWindow(QStringLiteral("HowToPWAdjustForm"), QStringLiteral("How to PW sensor adjustment"), QSize(460, 326)) {
    AddText(QStringLiteral("TopBottomRangeLbl"), QStringLiteral("Top / Bottom : -10~10"), {16, 16, 428, 18});
    AddText(QStringLiteral("LeftRightRangeLbl"), QStringLiteral("Left / Right : -8~19"), {16, 38, 428, 18});
    // A printed sheet with the value read at each of its four edges.
    AddPicture(QStringLiteral("PWPicture"), QStringLiteral("pw-sensor.png"), {16, 66, 428, 244});
}

}  // namespace dazeze::guide
