#pragma once
// Reads the printer's command stream as it arrives in packets of any size:
// escape sequences, text, run-length raster blocks and remote-mode commands
// may all be cut anywhere between two packets. Hands every complete command to
// a sink and reports what breaks the structure of the stream.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

class StreamSink {
public:
    virtual ~StreamSink() = default;
    virtual void OnCommand(StreamCommand command) = 0;
    virtual void OnStreamError(StreamError error) = 0;
};

class StreamDecoder {
public:
    explicit StreamDecoder(StreamSink& sink) : sink_(sink) {}

    void Feed(std::span<const std::uint8_t> bytes, std::size_t packetIndex);
    // The stream ends here: a raster block, remote mode or a command still
    // open is reported, and the decoder starts afresh. True when none was.
    bool Finish();
    // Forgets a half-read stream without a word (the printer lost power).
    void Reset();

    bool InRemoteMode() const { return remote_; }
    bool InRasterBlock() const { return raster_.has_value(); }
    // Whether decoded raster bytes go into the ESC i commands.
    void KeepRasterData(bool keep) { keepRaster_ = keep; }

private:
    // A step looks at the unread bytes and returns how many it used up;
    // 0 means it needs more bytes before it can decide.
    using Step = std::size_t (StreamDecoder::*)(std::span<const std::uint8_t>);
    struct EscRule {
        std::uint8_t letter;
        const char* name;
        std::size_t length;  // whole command including ESC and letter; 0 = the step decides
        Step step;
    };
    struct ParenRule {
        std::uint8_t letter;
        std::uint16_t lengths[2];  // accepted data lengths
    };
    // Checks a remote command's parameters further; reports and returns false when wrong.
    using Check = bool (StreamDecoder::*)(std::span<const std::uint8_t>);
    struct RemoteRule {
        char name[3];
        std::size_t length;  // accepted parameter length
        Check check;         // or nullptr
    };
    static const EscRule kEscRules[];
    static const ParenRule kParenRules[];
    static const RemoteRule kRemoteRules[];

    struct RasterBlock {
        std::vector<std::uint8_t> header;  // c k b wL wH nL nH
        std::size_t expected = 0;
        std::size_t received = 0;
        bool compressed = true;
        std::vector<std::uint8_t> data;
    };

    std::size_t Next(std::span<const std::uint8_t> in);
    std::size_t NormalStep(std::span<const std::uint8_t> in);
    std::size_t EscapeStep(std::span<const std::uint8_t> in);
    std::size_t ParenStep(std::span<const std::uint8_t> in);
    std::size_t RasterHeaderStep(std::span<const std::uint8_t> in);
    std::size_t RasterDataStep(std::span<const std::uint8_t> in);
    std::size_t RemoteStep(std::span<const std::uint8_t> in);
    std::size_t SkipStep(std::span<const std::uint8_t> in);
    bool MediaTableCheck(std::span<const std::uint8_t> parameters);

    void Emit(std::string name, std::span<const std::uint8_t> parameters, std::vector<std::uint8_t> data = {});
    void Error(std::string message);
    // After a fault whose extent is unknown: drop bytes up to the next ESC.
    void Resynchronise() { skipping_ = true; }
    void FlushText();
    void FinishRasterBlock();

    StreamSink& sink_;
    std::vector<std::uint8_t> pending_;
    std::size_t packetIndex_ = 0;
    bool remote_ = false;
    bool skipping_ = false;
    bool keepRaster_ = true;
    std::optional<RasterBlock> raster_;
    std::vector<std::uint8_t> text_;
};

}  // namespace dazeze::vprinter
