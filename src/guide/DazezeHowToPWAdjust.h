/*
 * Declares the PW sensor how-to window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToPWAdjustForm : public GuideWindow {
    Q_OBJECT
public:
    THowToPWAdjustForm();
};

}  // namespace dazeze::guide
