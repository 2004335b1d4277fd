#include "guide/DazezeHowToCheckA4Pat2.h"

namespace dazeze::guide {

THowToCheckA4Pad2Form::THowToCheckA4Pad2Form() : GuideWindow(QStringLiteral("HowToCheckA4Pad2Form"), QStringLiteral("How to check the A4 photo qualitiy ink jet paper print (2/2)")) {}

}  // namespace dazeze::guide
