/*
 * Checks and carries out factory frames against a virtual printer unit. FactoryFrameIn cuts a
 * frame out of a packet by its header and length byte. FactoryEffects::Apply checks the model
 * code, finds the command in kRules, checks its sub-code and exact length, and calls the rule's
 * handler. Handlers edit the unit's EEPROM image, its list of unsaved cells, its ink or the timed
 * Activity, and MarkUnsaved keeps cells listed until the store command clears them.
 */
#include "virtual/FactoryEffects.h"

#include <algorithm>
#include <cstdio>

#include "virtual/EepromLayout.h"

namespace dazeze::vprinter {

namespace {

// Formats a byte as "0x" and two upper-case hex digits, such as "0x4C"; the eight-byte buffer
// holds that plus its terminator.
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

constexpr std::size_t kHeaderLength = 5;  // ESC | 00 n 00
// Bytes 5 and 6 hold the model code and 'R', so the command sits at offset 7 and its complement at
// 8.
constexpr std::size_t kCommandAt = 7;
constexpr std::size_t kShortestFrame = 10;  // header, model code, 'R', command, its complement, sub-code
constexpr std::uint8_t kRCode = 0x52;

// The printer's own drive measurements: a small, repeatable spread around
// what a healthy CR motor gives in each condition.
constexpr std::uint16_t kOwnFirstCondition[3] = {378, 380, 382};
constexpr std::uint16_t kOwnSecondCondition[3] = {697, 700, 703};

}  // namespace

// Work starts when current work ends or now, whichever is later: with endMs_ 50000, nowMs 10000
// and 41000 ms, the new end is 91000. The reported state switches at once.
void Activity::Start(std::uint8_t state, std::int64_t durationMs, std::int64_t nowMs) {
    const std::int64_t begin = std::max(endMs_, nowMs);
    state_ = state;
    endMs_ = begin + durationMs;
}

// Reports the last started state until all queued work ends; afterwards, or after Stop sets the
// end to 0, nothing.
std::optional<std::uint8_t> Activity::StateAt(std::int64_t nowMs) const {
    if (nowMs < endMs_) return state_;
    return std::nullopt;
}

// Byte 3 counts the bytes after the five-byte header, so 7 gives a 12-byte frame. The command and
// the next byte must sum to 0xFF, as 0x42 with 0xBD do. A length below ten or past the packet is
// refused, and trailing bytes are cut off.
std::optional<std::span<const std::uint8_t>> FactoryFrameIn(std::span<const std::uint8_t> packet) {
    if (packet.size() < kShortestFrame) return std::nullopt;
    if (packet[0] != 0x1B || packet[1] != 0x7C || packet[2] != 0x00 || packet[4] != 0x00) return std::nullopt;
    if (packet[7] + packet[8] != 0xFF) return std::nullopt;
    const std::size_t length = packet[3] + kHeaderLength;
    if (length < kShortestFrame || length > packet.size()) return std::nullopt;
    return packet.first(length);
}

std::uint8_t ModelCommandCode(Model model) { return model == Model::M720 ? 14 : 12; }

// Amounts outside 0..100 are left alone; others drop by points and stop at 0, so 5 less 7 gives 0.
void UseInk(PrinterUnit& unit, std::int16_t points) {
    for (auto& amount : unit.ink) {
        if (amount >= 0 && amount <= 100) amount = static_cast<std::int16_t>(std::max(0, amount - points));
    }
}

// Rules are found by command byte alone, and each command appears once. A rule without a handler
// accepts a well-formed frame but changes nothing.
const FactoryEffects::Rule FactoryEffects::kRules[] = {
    {0x42, 0x21, 12, 0, &FactoryEffects::WriteEeprom},
    {0x4C, 0x26, 12, 0, &FactoryEffects::WriteEeprom},
    {0x00, 0x00, 14, 0, &FactoryEffects::SetBid},
    {0x06, 0x03, 11, eeprom_address::kFirstDot, &FactoryEffects::StoreValue},
    {0x07, 0x83, 11, eeprom_address::kTopMargin, &FactoryEffects::StoreValue},
    {0x05, 0x82, 11, eeprom_address::kHeadAngular, &FactoryEffects::StoreValue},
    {0x84, 0x42, 11, 0, &FactoryEffects::RunCycle},
    {0xC4, 0x62, 14, 0, &FactoryEffects::MeasureCrDrive},
    {0xC5, 0xE2, 14, 0, nullptr},
    {0xCD, 0xE6, 14, 0, nullptr},
    {0xCA, 0x65, 11, 0, nullptr},
    {0x81, 0xC0, 10, 0, nullptr},
    {0x50, 0x28, 10, 0, &FactoryEffects::StoreSettings},
    {0xF1, 0xF8, 16, 0, nullptr},
    {0xF2, 0x79, 12, 0, nullptr},
    {0x40, 0x20, 12, 0, nullptr},
    {0xD5, 0xEA, 11, 0, nullptr},
};

// Checks run in a fixed order: model code and 'R', known command, sub-code, exact length. The
// first failure sets problem and returns before the unit is touched. bytes is read up to index 9
// before any length check, so it must hold at least ten bytes, as FactoryFrameIn ensures.
FactoryEffects::Outcome FactoryEffects::Apply(std::span<const std::uint8_t> bytes, PrinterUnit& unit,
                                              Activity& activity, std::int64_t nowMs) {
    Outcome outcome;
    const std::uint8_t command = bytes[kCommandAt];
    outcome.name = "factory " + Hex(command);
    const std::uint8_t expectedCode = ModelCommandCode(unit.model);
    if (bytes[5] != expectedCode || bytes[6] != kRCode) {
        outcome.problem = outcome.name + " carries model code " + std::to_string(bytes[5]) + "/" + Hex(bytes[6]) +
                          "; this " + std::string(ModelShortName(unit.model)) + " answers to " +
                          std::to_string(expectedCode) + "/" + Hex(kRCode) + " only";
        return outcome;
    }
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                   [&](const Rule& r) { return r.command == command; });
    if (rule == std::end(kRules)) {
        outcome.problem = "unknown factory command " + Hex(command);
        return outcome;
    }
    if (bytes[9] != rule->subCode) {
        outcome.problem = outcome.name + " needs sub-code " + Hex(rule->subCode);
        return outcome;
    }
    if (bytes.size() != rule->length) {
        outcome.problem = outcome.name + " frame of " + std::to_string(bytes.size()) + " bytes; it takes " +
                          std::to_string(rule->length);
        return outcome;
    }
    // The handler's text becomes problem, so an empty string means applied; the handler sets
    // unitChanged itself.
    if (rule->handler) {
        outcome.problem = (this->*rule->handler)(Frame{bytes, unit, activity, nowMs}, rule->address,
                                                 outcome.unitChanged);
    }
    return outcome;
}

// Inserts at the sorted position and skips an address already listed: {3, 9} with 5 becomes {3, 5,
// 9}, and 9 again leaves it unchanged.
void MarkUnsaved(PrinterUnit& unit, std::uint8_t address) {
    auto& cells = unit.unsavedCells;
    const auto at = std::lower_bound(cells.begin(), cells.end(), address);
    if (at == cells.end() || *at != address) cells.insert(at, address);
}

// Byte 10 is the EEPROM address and byte 11 the value, whatever address the frame names.
std::string FactoryEffects::WriteEeprom(const Frame& frame, std::uint8_t, bool& changed) {
    frame.unit.eeprom[frame[10]] = frame[11];
    MarkUnsaved(frame.unit, frame[10]);
    changed = true;
    return {};
}

std::string FactoryEffects::StoreValue(const Frame& frame, std::uint8_t address, bool& changed) {
    frame.unit.eeprom[address] = frame[10];
    MarkUnsaved(frame.unit, address);
    changed = true;
    return {};
}

// The printer keeps what factory commands set in its working copy, which it
// reads back from at once; the store command makes them its own for good.
std::string FactoryEffects::StoreSettings(const Frame& frame, std::uint8_t, bool& changed) {
    // Reports a change only when cells were pending; the EEPROM image is not touched, as the
    // writes already went into it.
    changed = !frame.unit.unsavedCells.empty();
    frame.unit.unsavedCells.clear();
    return {};
}

// Bytes 10 and 11 pick the cell through BidAddress; a pair without a cell is refused before
// anything is written.
std::string FactoryEffects::SetBid(const Frame& frame, std::uint8_t, bool& changed) {
    const auto address = BidAddress(frame[10], frame[11]);
    if (!address) {
        return "Bi-D value for item " + Hex(frame[10]) + ", ink " + std::to_string(frame[11]) +
               ", which the printer does not keep";
    }
    // Bytes 12-13 are the value as a signed 16-bit number; the printer keeps one byte.
    const auto value = static_cast<std::int16_t>(frame[12] | (frame[13] << 8));
    // Bytes 12 and 13 are read little-endian: 0xFE 0xFF is -2 and kept as 0xFE, while 0x80 0x00 is
    // 128 and refused.
    if (value < -128 || value > 127) {
        return "Bi-D value bytes " + Hex(frame[12]) + " " + Hex(frame[13]) + " are not a signed byte";
    }
    frame.unit.eeprom[*address] = frame[12];
    MarkUnsaved(frame.unit, *address);
    changed = true;
    return {};
}

std::string FactoryEffects::RunCycle(const Frame& frame, std::uint8_t, bool& changed) {
    struct Cycle {
        std::uint8_t mode;
        std::int64_t durationMs;
        std::int16_t ink;
    };
    // Mode 2 cleans (41 s, 7 points of ink) and mode 7 charges ink (70 s, 15 points); both report
    // the cleaning state and queue behind running work.
    constexpr Cycle kCycles[] = {{2, kCleaningMs, kCleaningInk}, {7, kInkChargeMs, kInkChargeInk}};
    for (const Cycle& cycle : kCycles) {
        if (cycle.mode != frame[10]) continue;
        frame.activity.Start(printer_state::kCleaning, cycle.durationMs, frame.nowMs);
        UseInk(frame.unit, cycle.ink);
        changed = true;
        return {};
    }
    return "unknown cycle mode " + std::to_string(frame[10]);
}

std::string FactoryEffects::MeasureCrDrive(const Frame& frame, std::uint8_t, bool& changed) {
    // 0xC4 03 00 and 0xC4 01 00 measure the drive; the other forms only move the carriage.
    std::uint16_t measured = 0;
    if (frame[10] == 0x03 && frame[11] == 0x00) {
        measured = NextMeasurement(frame.unit, kOwnFirstCondition, firstTurn_);
    } else if (frame[10] == 0x01 && frame[11] == 0x00) {
        measured = NextMeasurement(frame.unit, kOwnSecondCondition, secondTurn_);
    } else {
        return {};
    }
    // Stored high byte first: 700 (0x02BC) puts 0x02 in the high cell and 0xBC in the low one.
    frame.unit.eeprom[eeprom_address::kCrDriveHigh] = static_cast<std::uint8_t>(measured >> 8);
    frame.unit.eeprom[eeprom_address::kCrDriveLow] = static_cast<std::uint8_t>(measured & 0xFF);
    changed = true;
    return {};
}

// Values queued on the unit are taken first, in order, and removed. Once none are left the
// printer's own spread repeats, 378, 380, 382, 378 for the first condition. The turns belong to
// this FactoryEffects object, not the unit.
std::uint16_t FactoryEffects::NextMeasurement(PrinterUnit& unit, const std::uint16_t* own, int& turn) {
    auto& queued = unit.crMeasurements;
    if (!queued.empty()) {
        const std::uint16_t value = queued.front();
        queued.erase(queued.begin());
        return value;
    }
    const std::uint16_t value = own[turn];
    turn = (turn + 1) % 3;
    return value;
}

}  // namespace dazeze::vprinter
