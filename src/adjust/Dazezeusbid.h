#pragma once
// USB ID: the ten-character serial number the technician enters, written to
// the EEPROM with an eight-character stamp of the local date and time of
// writing, and the eighteen characters read back.

#include <array>
#include <string>
#include <string_view>

#include "link/Clock.h"
#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace usb_id {

// The panel's own controls (its edit box is in link/ControlNames.h: the
// item focuses it).
inline constexpr std::string_view kUSBIDInputOKBtn = "USBIDInputOKBtn";
inline constexpr std::string_view kUSBIDReadOutBtn = "USBIDReadOutBtn";

inline constexpr std::size_t kSerialLength = 10;
inline constexpr std::size_t kStampLength = 8;

// Details left with 0x8000 when the entered serial is refused.
inline constexpr std::uint16_t kDetailWrongLength = 1;
inline constexpr std::uint16_t kDetailNotDigitOrCapital = 2;

using Stamp = std::array<char, kStampLength>;

// The stamp characters of `when`: year, month, day, hour, minute and second
// (each modulo 30), the half-hour flags and "0".
Stamp StampOf(const LocalDateTime& when);

}  // namespace usb_id

// Checks the serial (ten characters, digits and capital letters only; nothing
// is written before every character has passed), writes it to 92..101 and the
// stamp of the clock's local time to 102..109, one cell at a time in order.
// Returns 0x8000 with the detail in context.details.usbId for a refused
// serial, or the first failed write, whose earlier cells stay written. The
// serial is taken as it stands: the window's edit box has already made its
// letters capitals, and the command line does the same before it calls.
// `stamp` is set only on success.
ResultCode UsbIdWrite(AdjustContext& context, std::string_view serial, std::string& stamp);

struct UsbIdInput {
    std::string text;  // what the edit box holds
};

struct UsbIdWriteResult {
    Outcome outcome = Outcome::Failed;
    // The serial followed by its stamp, for the adjusted items' USB ID field;
    // empty unless the ID reached the EEPROM.
    std::string adjustedItemsText;
};

struct UsbIdReadResult {
    Outcome outcome = Outcome::Failed;
    std::string usbId;  // the 18 characters, empty unless read
};

// The USB ID panel's Input button: writes the entered serial with its stamp.
UsbIdWriteResult USBIDInputOKBtnClick(AdjustContext& context, const UsbIdInput& input);
// The USB ID panel's Read button: shows the stored USB ID.
UsbIdReadResult USBIDReadOutBtnClick(AdjustContext& context);

}  // namespace dazeze
