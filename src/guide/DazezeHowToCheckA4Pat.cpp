#include "guide/DazezeHowToCheckA4Pat.h"

namespace dazeze::guide {

THowToCheckA4PatForm::THowToCheckA4PatForm() : GuideWindow(QStringLiteral("HowToCheckA4PatForm"), QStringLiteral("How to check the A4 photo qualitiy ink jet paper print (1/2)")) {}

}  // namespace dazeze::guide
