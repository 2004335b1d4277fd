#pragma once
// What our command-line tools share when they read their arguments.

#include <string>

namespace dazeze::tools {

// A refused command line: the tool shows the message with its usage and
// exits with status 2, before anything reaches a printer.
struct UsageError {
    std::string message;
};

inline constexpr int kUsageStatus = 2;

// A decimal integer from `low` to `high` (a leading minus allowed), else a
// UsageError naming `what`.
int ParseNumber(const std::string& text, int low, int high, const std::string& what);

}  // namespace dazeze::tools
