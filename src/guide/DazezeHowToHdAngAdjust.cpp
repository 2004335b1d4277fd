#include "guide/DazezeHowToHdAngAdjust.h"

namespace dazeze::guide {

THowToHdAngAdjustForm::THowToHdAngAdjustForm() : GuideWindow(QStringLiteral("HowToHdAngAdjustForm"), QStringLiteral("How to head angular adjustment")) {}

}  // namespace dazeze::guide
