/*
 * Copies the connected printer's 256 EEPROM cells for a job preview, one read per address.
 */
#include "link/JobPreviewer.h"

#include "link/AdjustContext.h"

namespace dazeze {

EepromCopy ReadEepromCopy(AdjustContext& context) {
    EepromCopy copy;
    for (std::size_t address = 0; address < copy.bytes.size(); ++address) {
        std::uint8_t flag = 0;
        copy.result = context.link.D4ReadEeprom(static_cast<std::uint8_t>(address), &copy.bytes[address], &flag);
        // Cells after a failed read stay zero.
        if (copy.result != result::kSuccess) return copy;
    }
    return copy;
}

}  // namespace dazeze
