#pragma once
// The command line of dazeze-service: a few known options first, then the
// command and its arguments, taken as they are (so "first-dot write -128"
// passes -128 as a value).

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dazeze::service {

struct ServiceOptions {
    std::optional<std::string> port;      // as the start-up window lists it; none: Auto selection
    std::optional<int> modelPosition;     // in the start-up window's model list; none: as reported
    std::optional<int> destinationIndex;  // none: 0
    bool assumeYes = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> words;  // the command and its arguments
};

// Throws tools::UsageError for an unknown option or a missing or malformed
// value. A destination beyond the chosen model's list is refused here too.
ServiceOptions ParseServiceOptions(std::span<const std::string> arguments);

}  // namespace dazeze::service
