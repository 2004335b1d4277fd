#pragma once
// The ports a printer may be attached to, in the order the system lists them.

#include <optional>
#include <string>
#include <vector>

namespace dazeze {

class PortList {
public:
    virtual ~PortList() = default;
    // Port names ("USB001", "LPT1:"), or nothing when the enumeration failed.
    virtual std::optional<std::vector<std::string>> EnumeratePorts() = 0;
};

}  // namespace dazeze
