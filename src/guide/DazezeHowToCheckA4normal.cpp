#include "guide/DazezeHowToCheckA4normal.h"

namespace dazeze::guide {

THowToCheckA4PatNormalForm::THowToCheckA4PatNormalForm() : GuideWindow(QStringLiteral("HowToCheckA4PatNormalForm"), QStringLiteral("How to check the A4 normal paper print")) {}

}  // namespace dazeze::guide
