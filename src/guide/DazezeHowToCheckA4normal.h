/*
 * Declares the A4 normal paper check window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToCheckA4PatNormalForm : public GuideWindow {
    Q_OBJECT
public:
    THowToCheckA4PatNormalForm();
};

}  // namespace dazeze::guide
