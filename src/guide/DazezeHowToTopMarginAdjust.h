/*
 * Declares the top margin how-to window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToTopMarginAdjustForm : public GuideWindow {
    Q_OBJECT
public:
    THowToTopMarginAdjustForm();
};

}  // namespace dazeze::guide
