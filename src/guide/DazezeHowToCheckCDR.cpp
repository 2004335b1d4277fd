#include "guide/DazezeHowToCheckCDR.h"

namespace dazeze::guide {

THowToCheckCDRForm::THowToCheckCDRForm() : GuideWindow(QStringLiteral("HowToCheckCDRForm"), QStringLiteral("How to check the CD-R print")) {}

}  // namespace dazeze::guide
