#pragma once
// The start-up selection: models with their destinations, the port list with
// the model each printer reports, the port number of a port name, automatic
// port selection and the connection made by the start-up window's OK.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/PrinterLink.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;
class PortList;

struct ModelEntry {
    std::string_view itemText;  // "Dededu Zuduz M700"
    std::uint8_t modelCode;     // 1, 2, 3
    std::uint8_t modelCommandCode;
    std::span<const std::string_view> destinations;
};

inline constexpr std::string_view kAutoSelection = "Auto selection";
inline constexpr std::uint8_t kRCode = 0x52;

std::span<const ModelEntry> ModelTable();
// The model at a list position, or nothing for positions outside the table.
const ModelEntry* ModelAt(int position);

// Port number of a port name or list entry text: USB n, LPT n or VERIR n.
std::uint16_t PortNumberFromText(std::string_view text);

// The entries of the port list: "Auto selection", then every USB, VERIR and
// LPT port, followed by " (model name)" when the printer there reports one.
// Nothing when the ports cannot be enumerated (the list keeps what it had).
std::optional<std::vector<std::string>> BuildPortEntries(PortList& ports, PrinterLink& link);

// The first port whose printer passes the device check, or kNoPort.
std::uint16_t AutoSelectPort(PortList& ports, PrinterLink& link);

enum class ConnectOutcome { Connected, NoSelection, PortFailed, NegotiationFailed };

// The port to connect: a port number, or the start-up window's "Auto
// selection", which probes the ports only once the model codes are set.
class PortChoice {
public:
    PortChoice(std::uint16_t number) : number_(number) {}  // implicit: a port number is a choice
    static PortChoice Automatic(PortList& ports) { return PortChoice(ports); }
    std::uint16_t Resolve(PrinterLink& link) const;

private:
    explicit PortChoice(PortList& ports) : ports_(&ports) {}
    std::uint16_t number_ = kNoPort;
    PortList* ports_ = nullptr;
};

// The one connection sequence of the program (the start-up window's OK, the
// command-line tools, the test benches): sets the model code pair in the link
// and the factory frame, records the selection, then closes the port, opens
// the chosen one, checks the device and negotiates the link. A model position
// outside the table leaves the codes alone and the model code at 255.
ConnectOutcome ConnectPrinter(AdjustContext& context, int modelPosition, PortChoice port, int destinationIndex);

// Ends the link as closing the main window does: termination, then the port
// closed. Results are not looked at: the printer may be gone already.
void DisconnectPrinter(PrinterLink& link);

// OK of the start-up window: nothing without all three choices, then the
// connection with the selected entry (automatic for "Auto selection").
ConnectOutcome ConnectSelected(AdjustContext& context, PortList& ports, int modelPosition,
                               std::string_view portEntryText, int destinationIndex);

inline constexpr std::string_view kConnectFailedText =
    "Communication error occurred.\nPlease confirm the power for printer and I/F cable connection.";
inline constexpr std::string_view kNegotiationFailedText = "Communication error occurred.";

}  // namespace dazeze
