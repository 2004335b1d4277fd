#include "adjust/Dazezeusbid.h"

#include "link/AdjustContext.h"
#include "link/DataConversion.h"

namespace dazeze {

bool IsUsbIdCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

ResultCode UsbIdRead(AdjustContext& context, std::string& usbId) {
    std::string text;
    for (int i = 0; i < usb_id::kLength; ++i) {
        std::uint8_t value = 0;
        const ResultCode read = EepromByteRead(context, static_cast<std::uint8_t>(usb_id::kFirstAddress + i), value);
        if (read != result::kSuccess) return read;
        const char c = static_cast<char>(value);
        if (!IsUsbIdCharacter(c)) {
            context.details.usbId = usb_id::kDetailStoredInvalid;
            return result::kUsbIdInvalid;
        }
        text.push_back(c);
    }
    usbId = std::move(text);
    return result::kSuccess;
}

}  // namespace dazeze
