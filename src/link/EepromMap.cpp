/*
 * Reads the printer's stored identifiers, sensor offsets and waste ink counter through single-byte
 * EEPROM reads and turns them into the values the panels and the inspection sheet show. Each
 * reader returns the first failed read unchanged, and the two ID readers add a refusal of their
 * own when the stored bytes cannot form an ID. Output arguments are written only after every read
 * and check has passed.
 */
#include "link/EepromMap.h"

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/HeadIdCode.h"
#include "link/Refusal.h"

namespace dazeze {

bool IsUsbIdCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

ResultCode UsbIdRead(AdjustContext& context, std::string& usbId) {
    // Collected locally, so that a failure at any character leaves the caller's usbId untouched.
    std::string text;
    for (int i = 0; i < eeprom::kUsbIdLength; ++i) {
        std::uint8_t value = 0;
        // Cells 92 to 109; the sum stays within one byte.
        const auto address = static_cast<std::uint8_t>(eeprom::kUsbIdFirst + i);
        const ResultCode read = EepromByteRead(context, address, value);
        if (read != result::kSuccess) return read;
        const char c = static_cast<char>(value);
        if (!IsUsbIdCharacter(c)) {
            return RefuseAs(context, result::kUsbIdInvalid,
                            {.detail = kUsbIdDetailStoredInvalid, .text = "The USB ID is wrong."});
        }
        text.push_back(c);
    }
    usbId = std::move(text);
    return result::kSuccess;
}

ResultCode HeadIdRead(AdjustContext& context, std::string& headId) {
    head_id::Values values{};
    for (const head_id::Cell& cell : head_id::Cells()) {
        const ResultCode read = EepromByteRead(context, cell.address, values[cell.index]);
        if (read != result::kSuccess) return read;
    }
    // Checked only after all eleven cells are read, because the rules span values from every cell.
    if (!head_id::StoredBytesValid(values)) {
        return RefuseAs(context, result::kHeadIdInvalid,
                        {.detail = kHeadIdDetailStoredInvalid,
                         .text = "The read head ID is invalid.",
                         .nextLine = "Restart the printer and try again."});
    }
    headId = head_id::Compose(values);
    return result::kSuccess;
}

ResultCode PwSensorOffsetRead(AdjustContext& context, const eeprom::PwSensorCells& cells, int& offset) {
    int stored = 0;
    const ResultCode read = EepromSignedRead(context, cells.first, stored);
    if (read != result::kSuccess) return read;
    // Example: a stored -7 on a scale of 4 gives -1, not -2.
    offset = stored / cells.scale;  // C++ division truncates toward zero
    return result::kSuccess;
}

ResultCode WasteInkCounterRead(AdjustContext& context, std::uint16_t& counter) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    ResultCode read = EepromByteRead(context, eeprom::kWasteCounterLow, low);
    if (read != result::kSuccess) return read;
    read = EepromByteRead(context, eeprom::kWasteCounterHigh, high);
    if (read != result::kSuccess) return read;
    // Example: high 1 and low 44 give 300.
    counter = static_cast<std::uint16_t>(high * 256 + low);
    return result::kSuccess;
}

ResultCode WasteInkCounterRead(AdjustContext& context, std::string& decimalText) {
    std::uint16_t counter = 0;
    const ResultCode read = WasteInkCounterRead(context, counter);
    // On failure decimalText keeps its previous contents.
    if (read == result::kSuccess) decimalText = std::to_string(counter);
    return read;
}

}  // namespace dazeze
