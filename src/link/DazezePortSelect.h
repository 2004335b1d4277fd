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

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;
class PortList;
class PrinterLink;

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

// OK of the start-up window: sets the model code pair, picks the port number
// (automatic for the "Auto selection" entry), and opens, checks and negotiates.
ConnectOutcome ConnectSelected(AdjustContext& context, PortList& ports, int modelPosition,
                               std::string_view portEntryText, int destinationIndex);

inline constexpr std::string_view kConnectFailedText =
    "Communication error occurred.\nPlease confirm the power for printer and I/F cable connection.";
inline constexpr std::string_view kNegotiationFailedText = "Communication error occurred.";

}  // namespace dazeze
