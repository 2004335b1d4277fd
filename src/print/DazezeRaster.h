#pragma once
// The printer command encoders on top of the command buffer: run-length
// data records and the small commands. Each operation
// returns the link result and stops at the first failure.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "link/CommandBuffer.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// Colour numbers of a raster block (the colour byte of ESC i).
namespace raster_colour {
inline constexpr std::uint8_t kBlack = 0x00;
inline constexpr std::uint8_t kMagenta = 0x01;
inline constexpr std::uint8_t kCyan = 0x02;
inline constexpr std::uint8_t kYellow = 0x04;
inline constexpr std::uint8_t kLightMagenta = 0x11;
inline constexpr std::uint8_t kLightCyan = 0x12;
}  // namespace raster_colour
// The order in which the colours are printed side by side: BK, C, LC, M, LM, Y.
inline constexpr std::array<std::uint8_t, 6> kPrintedColourOrder = {
    raster_colour::kBlack,   raster_colour::kCyan,         raster_colour::kLightCyan,
    raster_colour::kMagenta, raster_colour::kLightMagenta, raster_colour::kYellow};

// A caption: the text's bytes followed by its terminating zero byte.
ResultCode TextSend(AdjustContext& context, std::string_view text);
ResultCode BufferFlush(AdjustContext& context);


// Run-length records of the raster data (compression mode 1).
ResultCode RepeatSend(AdjustContext& context, int count, std::uint8_t value);
ResultCode RepeatSendLong(AdjustContext& context, int count, std::uint8_t value);

// Command encoders.
ResultCode GraphicsModeSend(AdjustContext& context);
ResultCode UnitSend(AdjustContext& context, std::uint8_t unit);
ResultCode UniDirectionSend(AdjustContext& context, std::uint8_t direction);
ResultCode DotSizeSend(AdjustContext& context, std::uint8_t dotSize);
ResultCode ColorModeSend(AdjustContext& context, int colorMode);
ResultCode HomeSend(AdjustContext& context);
ResultCode VerticalSend(AdjustContext& context, std::uint16_t amount);
ResultCode VerticalCRSend(AdjustContext& context, std::uint16_t amount);
ResultCode VerticalLongSend(AdjustContext& context, std::uint16_t amount);
ResultCode HorizontalSend(AdjustContext& context, std::uint8_t position);
// ESC $: absolute horizontal position, 16 bits.
ResultCode AbsoluteHorizontalSend(AdjustContext& context, std::uint16_t position);
// ESC \: horizontal move relative to the current position, 16 bits.
ResultCode RelativeHorizontalSend(AdjustContext& context, std::uint16_t amount);
ResultCode ResolutionSend(AdjustContext& context, std::uint8_t b1, std::uint8_t b2,
                          std::uint8_t vertical, std::uint8_t horizontal);
// The raster resolution every pattern uses: base 360, vertical 3, horizontal 1.
ResultCode StandardResolutionSend(AdjustContext& context);
ResultCode RasterHeaderSend(AdjustContext& context, std::uint8_t color, std::uint8_t compression,
                            std::uint8_t bitsPerDot, std::uint16_t bytesPerLine,
                            std::uint16_t lines);
ResultCode PaperSizeSend(AdjustContext& context, const std::array<std::uint8_t, 8>& size);
ResultCode PageFormatSend(AdjustContext& context, std::uint16_t top, std::uint16_t bottom);
ResultCode PageLengthSend(AdjustContext& context, std::uint16_t length);
ResultCode Unit360Send(AdjustContext& context);
ResultCode Unit2880Send(AdjustContext& context);
ResultCode ExtUnitSend(AdjustContext& context, std::uint8_t page, std::uint8_t vertical,
                       std::uint8_t horizontal, std::uint16_t base);
ResultCode ResetDraftSend(AdjustContext& context);
ResultCode LineFeedSend(AdjustContext& context, std::int32_t count);
ResultCode FormFeedSend(AdjustContext& context);

// Composites.
ResultCode RasterModeSend(AdjustContext& context, std::uint8_t unit, std::uint8_t direction,
                          std::uint8_t dotSize, int colorMode);
ResultCode PaperFeedSend(AdjustContext& context, std::uint16_t amount);
// A reset that goes out at once rather than with the next packet.
ResultCode ResetFlush(AdjustContext& context);

}  // namespace dazeze
