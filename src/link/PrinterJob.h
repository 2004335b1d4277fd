#pragma once
// What a print button sends: the job writes its commands through the context
// and returns the first result other than 1. Kept apart so that the operator
// screen can be shown a job before it goes out, without the handler steps.

#include <functional>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

using PrinterJob = std::function<ResultCode(AdjustContext&)>;

}  // namespace dazeze
