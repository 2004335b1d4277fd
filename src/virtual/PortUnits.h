#pragma once
// The printers on the configured ports and their state files: a printer is
// loaded the first time it is needed and again whenever its file has been
// changed by someone else (the command-line tool), and written back after
// every change.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "virtual/FactoryEffects.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

class PortUnits {
public:
    struct Slot {
        PortConfig config;
        std::uint16_t number = kNoPort;
        std::optional<PrinterUnit> unit;
        // The file's text when last read or written; nothing while it is missing.
        std::optional<std::string> fileText;
        Activity activity;  // timed work, kept in memory only
        // When a printer shutting down after its power button loses its
        // power, on the shared clock; kept in memory only.
        std::optional<std::int64_t> powerOffAtMs;
        // The file's text whose power switch this printer last took.
        std::optional<std::string> powerText;
    };

    // Throws std::invalid_argument for a port name that is no port or a port given twice.
    PortUnits(std::vector<PortConfig> ports, std::filesystem::path directory);

    const std::vector<PortConfig>& Ports() const { return ports_; }
    Slot* FindByNumber(std::uint16_t number);
    Slot* FindByName(std::string_view name);
    // Loaded on first use.
    PrinterUnit& Unit(Slot& slot);
    // Re-reads the file when it differs from what this printer last read or wrote.
    void Refresh(Slot& slot);
    // Takes only the power switch from the file when someone else has changed
    // it: everything else waits for the next port open (an open port keeps
    // what it has), but a printer switched off has no power at once.
    void RefreshPower(Slot& slot);
    void Save(Slot& slot);
    const std::vector<std::string>& Warnings() const { return warnings_; }
    void Warn(std::string warning) { warnings_.push_back(std::move(warning)); }
    const std::filesystem::path& Directory() const { return directory_; }

private:
    void UseFactoryImage(Slot& slot, const std::string& why);

    std::vector<PortConfig> ports_;
    std::filesystem::path directory_;
    std::vector<Slot> slots_;
    std::vector<std::string> warnings_;
};

}  // namespace dazeze::vprinter
