/*
 * Declares the first dot how-to window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToFirstDotAdjustForm : public GuideWindow {
    Q_OBJECT
public:
    THowToFirstDotAdjustForm();
};

}  // namespace dazeze::guide
