#include "link/CommandBuffer.h"

#include <cstdlib>
#include <string>
#include <sysexits.h>

#include "link/AdjustContext.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {

namespace {

// How long the printer gets before refused data is offered again.
constexpr int kRefusalRetryDelayMs = 500;

// Hands the whole buffer to the data channel. On any failure the buffer
// keeps its content and length, so the same bytes can go out again.
ResultCode SendBuffer(AdjustContext& context) {
    CommandBuffer& store = context.commandBuffer;
    const ResultCode sent = SendUntilAccepted(context, store.buffer.data(), static_cast<std::uint32_t>(store.length),
                                              WhileRefused::Wait);
    if (sent != result::kSuccess) return sent;
    store.buffer.fill(0);
    store.length = 0;
    return result::kSuccess;
}

}  // namespace

ResultCode SendUntilAccepted(AdjustContext& context, const std::uint8_t* bytes, std::uint32_t count,
                             WhileRefused whileRefused) {
    for (;;) {
        std::uint8_t flag = 0;
        const ResultCode sent = context.link.SendDataChannel(bytes, count, &flag);
        if (sent == result::kSuccess) return sent;
        if (sent != result::kLinkError || context.link.GetD4ErrorCode() != kD4ErrorNotAccepting) return sent;
        const ResultCode inquired = StatusInquire(context);
        if (inquired != result::kSuccess) return inquired;
        const StatusRecord& status = context.statusRecord;
        if (status.State() == printer_state::kError) {
            if (status.ErrorCode() != kErrorPaperOut) return result::kPrinterError;
            ShowPaperNotLoaded(context);
        }
        if (whileRefused == WhileRefused::RepaintAndWait) context.screen.Repaint();
        context.clock.SleepMs(kRefusalRetryDelayMs);
    }
}

void InternalError(AdjustContext& context, std::string_view text) {
    MessageRequest request;
    request.owner = MessageOwner::None;
    request.text = std::string(text);
    request.caption = "Error";
    request.icon = MessageIcon::Error;
    request.buttons = MessageButtons::Ok;
    context.screen.ShowMessage(request);
    std::exit(EX_SOFTWARE);
}

ResultCode DataSend(AdjustContext& context, const std::uint8_t* bytes, int count) {
    if (count > CommandBuffer::kMaxAppend) InternalError(context, "DataSend() error");
    CommandBuffer& store = context.commandBuffer;
    for (int i = 0; i < count; ++i) {
        // Content left over from a failed send goes out before anything is
        // added to it, so the store never grows past the threshold and no
        // packet is ever larger than the threshold.
        if (store.length >= CommandBuffer::kSendThreshold) {
            const ResultCode sent = SendBuffer(context);
            if (sent != result::kSuccess) return sent;
        }
        store.buffer[static_cast<std::size_t>(store.length)] = bytes[i];
        ++store.length;
        if (store.length >= CommandBuffer::kSendThreshold) {
            const ResultCode sent = SendBuffer(context);
            if (sent != result::kSuccess) return sent;
        }
    }
    return result::kSuccess;
}

ResultCode DataSend(AdjustContext& context, std::span<const std::uint8_t> bytes) {
    // A span longer than an int can hold is still too long for one append.
    const int count = bytes.size() > static_cast<std::size_t>(CommandBuffer::kMaxAppend)
                          ? CommandBuffer::kMaxAppend + 1
                          : static_cast<int>(bytes.size());
    return DataSend(context, bytes.data(), count);
}

ResultCode BufferFlush(AdjustContext& context) { return SendBuffer(context); }

ResultCode ResetSend(AdjustContext& context) {
    const std::uint8_t command[] = {0x1B, 0x40};
    return DataSend(context, command);
}

}  // namespace dazeze
