#pragma once
// Reading EEPROM bytes through the link and turning stored bytes into the
// numbers and text the program works with. Every unit that reads the
// printer's memory goes through here, so a read always looks the same on the
// link (a fresh flag byte of 0) and a stored signed byte always means the same
// number.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// One EEPROM byte through the link. On failure `value` holds whatever the
// link left in it; callers stop at the failure.
ResultCode EepromByteRead(AdjustContext& context, std::uint8_t address, std::uint8_t& value);
// One EEPROM byte as a signed number (see SignedFromByte). On failure `value`
// is left as it was.
ResultCode EepromSignedRead(AdjustContext& context, std::uint8_t address, int& value);

// The two bytes of a 16-bit command parameter, low byte first on the wire.
constexpr std::uint8_t LowByte(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
constexpr std::uint8_t HighByte(std::uint16_t value) { return static_cast<std::uint8_t>(value >> 8); }

// The printer keeps signed values as single bytes: a byte of 0x80 or more is
// the value - 256.
constexpr int SignedFromByte(std::uint8_t byte) { return byte >= 0x80 ? byte - 256 : byte; }

// Decimal text in a zero-filled 4-byte field ("-3" -> '-', '3', 0, 0). A value
// that needs more than four characters shows as "****" rather than as a
// wrong number.
std::array<char, 4> DecimalField4(int value);

// The whole number an edit box's text stands for: blanks around it allowed,
// an optional sign, then decimal digits only. Any other text (empty, "ab",
// "1.5", "0x10") is no number. A number beyond what an int holds comes back
// as the int's limit of its sign, so that a range check refuses it instead
// of seeing a wrapped-around value.
std::optional<int> EditBoxNumber(std::string_view text);

// What an edit box with upper-case conversion makes of typed text: the
// letters a to z become A to Z, and nothing else changes. Only these
// letters: a Unicode rule would turn a dotless "ı" into an "I" that the
// printer would then store as a valid character the technician never typed.
// UTF-8 passes through untouched, for the check to refuse.
std::string EditBoxCapitals(std::string_view text);

}  // namespace dazeze
