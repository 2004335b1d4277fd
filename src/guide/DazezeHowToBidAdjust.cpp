#include "guide/DazezeHowToBidAdjust.h"

namespace dazeze::guide {

THowToBidAdjustForm::THowToBidAdjustForm() : GuideWindow(QStringLiteral("HowToBidAdjustForm"), QStringLiteral("How to Bi-D adjustment")) {}

}  // namespace dazeze::guide
