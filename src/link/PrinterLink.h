#pragma once
// The printer link: the packet link, EEPROM and data channels, status and
// port switching. Every operation keeps the name and argument order of the
// link library it stands for; flag arguments are one byte the caller sets to 0.

#include <cstddef>
#include <cstdint>

#include "link/ResultCode.h"

namespace dazeze {

struct StatusRecord;

// Port numbers as the link encodes them.
inline constexpr std::uint16_t kUsbPortBase = 0x400;  // USB n = 0x400 + n
inline constexpr std::uint16_t kLptPortBase = 0x47F;  // LPT n = 0x47F + n
inline constexpr std::uint16_t kNoPort = 0x503;

class PrinterLink {
public:
    virtual ~PrinterLink() = default;

    virtual ResultCode PortOpenByOsSw(std::uint16_t portNumber) = 0;
    virtual ResultCode PortCloseByOsSw() = 0;
    virtual ResultCode CheckDeviceIDByOsSw() = 0;
    // Fills `buffer` (capacity `size` bytes) with the zero-terminated model name.
    virtual ResultCode GetModelNameByOsSw(char* buffer, std::size_t size) = 0;
    virtual ResultCode GetIoErrorCodeByOsSw(std::int16_t* ioError) = 0;
    virtual ResultCode D4Negotiation(std::uint8_t* flag) = 0;
    virtual ResultCode D4Termination(std::uint8_t* flag) = 0;
    virtual ResultCode SetZ4EdevandRCode(std::uint8_t modelCommandCode, std::uint8_t rCode) = 0;
    virtual ResultCode D4ReadEeprom(std::uint8_t address, std::uint8_t* value, std::uint8_t* flag) = 0;
    virtual ResultCode D4WriteEeprom(std::uint8_t address, std::uint8_t value, std::uint8_t* flag) = 0;
    virtual ResultCode InquireStatus(StatusRecord* record, std::uint8_t* flag) = 0;
    virtual ResultCode SendDataChannel(const std::uint8_t* bytes, std::uint32_t count,
                                       std::uint8_t* flag) = 0;
    virtual std::uint16_t GetD4ErrorCode() = 0;
    virtual ResultCode BinaryToHexAscii(std::uint8_t value, char* output) = 0;
    virtual ResultCode HexAsciiToBinary(const char* hex, std::uint8_t* value) = 0;
};

}  // namespace dazeze
