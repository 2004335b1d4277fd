#pragma once
// Where the printer keeps what the program reads and writes, and the readers
// that more than one function needs (the inspection sheet prints the waste ink
// counter, the head ID and the USB ID that their own panels also show). The
// virtual printer keeps a map of its own, so that a wrong address here shows
// up as a wrong value in a test instead of agreeing with itself.
//
// The market setting's factory bytes are no map of values but lists of
// writes; they are in link/MarketBlocks.h, which the market setting and the
// EEPROM data restore both write from.

#include <cstdint>
#include <string>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace eeprom {

// Waste ink pad: the counter (low byte first) and the three inputs of the
// pad's maximum.
inline constexpr std::uint8_t kWasteCounterLow = 12;
inline constexpr std::uint8_t kWasteCounterHigh = 13;
inline constexpr std::uint8_t kWasteMaximumA43 = 43;
inline constexpr std::uint8_t kWasteMaximumA62 = 62;
inline constexpr std::uint8_t kWasteMaximumA63 = 63;

// USB ID: ten serial characters and an eight-character time stamp, one ASCII
// character per cell from here on.
inline constexpr std::uint8_t kUsbIdFirst = 92;
inline constexpr int kUsbIdLength = 18;

// Model bytes and the market byte the market check reads; 110 also tells
// the inspection sheet the market family.
inline constexpr std::uint8_t kModelByte = 110;
inline constexpr std::uint8_t kModelByte2 = 91;
inline constexpr std::uint8_t kMarketByte = 131;

// Adjustment values, each one signed byte.
inline constexpr std::uint8_t kHeadAngular = 117;
inline constexpr std::uint8_t kFirstDot = 89;
inline constexpr std::uint8_t kTopMargin = 87;
inline constexpr std::uint8_t kLcdContrast = 132;
inline constexpr std::uint8_t kCrHeatProtectOffset = 86;

// Bi-D values of one dot mode: black and colour of the Typ set and, for all
// modes but ECO, of the PG- set.
struct BidCells {
    std::uint8_t typBlack;
    std::uint8_t typColour;
    bool inPgSet;
    std::uint8_t pgBlack;
    std::uint8_t pgColour;
};
inline constexpr BidCells kBidVsd1 = {52, 53, true, 212, 213};
inline constexpr BidCells kBidVsd2 = {54, 55, true, 214, 215};
inline constexpr BidCells kBidVsd3 = {56, 57, true, 216, 217};
inline constexpr BidCells kBidEco = {50, 51, false, 0, 0};

// Each PW sensor offset is kept twice, as the offset times the edge's scale
// in one signed byte; the first cell is the one read back.
struct PwSensorCells {
    std::uint8_t first;
    std::uint8_t second;
    int scale;
};
inline constexpr PwSensorCells kPwSensorRight = {112, 206, 4};
inline constexpr PwSensorCells kPwSensorLeft = {114, 208, 4};
inline constexpr PwSensorCells kPwSensorTop = {113, 207, 6};
inline constexpr PwSensorCells kPwSensorBottom = {115, 209, 6};

}  // namespace eeprom

// Detail left with 0x8000 when the stored USB ID holds a character that no
// USB ID can contain (a blank EEPROM, a write cut short).
inline constexpr std::uint16_t kUsbIdDetailStoredInvalid = 16;
// Detail left with 0x5000 when the stored head ID bytes cannot be an ID.
inline constexpr std::uint16_t kHeadIdDetailStoredInvalid = 1;

// Digits and capital letters are the only characters of a USB ID.
bool IsUsbIdCharacter(char c);

// Reads the 18 characters in address order and stops at the first one that is
// not a digit or capital letter (0x8000, detail 16). `usbId` is set only on
// success; a failed EEPROM read is returned unchanged.
ResultCode UsbIdRead(AdjustContext& context, std::string& usbId);

// Reads the eleven head ID cells and composes the ID. Stored bytes that break
// the ID's rules give 0x5000 with detail 1 and leave `headId` unchanged. A
// failed EEPROM read is returned.
ResultCode HeadIdRead(AdjustContext& context, std::string& headId);

// The stored PW sensor offset of one edge: its first cell taken as a signed
// byte and divided by the scale, truncated toward zero (a stored -1 on a
// scale of 6 is 0). The PW sensor panel shows it and the inspection sheet
// places its markers by it. A failed read is returned and `offset` left as
// it was.
ResultCode PwSensorOffsetRead(AdjustContext& context, const eeprom::PwSensorCells& cells, int& offset);

// Reads the low byte, then the high byte; a failed read is returned.
ResultCode WasteInkCounterRead(AdjustContext& context, std::uint16_t& counter);
// The same, as decimal text ("0" to "65535").
ResultCode WasteInkCounterRead(AdjustContext& context, std::string& decimalText);

}  // namespace dazeze
