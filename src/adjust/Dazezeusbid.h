#pragma once
// The printer's USB ID: the ten serial characters the technician enters and
// an eight-character stamp of when they were written, one ASCII character per
// EEPROM cell.

#include <cstdint>
#include <string>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace usb_id {
inline constexpr std::uint8_t kFirstAddress = 92;
inline constexpr int kLength = 18;
// Detail left with 0x8000 when the stored text holds a character that no USB
// ID can contain (a blank EEPROM, a write cut short).
inline constexpr std::uint16_t kDetailStoredInvalid = 16;
}  // namespace usb_id

// Digits and capital letters are the only characters of a USB ID.
bool IsUsbIdCharacter(char c);

// Reads the 18 characters in address order and stops at the first one that is
// not a digit or capital letter (0x8000, detail 16). `usbId` is set only on
// success; a failed EEPROM read is returned unchanged.
ResultCode UsbIdRead(AdjustContext& context, std::string& usbId);

}  // namespace dazeze
