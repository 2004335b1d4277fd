#pragma once
// Calls a test has asked to fail: the nth call of an operation, counted from
// the moment the failure was planned, returns the planned result instead of
// doing anything.

#include <optional>
#include <vector>

#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

class FaultPlan {
public:
    // `nth` >= 1; throws std::invalid_argument otherwise.
    void FailCall(Op op, int nth, ResultCode result);
    // Counts one call of `op`; the planned result when this call is to fail.
    std::optional<ResultCode> Count(Op op);
    bool Empty() const { return planned_.empty(); }

private:
    struct Planned {
        Op op;
        int callsLeft;
        ResultCode result;
    };
    std::vector<Planned> planned_;
};

}  // namespace dazeze::vprinter
