/*
 * Reads single EEPROM bytes through the link and converts between stored bytes, numbers and
 * edit-box text.
 */
#include "link/DataConversion.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "link/AdjustContext.h"

namespace dazeze {

ResultCode EepromByteRead(AdjustContext& context, std::uint8_t address, std::uint8_t& value) {
    std::uint8_t flag = 0;
    // The flag byte is local and discarded, so every read sends it as 0.
    return context.link.D4ReadEeprom(address, &value, &flag);
}

ResultCode EepromSignedRead(AdjustContext& context, std::uint8_t address, int& value) {
    std::uint8_t byte = 0;
    const ResultCode read = EepromByteRead(context, address, byte);
    if (read != result::kSuccess) return read;
    value = SignedFromByte(byte);
    return result::kSuccess;
}

std::array<char, 4> DecimalField4(int value) {
    std::array<char, 4> field{};
    // The array starts zeroed, so the unused bytes stay 0. A value needing five characters, such
    // as 12345 or -1000, does not fit, and the field is filled with '*'.
    if (std::to_chars(field.data(), field.data() + field.size(), value).ec != std::errc()) field.fill('*');
    return field;
}

std::optional<int> EditBoxNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits, such as "-", is no number.
    if (text.empty()) return std::nullopt;
    // Counted up in a wider type that stops growing once past the int's
    // range: any longer run of digits is just as far out.
    constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Digits past the limit still go through the check, but the magnitude stops growing:
        // "99999999999" ends at 9999999999 and clamps to the int's maximum.
        if (magnitude < kBeyond) magnitude = magnitude * 10 + (c - '0');
    }
    if (negative) {
        // For "-2147483648" the magnitude is exactly kBeyond, so the result is the int's minimum,
        // which is also the exact value.
        return magnitude >= kBeyond ? std::numeric_limits<int>::min() : static_cast<int>(-magnitude);
    }
    return magnitude >= kBeyond ? std::numeric_limits<int>::max() : static_cast<int>(magnitude);
}

std::string EditBoxCapitals(std::string_view text) {
    std::string capitals(text);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return capitals;
}

}  // namespace dazeze
