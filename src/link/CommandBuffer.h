#pragma once
// The command buffer through which every buffered printer command passes,
// and the packet send under it: 1000-byte packets on the data channel, sent
// again after a pause while the printer refuses them (with the paper prompt
// when it is out of paper). It lives beside the status inquiry because the
// two call each other: the retry inquires the status, and the status wait
// keeps the data channel alive with a reset sent through this buffer. The
// command encoders and the jobs built from them sit one layer up.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

struct CommandBuffer {
    static constexpr int kCapacity = 1024;
    // As soon as an append brings `length` to this, the content is sent.
    static constexpr int kSendThreshold = 1000;
    // The most bytes one DataSend call may hand over.
    static constexpr int kMaxAppend = 1000;

    std::array<std::uint8_t, kCapacity> buffer{};
    std::int32_t length = 0;
};

// Ends the program after an internal contract violation, with a non-zero exit
// status so that it never passes for a clean exit. Shows `text` first.
[[noreturn]] void InternalError(AdjustContext& context, std::string_view text);

// Hands `count` bytes to the data channel until the printer takes them. A
// printer that refuses data because it is busy or out of paper gets the same
// bytes again after 500 ms, the paper prompt first when it is out of paper;
// any other printer error gives 0x4000, a link failure its own result. The
// prepared-file send repaints the window before each wait; the command buffer
// does not.
enum class WhileRefused { Wait, RepaintAndWait };
ResultCode SendUntilAccepted(AdjustContext& context, const std::uint8_t* bytes, std::uint32_t count,
                             WhileRefused whileRefused);

ResultCode DataSend(AdjustContext& context, const std::uint8_t* bytes, int count);
ResultCode DataSend(AdjustContext& context, std::span<const std::uint8_t> bytes);
ResultCode BufferFlush(AdjustContext& context);

// ESC @: the printer's reset, the one command the status wait sends itself.
ResultCode ResetSend(AdjustContext& context);

}  // namespace dazeze
