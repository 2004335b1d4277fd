/*
 * Declares the CD-R print check window, built entirely by its constructor.
 */
#pragma once
#include "guide/GuideWindow.h"

namespace dazeze::guide {

class THowToCheckCDRForm : public GuideWindow {
    Q_OBJECT
public:
    THowToCheckCDRForm();
};

}  // namespace dazeze::guide
