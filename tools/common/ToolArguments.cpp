/*
 * Parses decimal integers for command-line options, turning malformed or out-of-range text into a
 * UsageError.
 */
#include "common/ToolArguments.h"

#include <cerrno>
#include <cstdlib>

namespace dazeze::tools {

int ParseNumber(const std::string& text, int low, int high, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Trailing characters, strtol overflow or a value outside low..high all fail; strtol skips
    // leading blanks, so " 7" reads as 7.
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
        throw UsageError{what + " \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                         std::to_string(high)};
    }
    return static_cast<int>(value);
}

}  // namespace dazeze::tools
