#pragma once
// A refused input, or stored bytes that cannot be right: what the technician
// reads in red and the control to correct. Every refusal of the program is
// one of these, shown the same way (the focus first, then the red text and
// its second line), whether the handler refuses at once or a validating
// unit returns its failure class and the failure report shows it later.
// The texts and the focus target belong to the function that refuses, in
// its own unit; the failure report only carries them.

#include <cstdint>
#include <string>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

struct Refusal {
    std::uint16_t detail = 0;  // the unit's own number for the cause
    std::string text;          // red, replacing the memo
    std::string nextLine;      // a line under it, or empty
    std::string focus;         // the control to put the focus on, or empty
};

// Focuses the control, shows the text in red (window enabled, normal
// cursor) and adds the second line.
void ShowRefusal(AdjustContext& context, const Refusal& refusal);

// For a unit that validates below its handler: leaves the refusal with the
// context for the failure report and returns `failureClass` (0x5000,
// 0x7000, ...), which the caller passes on like any other result.
ResultCode RefuseAs(AdjustContext& context, ResultCode failureClass, Refusal refusal);

// Whether `code` is a failure class whose texts come with a refusal.
bool IsRefusalClass(ResultCode code);

}  // namespace dazeze
