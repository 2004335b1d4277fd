/*
 * Builds the start-up choices and makes the connection. A fixed model table gives each model its
 * code, command code and destinations, and port names from the port list become link port numbers
 * from a marker plus up to three digits. Listing and automatic selection both open each listed
 * port, ask the printer something and close it again before the next one. ConnectPrinter writes
 * the model command code into both the link and the context's factory frame before it resolves the
 * port, so an automatic probe runs with the codes in place; it then reopens the port, checks the
 * device and negotiates.
 */
#include "link/DazezePortSelect.h"

#include <array>
#include <cctype>

#include "link/AdjustContext.h"
#include "link/PortList.h"
#include "link/PrinterLink.h"

namespace dazeze {
namespace {

constexpr std::string_view kUsUsEuro[] = {"US", "EURO"};
constexpr std::string_view kAsia[] = {"PACIFIC", "KOREA", "CHINA", "TAIWAN"};

// Each row holds item text, model code, model command code and destinations; ModelAt indexes by
// list position, so row order is the order of the start-up list.
constexpr ModelEntry kModels[] = {
    {"Dededu Zuduz M700", 1, 12, kUsUsEuro},
    {"Dededu Zuduz M710", 2, 12, kAsia},
    {"Dededu Zuduz M720", 3, 14, kUsUsEuro},
};

// Port kinds by the text that starts a listed port's name.
constexpr std::string_view kListedPrefixes[] = {"USB", "VERIR", "LPT"};

struct PortKind {
    std::string_view marker;
    std::uint16_t base;
};

// Searched in this order anywhere in the text. A VERIR port n is a USB port
// to the link, so it shares the USB base.
constexpr PortKind kPortKinds[] = {
    {"USB", kUsbPortBase},
    {"LPT", kLptPortBase},
    {"VERIR", kUsbPortBase},
};

// Matches only at the start of the name, while PortNumberFromText looks for its markers anywhere
// in the text.
bool IsListedPort(std::string_view name) {
    for (std::string_view prefix : kListedPrefixes) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// Leading decimal digits of up to three characters after the marker.
int PortIndexAfter(std::string_view text, std::size_t start) {
    // Stops at the first non-digit or after three characters: for "USB002", reading after the
    // marker gives 0, 0, 2 and so 2; with no digit the result is 0, so the port number is the bare
    // base.
    int number = 0;
    for (std::size_t i = start; i < text.size() && i < start + 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) break;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

std::optional<std::string> ReportedModelName(PrinterLink& link) {
    // The last byte is forced to zero below, so the string built from the buffer ends inside it
    // even when the link fills all 50 bytes.
    std::array<char, 50> name{};
    if (link.GetModelNameByOsSw(name.data(), name.size()) != result::kSuccess) return std::nullopt;
    name.back() = '\0';
    return std::string(name.data());
}

}  // namespace

std::span<const ModelEntry> ModelTable() { return kModels; }

const ModelEntry* ModelAt(int position) {
    if (position < 0 || position >= static_cast<int>(std::size(kModels))) return nullptr;
    return &kModels[position];
}

std::uint16_t PortNumberFromText(std::string_view text) {
    // The first kind in table order whose marker occurs anywhere wins, not the marker that comes
    // first in the text; the number is its base plus the digits right after that marker.
    for (const PortKind& kind : kPortKinds) {
        const std::size_t at = text.find(kind.marker);
        if (at != std::string_view::npos) {
            return static_cast<std::uint16_t>(kind.base + PortIndexAfter(text, at + kind.marker.size()));
        }
    }
    return kNoPort;
}

std::optional<std::vector<std::string>> BuildPortEntries(PortList& ports, PrinterLink& link) {
    auto names = ports.EnumeratePorts();
    if (!names) return std::nullopt;
    // The automatic entry always comes first; ConnectSelected recognises it by comparing the whole
    // entry text with it.
    std::vector<std::string> entries = {std::string(kAutoSelection)};
    for (const std::string& name : *names) {
        if (!IsListedPort(name)) continue;
        std::string entry = name;
        // A port that cannot be opened is still listed, just without a model name, and is not
        // closed.
        if (link.PortOpenByOsSw(PortNumberFromText(name)) == result::kSuccess) {
            if (auto model = ReportedModelName(link)) entry += " (" + *model + ")";
            // Close every port we opened, named or not, before probing the next.
            link.PortCloseByOsSw();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::uint16_t AutoSelectPort(PortList& ports, PrinterLink& link) {
    auto names = ports.EnumeratePorts();
    if (!names) return kNoPort;
    for (const std::string& name : *names) {
        if (!IsListedPort(name)) continue;
        const std::uint16_t number = PortNumberFromText(name);
        if (link.PortOpenByOsSw(number) != result::kSuccess) continue;
        const bool supported = link.CheckDeviceIDByOsSw() == result::kSuccess;
        // Closed before returning, so the caller opens the chosen port again itself.
        link.PortCloseByOsSw();
        if (supported) return number;
    }
    return kNoPort;
}

std::uint16_t PortChoice::Resolve(PrinterLink& link) const {
    return ports_ != nullptr ? AutoSelectPort(*ports_, link) : number_;
}

ConnectOutcome ConnectPrinter(AdjustContext& context, int modelPosition, PortChoice port, int destinationIndex) {
    PrinterLink& link = context.link;
    Selection& selection = context.selection;
    selection.modelCode = kNoModel;
    if (const ModelEntry* model = ModelAt(modelPosition)) {
        selection.modelCode = model->modelCode;
        link.SetZ4EdevandRCode(model->modelCommandCode, kRCode);
        context.factoryFrame.SetModelCommandCode(model->modelCommandCode, kRCode);
    }
    selection.destinationIndex = destinationIndex;
    // Resolved only after the code pair is set, since an automatic choice opens ports and checks
    // devices here.
    selection.portNumber = port.Resolve(link);

    // A port left open by an earlier connection is closed before the chosen one is opened.
    link.PortCloseByOsSw();
    if (link.PortOpenByOsSw(selection.portNumber) != result::kSuccess) return ConnectOutcome::PortFailed;
    const ResultCode checked = link.CheckDeviceIDByOsSw();
    // A device check failure is let through to negotiation; only other failing results stop here.
    if (checked != result::kSuccess && checked != result::kDeviceCheckFailure) {
        return ConnectOutcome::PortFailed;
    }
    std::uint8_t flag = 0;
    if (link.D4Negotiation(&flag) != result::kSuccess) return ConnectOutcome::NegotiationFailed;
    return ConnectOutcome::Connected;
}

ConnectOutcome ConnectSelected(AdjustContext& context, PortList& ports, int modelPosition,
                               std::string_view portEntryText, int destinationIndex) {
    if (modelPosition < 0 || portEntryText.empty() || destinationIndex < 0) {
        return ConnectOutcome::NoSelection;
    }
    const PortChoice port =
        portEntryText == kAutoSelection ? PortChoice::Automatic(ports) : PortChoice(PortNumberFromText(portEntryText));
    return ConnectPrinter(context, modelPosition, port, destinationIndex);
}

void DisconnectPrinter(PrinterLink& link) {
    std::uint8_t flag = 0;
    link.D4Termination(&flag);
    link.PortCloseByOsSw();
}

}  // namespace dazeze
