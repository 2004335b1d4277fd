/*
 * Holds planned failures as countdowns: each Count of an operation lowers every plan for it, and a
 * plan reaching zero yields its result and is removed.
 */
#include "virtual/FaultPlan.h"

#include <stdexcept>

namespace dazeze::vprinter {

void FaultPlan::FailCall(Op op, int nth, ResultCode result) {
    if (nth < 1) throw std::invalid_argument("FailCall counts calls from 1");
    planned_.push_back({op, nth, result});
}

std::optional<ResultCode> FaultPlan::Count(Op op) {
    std::optional<ResultCode> due;
    for (auto it = planned_.begin(); it != planned_.end();) {
        if (it->op == op && --it->callsLeft == 0) {
            if (!due) due = it->result;  // two plans for one call: the first one planned wins
            it = planned_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace dazeze::vprinter
