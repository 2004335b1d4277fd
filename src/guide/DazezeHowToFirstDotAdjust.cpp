#include "guide/DazezeHowToFirstDotAdjust.h"

namespace dazeze::guide {

THowToFirstDotAdjustForm::THowToFirstDotAdjustForm() : GuideWindow(QStringLiteral("HowToFirstDotAdjustForm"), QStringLiteral("How to first dot adjustment")) {}

}  // namespace dazeze::guide
