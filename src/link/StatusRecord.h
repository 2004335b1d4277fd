#pragma once
// The 56-byte status record that InquireStatus fills, and the ink amounts the
// program keeps from it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace dazeze {

struct StatusRecord {
    static constexpr std::size_t kSize = 56;
    std::array<std::uint8_t, kSize> bytes{};

    std::uint8_t State() const { return bytes[0]; }
    std::uint8_t ErrorCode() const { return bytes[1]; }
    // Raw ink field at byte offset 14 + 2*i, little-endian signed.
    std::int16_t RawInk(std::size_t offset) const {
        return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    void SetRawInk(std::size_t offset, std::int16_t value) {
        bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
};

namespace printer_state {
inline constexpr std::uint8_t kError = 0;
inline constexpr std::uint8_t kBusy = 2;
inline constexpr std::uint8_t kPrinting = 3;
inline constexpr std::uint8_t kReady = 4;
inline constexpr std::uint8_t kCleaning = 7;
inline constexpr std::uint8_t kBeforeInkCharge = 8;
}  // namespace printer_state

// Status error code of a printer that has no paper loaded.
inline constexpr std::uint8_t kErrorPaperOut = 6;

// Raw ink offsets in the record, by colour.
namespace ink_offset {
inline constexpr std::size_t kBlack = 14;
inline constexpr std::size_t kCyan = 16;
inline constexpr std::size_t kLightCyan = 18;
inline constexpr std::size_t kMagenta = 20;
inline constexpr std::size_t kLightMagenta = 22;
inline constexpr std::size_t kYellow = 24;
}  // namespace ink_offset

// Ink amounts in display order; each keeps its last real reading.
struct InkAmounts {
    std::int16_t black = 0;
    std::int16_t cyan = 0;
    std::int16_t magenta = 0;
    std::int16_t yellow = 0;
    std::int16_t lightCyan = 0;
    std::int16_t lightMagenta = 0;
};

}  // namespace dazeze
