// TEMPORARY: the market setting unit is being written alongside the window.
// Until it is in the tree, the panel's two buttons say plainly that the
// function is missing instead of pretending to work. src/app/CMakeLists.txt
// drops this file by itself once adjust/DazezeMarketSetting.cpp exists.

#include "adjust/DazezeMarketSetting.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace {

Outcome NotBuiltYet(AdjustContext& context) {
    ShowStatus(context, memo_mode::kRefused, "The market setting is not available in this build.");
    return Outcome::Failed;
}

}  // namespace

Outcome DefaultSetOKBtnClick(AdjustContext& context) { return NotBuiltYet(context); }
Outcome DestCheckBtnClick(AdjustContext& context) { return NotBuiltYet(context); }

}  // namespace dazeze
