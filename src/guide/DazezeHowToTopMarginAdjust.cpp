#include "guide/DazezeHowToTopMarginAdjust.h"

namespace dazeze::guide {

THowToTopMarginAdjustForm::THowToTopMarginAdjustForm() : GuideWindow(QStringLiteral("HowToTopMarginAdjustForm"), QStringLiteral("How to top margin adjustment")) {}

}  // namespace dazeze::guide
