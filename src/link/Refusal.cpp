/*
 * Shows refusals, and lets a unit that validates below its handler leave one in the context while
 * it returns a failure class; IsRefusalClass lets the failure report tell which classes carry such
 * a stored refusal.
 */
#include "link/Refusal.h"

#include <algorithm>
#include <iterator>

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace {

// Searched linearly by IsRefusalClass, so order does not matter.
constexpr ResultCode kRefusalClasses[] = {
    result::kHeadIdInvalid, result::kBidInvalid,     result::kUsbIdInvalid, result::kHeadAngularInvalid,
    result::kCrMeasurement, result::kPwSensorRange,  result::kEepromCopy,
};

}  // namespace

void ShowRefusal(AdjustContext& context, const Refusal& refusal) {
    if (!refusal.focus.empty()) context.screen.FocusControl(refusal.focus);
    ShowStatus(context, MemoMode::kRefused, refusal.text);
    if (!refusal.nextLine.empty()) ShowStatus(context, MemoMode::kAddLine, refusal.nextLine);
}

ResultCode RefuseAs(AdjustContext& context, ResultCode failureClass, Refusal refusal) {
    // Replaces any refusal stored earlier, so the report sees only the last one.
    context.refusal = std::move(refusal);
    return failureClass;
}

bool IsRefusalClass(ResultCode code) {
    return std::find(std::begin(kRefusalClasses), std::end(kRefusalClasses), code) != std::end(kRefusalClasses);
}

}  // namespace dazeze
