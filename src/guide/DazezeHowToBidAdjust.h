/*
 * Declares the Bi-D adjustment how-to window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToBidAdjustForm : public GuideWindow {
    Q_OBJECT
public:
    THowToBidAdjustForm();
};

}  // namespace dazeze::guide
