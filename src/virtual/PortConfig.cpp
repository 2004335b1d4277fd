// Which virtual printers exist and where their state lives: model names, the
// port list from the environment, port numbers and the names of the link
// operations.

#include <array>
#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <set>
#include <unistd.h>

#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

namespace {

// One row of kModels: the model, the short name that port lists and state messages use, and the
// longer text that ModelName returns.
struct ModelNames {
    Model model;
    std::string_view shortName;
    std::string_view itemText;
};

constexpr std::array<ModelNames, 3> kModels{{
    {Model::M700, "M700", "Dededu Zuduz M700"},
    {Model::M710, "M710", "Dededu Zuduz M710"},
    {Model::M720, "M720", "Dededu Zuduz M720"},
}};

// A linear search over the table; a model not listed falls back to the first row, so ModelName and
// ModelShortName always return a name.
const ModelNames& NamesOf(Model model) {
    for (const auto& names : kModels) {
        if (names.model == model) return names;
    }
    return kModels.front();
}

// Strips whitespace from both ends without copying. The cast to unsigned char keeps bytes above
// 0x7F from reaching std::isspace as negative values, which it does not accept.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Compares byte by byte, so "m710" matches "M710"; when the lengths differ there is no match and
// no byte is looked at.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A port name prefix, and the number added to the digits after it to give the port number.
struct PortFamily {
    std::string_view prefix;
    std::uint16_t base;
};

// VERIR ports are numbered like USB ports: VERIR2 and USB002 are one port.
constexpr std::array<PortFamily, 3> kPortFamilies{{
    {"USB", kUsbPortBase},
    {"LPT", kLptPortBase},
    {"VERIR", kUsbPortBase},
}};

// An unset variable and an empty one both give an empty string, so callers treat the two alike.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Tries HOME first, then the password database entry of the current user, and finally the system
// temporary directory, so a path is always returned.
std::filesystem::path HomeDirectory() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::string_view ModelName(Model model) { return NamesOf(model).itemText; }

std::string_view ModelShortName(Model model) { return NamesOf(model).shortName; }

// Matches the whole short name, ignoring case. Surrounding spaces are not trimmed here, so callers
// trim first.
std::optional<Model> ModelFromShortName(std::string_view text) {
    for (const auto& names : kModels) {
        if (EqualsIgnoringCase(text, names.shortName)) return names.model;
    }
    return std::nullopt;
}

std::vector<PortConfig> DefaultPorts() {
    return {{"USB001", Model::M700}, {"USB002", Model::M710}, {"USB003", Model::M720}};
}

// Prefixes are compared case-sensitively, in table order, and the first one that matches decides.
// The text after it must be one to three decimal digits, or the name is no port. For example,
// "USB002:" loses its colon and gives kUsbPortBase + 2, and so does "VERIR2", while "USB0002" and
// "usb002" give kNoPort.
std::uint16_t PortNumberOfName(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    for (const auto& family : kPortFamilies) {
        if (name.substr(0, family.prefix.size()) != family.prefix) continue;
        std::string_view digits = name.substr(family.prefix.size());
        if (digits.empty() || digits.size() > 3) return kNoPort;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return kNoPort;
            n = n * 10 + (c - '0');
        }
        return static_cast<std::uint16_t>(family.base + n);
    }
    return kNoPort;
}

// Items are comma-separated PORT=MODEL pairs, with spaces allowed around each part. The first bad
// item stops parsing, and its message goes to *error when error is not null. Port numbers, not
// names, must be unique, so "USB002=M700, VERIR2=M710" fails as given twice. A trailing comma
// leaves an empty last item, which fails as not PORT=MODEL.
std::optional<std::vector<PortConfig>> ParsePortList(std::string_view list, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<std::vector<PortConfig>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::vector<PortConfig> ports;
    list = Trim(list);
    // A blank list is a valid empty configuration, not an error.
    if (list.empty()) return ports;  // a machine without printers
    std::set<std::uint16_t> numbers;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return fail("\"" + std::string(item) + "\" is not PORT=MODEL (for example USB001=M700)");
        }
        std::string_view name = Trim(item.substr(0, equals));
        const std::string_view modelText = Trim(item.substr(equals + 1));
        const std::uint16_t number = PortNumberOfName(name);
        if (number == kNoPort) {
            return fail("\"" + std::string(name) + "\" is not a port name (USBn, LPTn or VERIRn)");
        }
        const auto model = ModelFromShortName(modelText);
        if (!model) {
            return fail("\"" + std::string(modelText) + "\" is not a model (M700, M710 or M720)");
        }
        if (!numbers.insert(number).second) {
            return fail("port \"" + std::string(name) + "\" is given twice");
        }
        // name cannot be empty here, since PortNumberOfName accepted it. The stored name keeps its
        // spelling but drops a trailing colon.
        if (name.back() == ':') name.remove_suffix(1);
        ports.push_back({std::string(name), *model});
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return ports;
}

// An unset variable gives the three default ports and a set but blank one gives none. An
// unparsable one also gives none, with the reason in *error.
std::vector<PortConfig> PortsFromEnvironment(std::string* error) {
    const char* list = std::getenv("DAZEZE_VPRINTER_PORTS");
    if (!list) return DefaultPorts();
    std::string message;
    auto ports = ParsePortList(list, &message);
    if (!ports) {
        if (error) *error = message;
        return {};
    }
    return *ports;
}

// DAZEZE_VPRINTER_DIR wins when it is not empty. Otherwise the directory is dazeze/vprinter under
// an absolute XDG_STATE_HOME, or under .local/state in the home directory: with HOME=/home/u and
// no XDG_STATE_HOME it is /home/u/.local/state/dazeze/vprinter.
std::filesystem::path StateDirectoryFromEnvironment() {
    if (std::string dir = EnvOrEmpty("DAZEZE_VPRINTER_DIR"); !dir.empty()) return dir;
    std::filesystem::path base;
    // Relative values of XDG_STATE_HOME are invalid and ignored.
    if (std::string xdg = EnvOrEmpty("XDG_STATE_HOME"); !xdg.empty() && xdg.front() == '/') {
        base = xdg;
    } else {
        base = HomeDirectory() / ".local" / "state";
    }
    return base / "dazeze" / "vprinter";
}

// Maps each Op to its link operation name; a value outside the listed enumerators gives "?".
std::string_view OpName(Op op) {
    switch (op) {
        case Op::PortOpen: return "PortOpenByOsSw";
        case Op::PortClose: return "PortCloseByOsSw";
        case Op::CheckDeviceId: return "CheckDeviceIDByOsSw";
        case Op::GetModelName: return "GetModelNameByOsSw";
        case Op::GetIoErrorCode: return "GetIoErrorCodeByOsSw";
        case Op::Negotiation: return "D4Negotiation";
        case Op::Termination: return "D4Termination";
        case Op::SetRCode: return "SetZ4EdevandRCode";
        case Op::ReadEeprom: return "D4ReadEeprom";
        case Op::WriteEeprom: return "D4WriteEeprom";
        case Op::InquireStatus: return "InquireStatus";
        case Op::SendDataChannel: return "SendDataChannel";
        case Op::GetD4ErrorCode: return "GetD4ErrorCode";
        case Op::BinaryToHexAscii: return "BinaryToHexAscii";
        case Op::HexAsciiToBinary: return "HexAsciiToBinary";
    }
    return "?";
}

// Lists the configured port names in configuration order; it never returns an empty optional.
std::optional<std::vector<std::string>> VirtualPortList::EnumeratePorts() {
    std::vector<std::string> names;
    for (const auto& port : printer_.Ports()) names.push_back(port.name);
    return names;
}

}  // namespace dazeze::vprinter
