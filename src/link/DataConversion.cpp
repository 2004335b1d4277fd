#include "link/DataConversion.h"

#include <charconv>
#include <system_error>

#include "link/AdjustContext.h"

namespace dazeze {

ResultCode EepromByteRead(AdjustContext& context, std::uint8_t address, std::uint8_t& value) {
    std::uint8_t flag = 0;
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
    if (std::to_chars(field.data(), field.data() + field.size(), value).ec != std::errc()) field.fill('*');
    return field;
}

std::string EditBoxCapitals(std::string_view text) {
    std::string capitals(text);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return capitals;
}

}  // namespace dazeze
