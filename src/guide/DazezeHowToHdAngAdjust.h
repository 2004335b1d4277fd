/*
 * Declares the head angular how-to window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToHdAngAdjustForm : public GuideWindow {
    Q_OBJECT
public:
    THowToHdAngAdjustForm();
};

}  // namespace dazeze::guide
