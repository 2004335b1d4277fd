#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToCheckA4Pad2Form : public GuideWindow {
    Q_OBJECT
public:
    THowToCheckA4Pad2Form();
};

}  // namespace dazeze::guide
