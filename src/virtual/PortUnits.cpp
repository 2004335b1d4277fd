/*
 * Keeps one slot per configured port and loads each printer's state lazily from its file in the
 * state directory. Unit loads a printer on first use through Refresh. Refresh and RefreshPower
 * compare the file's text with the text last seen, so they take in only changes made elsewhere.
 * Save writes the printer back and records the text it wrote, so its own writes never look like
 * outside changes. Problems with files become entries in the warning list rather than exceptions.
 */
#include "virtual/PortUnits.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "virtual/StateStore.h"

namespace dazeze::vprinter {

// Each name is checked before it is made canonical, and ports_ and slots_ grow together, so both
// keep the configuration order.
PortUnits::PortUnits(std::vector<PortConfig> ports, std::filesystem::path directory)
    : directory_(std::move(directory)) {
    for (auto& port : ports) {
        const std::uint16_t number = PortNumberOfName(port.name);
        if (number == kNoPort) throw std::invalid_argument("\"" + port.name + "\" is not a port name");
        if (FindByNumber(number)) throw std::invalid_argument("port \"" + port.name + "\" is given twice");
        port.name = CanonicalPortName(port.name);
        Slot slot;
        slot.config = port;
        slot.number = number;
        slots_.push_back(std::move(slot));
        ports_.push_back(port);
    }
}

PortUnits::Slot* PortUnits::FindByNumber(std::uint16_t number) {
    for (auto& slot : slots_) {
        if (slot.number == number) return &slot;
    }
    return nullptr;
}

PortUnits::Slot* PortUnits::FindByName(std::string_view name) {
    const std::uint16_t number = PortNumberOfName(name);
    return number == kNoPort ? nullptr : FindByNumber(number);
}

PrinterUnit& PortUnits::Unit(Slot& slot) {
    if (!slot.unit) Refresh(slot);
    return *slot.unit;
}

void PortUnits::Refresh(Slot& slot) {
    const auto path = StateFilePath(directory_, slot.config.name);
    StateFile file = ReadStateFile(path);
    std::optional<std::string> text;
    if (file.status != StateFile::Status::Missing) text = file.text;
    // Text and fileText both being absent counts as unchanged, so a loaded printer that never had
    // a file keeps its in-memory state.
    if (slot.unit && text == slot.fileText) return;  // nobody else has touched it

    switch (file.status) {
        // A file that has vanished resets the printer to its factory state in memory only; no file
        // is written until Save.
        case StateFile::Status::Missing:
            slot.unit = FactoryUnit(slot.config.model);
            slot.fileText.reset();
            slot.powerText.reset();
            break;
        case StateFile::Status::Loaded:
            // A file for another model is replaced by a factory image of the port's model, which
            // UseFactoryImage also writes back.
            if (file.unit.model != slot.config.model) {
                UseFactoryImage(slot, "holds an " + std::string(ModelShortName(file.unit.model)) + " but the port carries an " +
                                          std::string(ModelShortName(slot.config.model)));
                break;
            }
            slot.unit = file.unit;
            slot.fileText = file.text;
            slot.powerText = file.text;
            break;
        case StateFile::Status::Corrupt: {
            // Keep the broken file for a look, out of the way.
            std::error_code ignored;
            auto aside = path;
            aside += ".corrupt";
            // Errors from the rename are ignored; either way, the factory image saved next is
            // written at the original path.
            std::filesystem::rename(path, aside, ignored);
            UseFactoryImage(slot, "is corrupt (" + file.error + "); kept as " + aside.filename().string());
            break;
        }
    }
}

// Does nothing before the first load, since Unit reads the whole file at that point.
void PortUnits::RefreshPower(Slot& slot) {
    if (!slot.unit) return;  // read whole from the file when first needed
    std::ifstream in(StateFilePath(directory_, slot.config.name), std::ios::binary);
    if (!in.is_open()) return;  // a missing file changes nothing until the next open
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    if (text == slot.powerText) return;
    // A file that cannot be read, or that holds another model, is the next
    // port open's business.
    const std::optional<PrinterUnit> read = ParseState(text, nullptr);
    if (read && read->model == slot.config.model) slot.unit->powerOn = read->powerOn;
    // The text is remembered even when it did not parse, so the same unreadable file is not parsed
    // again on every call.
    slot.powerText = std::move(text);
}

void PortUnits::UseFactoryImage(Slot& slot, const std::string& why) {
    warnings_.push_back(slot.config.name + ": state file " + why + "; the printer starts from its factory image");
    slot.unit = FactoryUnit(slot.config.model);
    Save(slot);
}

// When the write fails, the remembered texts stay as they were and the problem becomes a warning,
// while the unit in memory keeps the change.
void PortUnits::Save(Slot& slot) {
    if (!slot.unit) return;
    const std::string text = FormatState(*slot.unit);
    std::string error;
    if (WriteFileAtomically(StateFilePath(directory_, slot.config.name), text, &error, MissingFolders::Create,
                            Durability::ProgramCrash)) {
        slot.fileText = text;
        slot.powerText = text;
    } else {
        warnings_.push_back(slot.config.name + ": " + error);
    }
}

}  // namespace dazeze::vprinter
