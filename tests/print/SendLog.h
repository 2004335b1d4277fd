#pragma once
// What went over the data channel and what the command buffer still holds,
// in the shapes the command-buffer, factory and remote tests compare.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "TestBench.h"
#include "link/AdjustContext.h"
#include "virtual/VirtualPrinter.h"

namespace dazeze::test {

using Bytes = std::vector<std::uint8_t>;

// A bench connected to the M700 on USB001, log cleared, buffer empty.
class ConnectedBench {
protected:
    ConnectedBench() { bench.Connect(); }

    TestBench bench;
};

// Every SendDataChannel call since the log was cleared, accepted or not.
inline std::vector<vprinter::CallRecord> SendCalls(const vprinter::VirtualPrinter& printer) {
    std::vector<vprinter::CallRecord> sends;
    for (const auto& call : printer.Calls()) {
        if (call.op == vprinter::Op::SendDataChannel) sends.push_back(call);
    }
    return sends;
}

// The bytes the command buffer holds, in order.
inline Bytes Held(const AdjustContext& context) {
    const auto& store = context.commandBuffer;
    return Bytes(store.buffer.begin(), store.buffer.begin() + store.length);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// `count` bytes of a pattern that does not repeat within a packet.
inline Bytes Pattern(int count, int seed = 0) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>((i + seed) % 251));
    return bytes;
}

// Writes a message box to stderr in one line, so a death test can match what
// the dying program showed.
inline void EchoMessageToStderr(const MessageRequest& request) {
    const char* owner = request.owner == MessageOwner::None         ? "None"
                        : request.owner == MessageOwner::MainWindow ? "MainWindow"
                                                                    : "BootWindow";
    const char* icon = request.icon == MessageIcon::Error ? "Error" : "other";
    const char* buttons = request.buttons == MessageButtons::Ok ? "Ok" : "other";
    std::fprintf(stderr, "box owner=%s caption=%s icon=%s buttons=%s text=%s\n", owner,
                 request.caption.c_str(), icon, buttons, request.text.c_str());
}

}  // namespace dazeze::test
