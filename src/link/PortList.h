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
    // True when the printers on these ports are simulated, so that the
    // technician never mistakes work on them for work on a real printer.
    virtual bool PrintersAreVirtual() const = 0;
};

}  // namespace dazeze
