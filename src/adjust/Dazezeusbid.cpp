#include "adjust/Dazezeusbid.h"

#include <algorithm>
#include <vector>

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"
#include "link/EepromMap.h"

namespace dazeze {
namespace usb_id {
namespace {

// Digits first, then capital letters: 0 to 9 give "0" to "9", 10 gives "A",
// and so on. Month, day, hour, minute and second all count this way.
constexpr char Code(int value) {
    return static_cast<char>(value < 10 ? '0' + value : 'A' + (value - 10));
}

// The years that have a character of their own. 1999 took "9", so the years
// from 2009 go on with the letters.
struct YearRange {
    int first;
    int last;
    char firstCharacter;
};
constexpr YearRange kYearRanges[] = {
    {1999, 1999, '9'},
    {2000, 2008, '0'},
    {2009, 2034, 'A'},
};

constexpr char YearCharacter(int year) {
    for (const YearRange& range : kYearRanges) {
        if (year >= range.first && year <= range.last) {
            return static_cast<char>(range.firstCharacter + (year - range.first));
        }
    }
    // Outside the table the year is kept as years since 1900 in one byte.
    return static_cast<char>(static_cast<unsigned char>(year - 1900));
}

// Minutes and seconds are kept modulo 30; the flags say which halves they
// were in.
constexpr int kHalf = 30;
constexpr int BelowHalf(int value) { return value >= kHalf ? value - kHalf : value; }

constexpr char HalfHourFlags(int minute, int second) {
    return static_cast<char>('0' + (minute >= kHalf ? 2 : 0) + (second >= kHalf ? 1 : 0));
}

constexpr char kStampEnd = '0';

bool IsSerialCharacter(char c) { return IsUsbIdCharacter(c); }

}  // namespace

Stamp StampOf(const LocalDateTime& when) {
    return {YearCharacter(when.year),
            Code(when.month),
            Code(when.day),
            Code(when.hour),
            Code(BelowHalf(when.minute)),
            Code(BelowHalf(when.second)),
            HalfHourFlags(when.minute, when.second),
            kStampEnd};
}

}  // namespace usb_id

namespace {

struct RefusalText {
    std::uint16_t detail;
    std::string_view text;
};

constexpr RefusalText kRefusals[] = {
    {usb_id::kDetailWrongLength, "The number of digit is wrong."},
    {usb_id::kDetailNotDigitOrCapital, "Parameter is only number & alphabet."},
};

ResultCode Refused(AdjustContext& context, std::uint16_t detail) {
    for (const RefusalText& row : kRefusals) {
        if (row.detail == detail) {
            return RefuseAs(context, result::kUsbIdInvalid, {.detail = detail, .text = std::string(row.text)});
        }
    }
    return RefuseAs(context, result::kUsbIdInvalid, {.detail = detail});
}

std::vector<EepromByte> CellsFrom(std::uint8_t first, std::string_view characters) {
    std::vector<EepromByte> cells;
    cells.reserve(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        cells.push_back({static_cast<std::uint8_t>(first + i), static_cast<std::uint8_t>(characters[i])});
    }
    return cells;
}

}  // namespace

ResultCode UsbIdWrite(AdjustContext& context, std::string_view serial, std::string& stamp) {
    if (serial.size() != usb_id::kSerialLength) return Refused(context, usb_id::kDetailWrongLength);
    if (!std::all_of(serial.begin(), serial.end(), usb_id::IsSerialCharacter)) {
        return Refused(context, usb_id::kDetailNotDigitOrCapital);
    }
    const ResultCode serialWritten = EepromWriteInOrder(context, CellsFrom(eeprom::kUsbIdFirst, serial));
    if (serialWritten != result::kSuccess) return serialWritten;

    // The stamp is the moment the serial went in, not the moment of the click.
    const usb_id::Stamp characters = usb_id::StampOf(context.clock.LocalNow());
    const std::string_view stampText(characters.data(), characters.size());
    const ResultCode stampWritten = EepromWriteInOrder(
        context, CellsFrom(static_cast<std::uint8_t>(eeprom::kUsbIdFirst + usb_id::kSerialLength), stampText));
    if (stampWritten != result::kSuccess) return stampWritten;
    stamp.assign(stampText);
    return result::kSuccess;
}

UsbIdWriteResult USBIDInputOKBtnClick(AdjustContext& context, const UsbIdInput& input) {
    if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return {};
    std::string stamp;
    if (!ContinueOrReport(context, UsbIdWrite(context, input.text, stamp))) return {};
    // The ID is in the EEPROM whatever the wait after it says, so the field
    // shows it either way.
    const std::string adjusted = input.text + stamp;
    context.screen.ShowAdjustedItem(AdjustedField::UsbId, adjusted);
    return {FinishPrinterWork(context, "The USB ID has been written in EEPROM properly."), adjusted};
}

UsbIdReadResult USBIDReadOutBtnClick(AdjustContext& context) {
    if (!BeginWork(context, "Reading now...", PrinterErrors::Stop)) return {};
    std::string usbId;
    if (!ContinueOrReport(context, UsbIdRead(context, usbId))) return {};
    if (FinishPrinterWork(context, "USB ID = ") != Outcome::Succeeded) return {};
    ShowStatus(context, MemoMode::kAppend, usbId);
    return {Outcome::Succeeded, usbId};
}

}  // namespace dazeze
