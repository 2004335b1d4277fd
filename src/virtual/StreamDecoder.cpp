/*
 * Decodes the printer's command stream a packet at a time. Feed appends each packet to pending_
 * and calls Next until a step needs more bytes; the unused tail waits in pending_ for the next
 * packet. Next picks the step from the decoder's mode (skipping after a fault, inside a raster
 * block, in remote mode, or normal), and the escape steps consult fixed rule tables for command
 * lengths and checks. Complete commands and structural errors go to the sink tagged with the
 * current packet index, and runs of text gather in text_ until the next command or the end of each
 * Feed.
 */
#include "virtual/StreamDecoder.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace dazeze::vprinter {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kFormFeed = 0x0C;

// Captions are printable ASCII with tabs and line ends, sent with their zero byte.
bool IsTextByte(std::uint8_t b) {
    // Zero counts as text so a caption's terminator stays with it.
    return (b >= 0x20 && b <= 0x7E) || b == 0x09 || b == 0x0A || b == 0x0D || b == 0x00;
}

// Hex(0x1B) gives "0x1B" and Hex(0x2A, 4) gives "0x002A".
std::string Hex(unsigned value, int digits = 2) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string ByteName(std::uint8_t b) {
    // Printable bytes other than space show as a quoted character, 0x41 as 'A'; all others as hex.
    if (b > 0x20 && b < 0x7F) return std::string("'") + static_cast<char>(b) + "'";
    return Hex(b);
}

// Little-endian: bytes 0x10 0x02 give 0x0210, 528. The caller must already have checked that both
// bytes are present.
std::uint16_t Word(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

// Colour numbers a raster block may carry: BK, M, C, Y, LM, LC.
constexpr std::uint8_t kRasterColours[] = {0x00, 0x01, 0x02, 0x04, 0x11, 0x12};

// ESC ( R must carry exactly these 8 bytes, since ranges::equal compares the lengths as well.
constexpr std::uint8_t kRemoteModeName[] = {0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'};

}  // namespace

// A rule with a step hands the whole command to that step; otherwise length counts ESC and the
// letter, so ESC U is 3 bytes with one parameter byte and ESC @ has none.
const StreamDecoder::EscRule StreamDecoder::kEscRules[] = {
    {'@', "ESC @", 2, nullptr},
    {'U', "ESC U", 3, nullptr},
    {'<', "ESC <", 2, nullptr},
    {'x', "ESC x", 3, nullptr},
    {'$', "ESC $", 4, nullptr},
    {'\\', "ESC \\", 4, nullptr},
    {'(', nullptr, 0, &StreamDecoder::ParenStep},
    {'i', nullptr, 0, &StreamDecoder::RasterHeaderStep},
};

// ESC ( commands whose data length the printer knows; other letters pass with any length.
const StreamDecoder::ParenRule StreamDecoder::kParenRules[] = {
    {'G', {1, 1}}, {'U', {1, 5}}, {'e', {2, 2}}, {'K', {2, 2}}, {'v', {2, 4}},
    {'$', {4, 4}}, {'D', {4, 4}}, {'S', {8, 8}}, {'c', {4, 8}}, {'C', {2, 4}},
};

// A parameter length must match exactly; SN's 80 bytes are then checked by MediaTableCheck, and LD
// takes none.
const StreamDecoder::RemoteRule StreamDecoder::kRemoteRules[] = {
    {"SN", 80, &StreamDecoder::MediaTableCheck},
    {"NC", 2, nullptr},
    {"VI", 2, nullptr},
    {"LD", 0, nullptr},
    {"JE", 1, nullptr},
};

// Every command and error from this call carries packetIndex, including one that began in an
// earlier packet and completes here.
void StreamDecoder::Feed(std::span<const std::uint8_t> bytes, std::size_t packetIndex) {
    packetIndex_ = packetIndex;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::size_t pos = 0;
    while (pos < pending_.size()) {
        const std::size_t used = Next(std::span(pending_).subspan(pos));
        // A zero means the step needs more bytes, so the rest stays in pending_.
        if (used == 0) break;
        pos += used;
    }
    // Only the consumed prefix goes; a packet ending in a lone ESC leaves that byte to be joined
    // with the next packet.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Text is flushed at the end of every packet, so a caption spread over two packets becomes two
    // text commands.
    FlushText();
}

bool StreamDecoder::Finish() {
    FlushText();
    bool clean = true;
    // An open raster block is reported in place of leftover bytes, since any bytes of a partial
    // run-length record belong to that block.
    if (raster_) {
        Error("raster block not complete: " + std::to_string(raster_->received) + " of " +
              std::to_string(raster_->expected) + " bytes arrived");
        clean = false;
    } else if (!pending_.empty()) {
        Error("the stream ends inside a command (" + std::to_string(pending_.size()) +
              " bytes from " + ByteName(pending_.front()) + ")");
        clean = false;
    }
    if (remote_) {
        Error("remote mode not left");
        clean = false;
    }
    // Reset runs whatever the outcome, so the next stream starts in normal mode.
    Reset();
    return clean;
}

void StreamDecoder::Reset() {
    pending_.clear();
    text_.clear();
    remote_ = false;
    skipping_ = false;
    raster_.reset();
}

std::size_t StreamDecoder::Next(std::span<const std::uint8_t> in) {
    // Skipping takes precedence over every other mode, and raster data is read before remote
    // commands are looked for.
    if (skipping_) return SkipStep(in);
    if (raster_) return RasterDataStep(in);
    if (remote_) return RemoteStep(in);
    return NormalStep(in);
}

std::size_t StreamDecoder::SkipStep(std::span<const std::uint8_t> in) {
    // With no ESC present the whole span is dropped; an ESC at the front ends skipping and is
    // decoded at once.
    const auto esc = std::find(in.begin(), in.end(), kEsc);
    if (esc == in.begin()) {
        skipping_ = false;
        return Next(in);
    }
    return static_cast<std::size_t>(esc - in.begin());
}

std::size_t StreamDecoder::NormalStep(std::span<const std::uint8_t> in) {
    const std::uint8_t b = in[0];
    if (b == kEsc) {
        FlushText();
        return EscapeStep(in);
    }
    if (b == kFormFeed) {
        FlushText();
        Emit("FF", {});
        return 1;
    }
    if (IsTextByte(b)) {
        // Takes the longest run of text bytes present, appending to text_ until a non-text byte or
        // the end of the packet flushes it.
        const auto end = std::find_if_not(in.begin(), in.end(), IsTextByte);
        text_.insert(text_.end(), in.begin(), end);
        return static_cast<std::size_t>(end - in.begin());
    }
    FlushText();
    // A stray byte such as 0x80 is reported once, then everything up to the next ESC is skipped.
    Error("byte " + Hex(b) + " outside any command");
    Resynchronise();
    return 1;
}

std::size_t StreamDecoder::EscapeStep(std::span<const std::uint8_t> in) {
    // Waits for the letter byte.
    if (in.size() < 2) return 0;
    const auto rule = std::find_if(std::begin(kEscRules), std::end(kEscRules),
                                   [&](const EscRule& r) { return r.letter == in[1]; });
    if (rule == std::end(kEscRules)) {
        Error("unknown command ESC " + ByteName(in[1]));
        Resynchronise();
        // ESC and the unknown letter are consumed; the rest is skipped up to the next ESC, since
        // the command's length is unknown.
        return 2;
    }
    // Calls the rule's step through its member pointer, with the span starting at the ESC.
    if (rule->step) return (this->*rule->step)(in);
    if (in.size() < rule->length) return 0;
    Emit(rule->name, in.subspan(2, rule->length - 2));
    return rule->length;
}

std::size_t StreamDecoder::ParenStep(std::span<const std::uint8_t> in) {
    // ESC, '(', the letter and the two length bytes must all be present before anything is
    // decided.
    if (in.size() < 5) return 0;
    const std::uint8_t letter = in[2];
    if (letter <= 0x20 || letter >= 0x7F) {
        Error("ESC ( followed by " + ByteName(letter) + ", not a command letter");
        Resynchronise();
        // Consumes ESC ( and the bad byte; the length bytes that follow fall to resynchronisation.
        return 3;
    }
    const std::size_t length = Word(in, 3);
    // ESC ( G 01 00 01 has length 1 and is 6 bytes in all; it is emitted as "ESC ( G" with data
    // {01}.
    if (in.size() < 5 + length) return 0;
    const auto data = in.subspan(5, length);
    const std::string name = std::string("ESC ( ") + static_cast<char>(letter);
    // ESC ( R is handled before the length table: only the exact remote-mode name enters remote
    // mode, and any other content is reported and skipped whole, staying in normal mode.
    if (letter == 'R') {
        if (std::ranges::equal(data, kRemoteModeName)) {
            remote_ = true;
            Emit("remote enter", data);
        } else {
            Error("ESC ( R does not name remote mode \"REMOTE1\"");
        }
        return 5 + length;
    }
    const auto rule = std::find_if(std::begin(kParenRules), std::end(kParenRules),
                                   [&](const ParenRule& r) { return r.letter == letter; });
    // Letters missing from kParenRules pass with any length. A wrong length is reported and the
    // command dropped without resynchronising, since the length field gives its extent.
    if (rule != std::end(kParenRules) && length != rule->lengths[0] && length != rule->lengths[1]) {
        std::string expected = std::to_string(rule->lengths[0]);
        if (rule->lengths[1] != rule->lengths[0]) expected += " or " + std::to_string(rule->lengths[1]);
        Error(name + " carries " + std::to_string(length) + " data bytes; it takes " + expected);
        return 5 + length;
    }
    Emit(name, data);
    return 5 + length;
}

std::size_t StreamDecoder::RasterHeaderStep(std::span<const std::uint8_t> in) {
    // ESC i c k b wL wH nL nH: nine bytes, width and line count little-endian.
    if (in.size() < 9) return 0;
    const std::uint8_t colour = in[2];
    const std::uint8_t compression = in[3];
    const std::size_t width = Word(in, 5);
    const std::size_t lines = Word(in, 7);
    // An unknown colour is only reported; the block is still read so the stream stays in step.
    if (std::ranges::find(kRasterColours, colour) == std::end(kRasterColours)) {
        Error("ESC i with unknown colour " + Hex(colour));
    }
    // With an unknown compression the data length cannot be found, so the decoder skips to the
    // next ESC.
    if (compression > 1) {
        Error("ESC i with unknown compression " + std::to_string(compression));
        Resynchronise();
        return 9;
    }
    RasterBlock block;
    block.header.assign(in.begin() + 2, in.begin() + 9);
    // expected counts decoded bytes: width 180 and 2 lines expect 360, whatever size the
    // compressed data has.
    block.expected = width * lines;
    block.compressed = compression == 1;
    raster_ = std::move(block);
    // A zero-byte block is emitted at once and has no data phase.
    if (raster_->expected == 0) FinishRasterBlock();
    return 9;
}

std::size_t StreamDecoder::RasterDataStep(std::span<const std::uint8_t> in) {
    RasterBlock& block = *raster_;
    const std::size_t missing = block.expected - block.received;
    if (!block.compressed) {
        // Uncompressed data may arrive in pieces; each call takes what is there, up to the bytes
        // still missing.
        const std::size_t take = std::min(missing, in.size());
        if (keepRaster_) block.data.insert(block.data.end(), in.begin(), in.begin() + static_cast<std::ptrdiff_t>(take));
        block.received += take;
        if (block.received == block.expected) FinishRasterBlock();
        return take;
    }
    // Count byte c below 128: c + 1 literal bytes follow; otherwise the next
    // byte stands for 257 - c equal bytes.
    const std::uint8_t c = in[0];
    const bool literal = c < 128;
    // c = 0x03 gives 4 literal bytes in a 5-byte record; c = 0xFE gives 3 copies of the next byte
    // in a 2-byte record; c = 0x80 gives 129 copies.
    const std::size_t count = literal ? c + 1u : 257u - c;
    const std::size_t used = literal ? count + 1 : 2;
    // A record is taken only whole, so one cut between packets waits in pending_.
    if (in.size() < used) return 0;
    // The block is then dropped without an ESC i command, and decoding resumes at the next ESC.
    if (count > missing) {
        Error("raster block of " + std::to_string(block.expected) + " bytes: a run-length record of " +
              std::to_string(count) + " bytes runs past its end (" + std::to_string(missing) + " missing)");
        raster_.reset();
        Resynchronise();
        return used;
    }
    if (keepRaster_) {
        if (literal) block.data.insert(block.data.end(), in.begin() + 1, in.begin() + static_cast<std::ptrdiff_t>(used));
        else block.data.insert(block.data.end(), count, in[1]);
    }
    // received counts decoded bytes even when they are not kept, so the end of the block is found
    // either way.
    block.received += count;
    if (block.received == block.expected) FinishRasterBlock();
    return used;
}

std::size_t StreamDecoder::RemoteStep(std::span<const std::uint8_t> in) {
    if (in[0] == kEsc) {
        // ESC 00 00 00 is the only ESC sequence accepted in remote mode.
        if (in.size() < 4) return 0;
        if (in[1] == 0 && in[2] == 0 && in[3] == 0) {
            remote_ = false;
            Emit("remote exit", {});
            return 4;
        }
        Error("ESC inside remote mode that is not the exit sequence");
        Resynchronise();
        // Only the ESC is consumed and remote mode stays on; the skip stops at the next ESC, which
        // may be the exit sequence.
        return 1;
    }
    // A remote command is two capital letters, a little-endian parameter length and the
    // parameters: "JE" 01 00 00 is five bytes.
    if (in.size() < 4) return 0;
    auto isLetter = [](std::uint8_t b) { return b >= 'A' && b <= 'Z'; };
    if (!isLetter(in[0]) || !isLetter(in[1])) {
        Error("byte " + Hex(in[0]) + " in remote mode where a command name belongs");
        Resynchronise();
        return 1;
    }
    const std::string name{static_cast<char>(in[0]), static_cast<char>(in[1])};
    const std::size_t length = Word(in, 2);
    if (in.size() < 4 + length) return 0;
    const auto parameters = in.subspan(4, length);
    const auto rule = std::find_if(std::begin(kRemoteRules), std::end(kRemoteRules),
                                   [&](const RemoteRule& r) { return name == r.name; });
    // Unknown names, wrong lengths and failed checks are reported and the command skipped by its
    // length without resynchronising, so remote mode carries on.
    if (rule == std::end(kRemoteRules)) {
        Error("unknown remote command " + name);
    } else if (length != rule->length) {
        Error("remote " + name + " carries " + std::to_string(length) + " parameter bytes; it takes " +
              std::to_string(rule->length));
    } else if (!rule->check || (this->*rule->check)(parameters)) {
        Emit("remote " + name, parameters);
    }
    return 4 + length;
}

// Runs only after the length check, so all 80 parameter bytes are present.
bool StreamDecoder::MediaTableCheck(std::span<const std::uint8_t> parameters) {
    if (parameters[0] != 0x00 || parameters[1] != 0x0C) {
        Error("remote SN does not carry a media table (00 0C)");
        return false;
    }
    // Bytes 2 to 77 are summed modulo 65536 and compared with the little-endian word in bytes 78
    // and 79: 76 bytes of 0x01 sum to 76, so the sent word must be 4C 00.
    const auto table = parameters.subspan(2, 76);
    const unsigned sum = std::accumulate(table.begin(), table.end(), 0u) & 0xFFFF;
    const unsigned sent = Word(parameters, 78);
    if (sum != sent) {
        Error("media table checksum " + Hex(sent, 4) + " does not match its bytes (" + Hex(sum, 4) + ")");
        return false;
    }
    return true;
}

void StreamDecoder::Emit(std::string name, std::span<const std::uint8_t> parameters, std::vector<std::uint8_t> data) {
    // Parameters are copied into the command, so it does not refer to pending_, which Feed trims
    // afterwards.
    sink_.OnCommand({packetIndex_, std::move(name), {parameters.begin(), parameters.end()}, std::move(data)});
}

void StreamDecoder::Error(std::string message) { sink_.OnStreamError({packetIndex_, std::move(message)}); }

void StreamDecoder::FlushText() {
    if (text_.empty()) return;
    // The vector is cleared after the move, since a moved-from vector's contents are unspecified.
    Emit("text", {}, std::move(text_));
    text_.clear();
}

void StreamDecoder::FinishRasterBlock() {
    // raster_ is cleared before the command goes out, so the decoder is out of the block while the
    // sink handles it; the seven header bytes become the command's parameters.
    RasterBlock block = std::move(*raster_);
    raster_.reset();
    Emit("ESC i", block.header, std::move(block.data));
}

}  // namespace dazeze::vprinter
