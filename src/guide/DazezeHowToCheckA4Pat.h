#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToCheckA4PatForm : public GuideWindow {
    Q_OBJECT
public:
    THowToCheckA4PatForm();
};

}  // namespace dazeze::guide
