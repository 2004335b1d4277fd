/*
 * Builds printer commands for the data channel one at a time. Each function packs a fixed leading
 * byte sequence and its arguments into a byte array, hands it to DataSend and returns that call's
 * result. Sixteen-bit arguments go out low byte first through LowByte and HighByte. RepeatSend and
 * RepeatSendLong code run-length records for raster data. RasterModeSend, ResetFlush and
 * PaperFeedSend chain several commands through JobBuilder, while FormFeedSend calls BufferFlush
 * directly.
 */
#include "print/DazezeRaster.h"

#include <string>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeStatusControl.h"
#include "print/JobBuilder.h"

namespace dazeze {

ResultCode TextSend(AdjustContext& context, std::string_view text) {
    // The printer sees the caption exactly as the string is stored, zero byte included.
    const std::string terminated(text);
    // size() + 1 takes in the zero byte that c_str() guarantees after the copy, so an empty text
    // still sends that one byte.
    return DataSend(context, reinterpret_cast<const std::uint8_t*>(terminated.c_str()),
                    static_cast<int>(terminated.size() + 1));
}

ResultCode RepeatSend(AdjustContext& context, int count, std::uint8_t value) {
    // A record codes 1 literal byte or a run of 2..129; anything else cannot
    // be expressed and would desynchronise the printer's raster decoder.
    if (count < 1 || count >= 130) InternalError(context, "RepeatSend() error");
    // A run is coded as 257 - count, so 2 gives 255 and 129 gives 128, and a single literal byte
    // gets 0. For example, count 3 with value 0xFF sends {254, 0xFF}.
    const auto countByte = count == 1 ? std::uint8_t{0} : static_cast<std::uint8_t>(257 - count);
    const std::uint8_t record[] = {countByte, value};
    return DataSend(context, record);
}

// Splits a run too long for one record into records of 120 and returns the first failed send. For
// example, 250 becomes 120, 120 and then a final record of 10.
ResultCode RepeatSendLong(AdjustContext& context, int count, std::uint8_t value) {
    constexpr int kLongRecord = 120;
    // An exact multiple such as 240 leaves the loop with count 0, so it sends exactly two records
    // and no empty third one.
    while (count > kLongRecord) {
        const ResultCode sent = RepeatSend(context, kLongRecord, value);
        if (sent != result::kSuccess) return sent;
        count -= kLongRecord;
    }
    if (count <= 0) return result::kSuccess;  // an empty run has nothing to code
    return RepeatSend(context, count, value);
}

ResultCode GraphicsModeSend(AdjustContext& context) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x47, 0x01, 0x00, 0x01};
    return DataSend(context, command);
}

ResultCode UnitSend(AdjustContext& context, std::uint8_t unit) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x55, 0x01, 0x00, unit};
    return DataSend(context, command);
}

ResultCode UniDirectionSend(AdjustContext& context, std::uint8_t direction) {
    const std::uint8_t command[] = {0x1B, 0x55, direction};
    return DataSend(context, command);
}

ResultCode DotSizeSend(AdjustContext& context, std::uint8_t dotSize) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, dotSize};
    return DataSend(context, command);
}

ResultCode ColorModeSend(AdjustContext& context, int colorMode) {
    // Only monochrome (1) and colour (2) are named; anything else asks for the default.
    const std::uint8_t mode = colorMode == 1 ? 1 : colorMode == 2 ? 2 : 0;
    const std::uint8_t command[] = {0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, mode};
    return DataSend(context, command);
}

ResultCode HomeSend(AdjustContext& context) {
    const std::uint8_t command[] = {0x1B, 0x3C, 0x0D};
    return DataSend(context, command);
}

ResultCode VerticalSend(AdjustContext& context, std::uint16_t amount) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x76, 0x02, 0x00, LowByte(amount), HighByte(amount)};
    return DataSend(context, command);
}

// Same bytes as VerticalSend with one trailing 0x0D after the amount.
ResultCode VerticalCRSend(AdjustContext& context, std::uint16_t amount) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x76, 0x02, 0x00, LowByte(amount), HighByte(amount), 0x0D};
    return DataSend(context, command);
}

ResultCode VerticalLongSend(AdjustContext& context, std::uint16_t amount) {
    // The amount fills only the first two of the four trailing bytes, and the upper two are always
    // zero, so the value stays within 16 bits.
    const std::uint8_t command[] = {0x1B, 0x28, 0x76, 0x04, 0x00,
                                    LowByte(amount), HighByte(amount), 0x00, 0x00};
    return DataSend(context, command);
}

ResultCode HorizontalSend(AdjustContext& context, std::uint8_t position) {
    // Only one byte of position is filled and the three after it are zero, so this form reaches
    // positions 0 to 255 only. AbsoluteHorizontalSend takes a full 16-bit value.
    const std::uint8_t command[] = {0x1B, 0x28, 0x24, 0x04, 0x00, position, 0x00, 0x00, 0x00};
    return DataSend(context, command);
}

ResultCode AbsoluteHorizontalSend(AdjustContext& context, std::uint16_t position) {
    const std::uint8_t command[] = {0x1B, 0x24, LowByte(position), HighByte(position)};
    return DataSend(context, command);
}

ResultCode RelativeHorizontalSend(AdjustContext& context, std::uint16_t amount) {
    const std::uint8_t command[] = {0x1B, 0x5C, LowByte(amount), HighByte(amount)};
    return DataSend(context, command);
}

ResultCode ResolutionSend(AdjustContext& context, std::uint8_t b1, std::uint8_t b2,
                          std::uint8_t vertical, std::uint8_t horizontal) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x44, 0x04, 0x00, b1, b2, vertical, horizontal};
    return DataSend(context, command);
}

// Every caller gets the same four fixed bytes through ResolutionSend.
ResultCode StandardResolutionSend(AdjustContext& context) { return ResolutionSend(context, 0x68, 0x01, 3, 1); }

ResultCode RasterHeaderSend(AdjustContext& context, std::uint8_t color, std::uint8_t compression,
                            std::uint8_t bitsPerDot, std::uint16_t bytesPerLine,
                            std::uint16_t lines) {
    // color, compression and bitsPerDot go out as single bytes, and bytesPerLine and lines follow
    // as 16-bit values, each low byte first.
    const std::uint8_t command[] = {0x1B,           0x69,          color,     compression,
                                    bitsPerDot,     LowByte(bytesPerLine), HighByte(bytesPerLine),
                                    LowByte(lines),     HighByte(lines)};
    return DataSend(context, command);
}

ResultCode PaperSizeSend(AdjustContext& context, const std::array<std::uint8_t, 8>& size) {
    // The eight size bytes are copied in the order given, so the caller must already have arranged
    // their byte order.
    const std::uint8_t command[] = {0x1B,    0x28,    0x53,    0x08,    0x00,    size[0], size[1],
                                    size[2], size[3], size[4], size[5], size[6], size[7]};
    return DataSend(context, command);
}

ResultCode PageFormatSend(AdjustContext& context, std::uint16_t top, std::uint16_t bottom) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x63, 0x04, 0x00,
                                    LowByte(top), HighByte(top), LowByte(bottom), HighByte(bottom)};
    return DataSend(context, command);
}

ResultCode PageLengthSend(AdjustContext& context, std::uint16_t length) {
    const std::uint8_t command[] = {0x1B, 0x28, 0x43, 0x04, 0x00,
                                    LowByte(length), HighByte(length), 0x00, 0x00};
    return DataSend(context, command);
}

ResultCode Unit360Send(AdjustContext& context) {
    // Byte for byte the same as ExtUnitSend(context, 4, 8, 4, 0x05A0).
    const std::uint8_t command[] = {0x1B, 0x28, 0x55, 0x05, 0x00, 0x04, 0x08, 0x04, 0xA0, 0x05};
    return DataSend(context, command);
}

ResultCode Unit2880Send(AdjustContext& context) {
    // Byte for byte the same as ExtUnitSend(context, 1, 1, 1, 0x0B40).
    const std::uint8_t command[] = {0x1B, 0x28, 0x55, 0x05, 0x00, 0x01, 0x01, 0x01, 0x40, 0x0B};
    return DataSend(context, command);
}

ResultCode ExtUnitSend(AdjustContext& context, std::uint8_t page, std::uint8_t vertical,
                       std::uint8_t horizontal, std::uint16_t base) {
    const std::uint8_t command[] = {0x1B, 0x28,     0x55,       0x05,      0x00,
                                    page, vertical, horizontal, LowByte(base), HighByte(base)};
    return DataSend(context, command);
}

ResultCode ResetDraftSend(AdjustContext& context) {
    const std::uint8_t command[] = {0x1B, 0x40, 0x1B, 0x78, 0x30};
    return DataSend(context, command);
}

// Each CR LF pair is its own DataSend, and the first failure ends the loop with that result. A
// count of zero or less sends nothing and returns success.
ResultCode LineFeedSend(AdjustContext& context, std::int32_t count) {
    const std::uint8_t lineFeed[] = {0x0D, 0x0A};
    for (std::int32_t i = 0; i < count; ++i) {
        const ResultCode sent = DataSend(context, lineFeed);
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

ResultCode FormFeedSend(AdjustContext& context) {
    const std::uint8_t formFeed[] = {0x0C};
    // The flush runs only after the form-feed byte was accepted; a failed send returns at once and
    // leaves the buffer unflushed.
    const ResultCode sent = DataSend(context, formFeed);
    if (sent != result::kSuccess) return sent;
    return BufferFlush(context);
}

// Sends a reset first and then the five mode commands in this order, with no flush, so they stay
// buffered until the caller flushes.
ResultCode RasterModeSend(AdjustContext& context, std::uint8_t unit, std::uint8_t direction,
                          std::uint8_t dotSize, int colorMode) {
    return JobBuilder(context)
        .Reset().GraphicsMode().Unit(unit).UniDirection(direction).DotSize(dotSize).ColorMode(colorMode)
        .Result();
}

// A reset followed straight away by a flush, for when the reset must reach the printer now.
ResultCode ResetFlush(AdjustContext& context) { return JobBuilder(context).Reset().Flush().Result(); }

ResultCode PaperFeedSend(AdjustContext& context, std::uint16_t amount) {
    // Feeding counts in 1/5760 inch; the feed itself waits in the buffer for
    // the caller's next flush.
    constexpr std::uint16_t kFeedBase = 5760;
    // The flush comes before ExtUnit, so it is the unit command, the feed and the final reset that
    // wait. ExtUnit(1, 1, 1, 5760) gives the VerticalCR amount its 1/5760 scale, so an amount of
    // 5760 feeds one inch.
    return JobBuilder(context)
        .Reset().GraphicsMode().Flush().ExtUnit(1, 1, 1, kFeedBase).VerticalCR(amount).Reset()
        .Result();
}

}  // namespace dazeze
