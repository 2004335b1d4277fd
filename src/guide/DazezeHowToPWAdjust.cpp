#include "guide/DazezeHowToPWAdjust.h"

namespace dazeze::guide {

THowToPWAdjustForm::THowToPWAdjustForm() : GuideWindow(QStringLiteral("HowToPWAdjustForm"), QStringLiteral("How to PW sensor adjustment")) {}

}  // namespace dazeze::guide
