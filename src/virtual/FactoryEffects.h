#pragma once
// What the printer does with a factory frame (ESC | ...): EEPROM writes, the
// stored adjustment values, the cleaning and ink charge cycles and the CR
// motor drive measurement. Frames arrive whole, one per data packet.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

// The printer's own timed work (cleaning, ink charge, printing), measured on
// the shared clock; the state it reports while the work lasts.
class Activity {
public:
    // Work that arrives while other work runs is done after it.
    void Start(std::uint8_t state, std::int64_t durationMs, std::int64_t nowMs);
    std::optional<std::uint8_t> StateAt(std::int64_t nowMs) const;
    void Stop() { endMs_ = 0; }

private:
    std::uint8_t state_ = 0;
    std::int64_t endMs_ = 0;
};

inline constexpr std::int64_t kCleaningMs = 41'000;
inline constexpr std::int64_t kInkChargeMs = 70'000;
inline constexpr std::int64_t kPageMs = 3'000;
inline constexpr std::int16_t kCleaningInk = 7;
inline constexpr std::int16_t kInkChargeInk = 15;

// The frame at the start of a packet, when the packet is a factory frame;
// bytes after the frame's own length are not part of it.
std::optional<std::span<const std::uint8_t>> FactoryFrameIn(std::span<const std::uint8_t> packet);

// The command code frames carry for a model (bytes 5-6 are this and 'R').
std::uint8_t ModelCommandCode(Model model);

// Ink used by a cycle: every real amount (0..100) goes down, never below 0.
void UseInk(PrinterUnit& unit, std::int16_t points);

class FactoryEffects {
public:
    struct Outcome {
        std::string name;           // "factory 0x42"
        std::string problem;        // empty when the frame was applied
        bool unitChanged = false;   // the unit needs saving
    };

    Outcome Apply(std::span<const std::uint8_t> frame, PrinterUnit& unit, Activity& activity,
                  std::int64_t nowMs);

private:
    struct Frame {
        std::span<const std::uint8_t> bytes;
        PrinterUnit& unit;
        Activity& activity;
        std::int64_t nowMs;
        std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
    };
    // Returns a problem text, empty when done; `changed` tells whether the unit changed.
    using Handler = std::string (FactoryEffects::*)(const Frame&, std::uint8_t address, bool& changed);
    struct Rule {
        std::uint8_t command;
        std::uint8_t subCode;
        std::size_t length;
        std::uint8_t address;  // for the handlers that store one value
        Handler handler;       // nullptr: accepted, nothing the printer keeps
    };
    static const Rule kRules[];

    std::string WriteEeprom(const Frame& frame, std::uint8_t, bool& changed);
    std::string StoreValue(const Frame& frame, std::uint8_t address, bool& changed);
    std::string SetBid(const Frame& frame, std::uint8_t, bool& changed);
    std::string RunCycle(const Frame& frame, std::uint8_t, bool& changed);
    std::string MeasureCrDrive(const Frame& frame, std::uint8_t, bool& changed);
    std::string StoreSettings(const Frame& frame, std::uint8_t, bool& changed);

    static std::uint16_t NextMeasurement(PrinterUnit& unit, const std::uint16_t* own, int& turn);

    // Where the printer is in its own spread of values, per condition.
    int firstTurn_ = 0;
    int secondTurn_ = 0;
};

// Marks an adjustment cell as written by factory command and not yet stored.
void MarkUnsaved(PrinterUnit& unit, std::uint8_t address);

}  // namespace dazeze::vprinter
