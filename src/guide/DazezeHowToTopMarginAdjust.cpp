#include "guide/DazezeHowToTopMarginAdjust.h"

namespace dazeze::guide {

THowToTopMarginAdjustForm::THowToTopMarginAdjustForm()
    : GuideWindow(QStringLiteral("HowToTopMarginAdjustForm"), QStringLiteral("How to top margin adjustment"),
                  QSize(540, 296)) {
    AddText(QStringLiteral("TargetLbl"), QStringLiteral("Please adjust value to 3.0mm from top edge."), {16, 16, 508, 18});
    // The top edge of the sheet with the printed line in the three cases.
    const QRect picture(16, 44, 508, 196);
    AddPicture(QStringLiteral("TopMarginPicture"), QStringLiteral("top-margin.png"), picture);
    AddThreeCaseCaptions(picture);
}

}  // namespace dazeze::guide
