#pragma once
// Where the printer keeps what the factory commands and the program touch in
// its 256-byte EEPROM.

#include <cstdint>
#include <optional>
#include <span>

namespace dazeze::vprinter {

namespace eeprom_address {
inline constexpr std::uint8_t kWasteCounterLow = 12;
inline constexpr std::uint8_t kWasteCounterHigh = 13;
inline constexpr std::uint8_t kWasteMaximumA43 = 43;
inline constexpr std::uint8_t kWasteMaximumA62 = 62;
inline constexpr std::uint8_t kWasteMaximumA63 = 63;
// Head ID: B1 B2 B3 at 66-68, grade and body characters at 73-80.
inline constexpr std::uint8_t kHeadIdB1 = 66;
inline constexpr std::uint8_t kHeadIdGrade = 73;
inline constexpr std::uint8_t kHeadIdD13 = 80;
inline constexpr std::uint8_t kCrDriveLow = 82;
inline constexpr std::uint8_t kCrDriveHigh = 83;
inline constexpr std::uint8_t kHeatProtectOffset = 86;
inline constexpr std::uint8_t kTopMargin = 87;
inline constexpr std::uint8_t kFirstDot = 89;
inline constexpr std::uint8_t kModelByte91 = 91;
inline constexpr std::uint8_t kUsbIdFirst = 92;
inline constexpr std::uint8_t kUsbIdLength = 18;
inline constexpr std::uint8_t kModelByte110 = 110;
inline constexpr std::uint8_t kPwSensorRight = 112;
inline constexpr std::uint8_t kPwSensorTop = 113;
inline constexpr std::uint8_t kPwSensorLeft = 114;
inline constexpr std::uint8_t kPwSensorBottom = 115;
inline constexpr std::uint8_t kHeadAngular = 117;
inline constexpr std::uint8_t kMarketByte131 = 131;
inline constexpr std::uint8_t kContrast = 132;
// Each PW sensor value has a twin at this distance (112 -> 206 ...).
inline constexpr std::uint8_t kPwSensorTwinOffset = 94;
}  // namespace eeprom_address

// Where the Bi-D value of an item code (Typ 0-3, PG- 0x10-0x13) and ink
// (1 black, 2 colour) is kept. The PG- set has no ECO values.
struct BidCell {
    std::uint8_t itemCode;
    std::uint8_t colour;
    std::uint8_t address;
};
std::span<const BidCell> BidCells();
std::optional<std::uint8_t> BidAddress(std::uint8_t itemCode, std::uint8_t colour);

}  // namespace dazeze::vprinter
