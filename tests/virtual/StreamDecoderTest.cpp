// The data-channel decoder on its own: what it understands, that packet
// boundaries never change what it understands, and which broken streams it
// reports.

#include <gtest/gtest.h>

#include "VirtualTestSupport.h"
#include "virtual/StreamDecoder.h"

namespace dazeze::vprinter::test {
namespace {

// Keeps every command and error in the order the decoder reports them, so a test can inspect them
// after Feed or Finish.
class RecordingSink : public StreamSink {
public:
    void OnCommand(StreamCommand command) override { commands.push_back(std::move(command)); }
    void OnStreamError(StreamError error) override { errors.push_back(std::move(error)); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : commands) names.push_back(c.name);
        return names;
    }
    // Everything but text (text comes in one record per packet).
    std::vector<StreamCommand> NonText() const {
        std::vector<StreamCommand> out;
        for (const auto& c : commands) {
            if (c.name != "text") out.push_back(c);
        }
        return out;
    }
    // Joins all text records into one string. Text is split into one record per packet, so only
    // the joined text can be compared between differently split streams.
    std::string AllText() const {
        std::string text;
        for (const auto& c : commands) {
            if (c.name == "text") text.append(c.data.begin(), c.data.end());
        }
        return text;
    }

    std::vector<StreamCommand> commands;
    std::vector<StreamError> errors;
};

// A raster block of 2 lines of 6 bytes: a literal pair, then a run of 10
// zero bytes that carries over the end of the first line.
const Bytes kRasterBlock = {0x1B, 0x69, 0x00, 0x01, 0x02, 0x06, 0x00, 0x02, 0x00,  // ESC i BK rle 2bit w=6 n=2
                            0x01, 0xC0, 0x40,                                      // literal C0 40
                            0xF7, 0x00};                                           // 257-0xF7 = 10 zero bytes
// The header gives 2 lines of 6 bytes, which is 12 bytes. Literal header 0x01 takes the two bytes
// C0 40, and the run adds 10 zeros, for 2 + 10 = 12.
const Bytes kRasterDecoded = {0xC0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// What a pattern job sends, in short: set-up commands, a caption with its
// zero byte, a raster block, the media table in remote mode, a nozzle check
// and a page eject.
Bytes SampleJob() {
    return Concat({{0x1B, 0x40},                                  // ESC @
                   {0x1B, 0x28, 0x47, 0x01, 0x00, 0x01},          // ESC ( G
                   {0x1B, 0x28, 0x55, 0x05, 0x00, 0x04, 0x08, 0x04, 0xA0, 0x05},  // ESC ( U long form
                   {0x1B, 0x55, 0x01},                            // ESC U
                   {0x1B, 0x28, 0x76, 0x04, 0x00, 0x5A, 0x00, 0x00, 0x00},        // ESC ( v 4-byte form
                   {0x1B, 0x3C, 0x0D},                            // ESC < CR
                   {0x1B, 0x78, 0x30},                            // ESC x 0
                   Text("VSD2\t Variable Dot\r\n"), {0x00},
                   kRasterBlock,
                   MediaTableStream(),
                   {0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1"), Text("NC"), {0x02, 0x00, 0x00, 0x00},
                   {0x1B, 0x00, 0x00, 0x00},
                   {0x0D, 0x0A, 0x0C}});
}

// The CR after ESC < is not one of its parameters, so it comes out as text. The media table shows
// up as its own enter, SN and exit before the nozzle check's enter, NC and exit.
const std::vector<std::string> kSampleJobCommands = {
    "ESC @", "ESC ( G", "ESC ( U", "ESC U", "ESC ( v", "ESC <", "text", "ESC x", "text", "ESC i",
    "remote enter", "remote SN", "remote exit", "remote enter", "remote NC", "remote exit", "text", "FF"};

TEST(StreamDecoder, UnderstandsAJobSentInOnePacket) {
    RecordingSink sink;
    StreamDecoder decoder(sink);
    decoder.Feed(SampleJob(), 0);
    EXPECT_TRUE(decoder.Finish());
    // The message is only built when the expectation fails, and then errors holds at least one
    // entry.
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front().message;
    EXPECT_EQ(sink.Names(), kSampleJobCommands);
    const auto raster = std::find_if(sink.commands.begin(), sink.commands.end(),
                                     [](const auto& c) { return c.name == "ESC i"; });
    ASSERT_NE(raster, sink.commands.end());
    // The parameters are the seven bytes between ESC i and the first compressed record: colour,
    // compression, bits, width (2 bytes) and line count (2 bytes).
    EXPECT_EQ(raster->parameters, (Bytes{0x00, 0x01, 0x02, 0x06, 0x00, 0x02, 0x00}));
    EXPECT_EQ(raster->data, kRasterDecoded);
    // The joined text is the CR after ESC <, the caption, its zero byte and the CR LF before the
    // form feed.
    EXPECT_EQ(sink.AllText(), std::string("\rVSD2\t Variable Dot\r\n") + '\0' + "\r\n");
}

// However the stream is cut into packets, the printer understands the same.
class StreamDecoderSplit : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StreamDecoderSplit, PacketBoundariesDoNotMatter) {
    RecordingSink whole;
    StreamDecoder reference(whole);
    reference.Feed(SampleJob(), 0);
    reference.Finish();

    RecordingSink pieces;
    StreamDecoder decoder(pieces);
    const Bytes job = SampleJob();
    const std::size_t size = GetParam();
    // The last packet is cut short to what remains, and each packet gets the next index.
    for (std::size_t at = 0, packet = 0; at < job.size(); at += size, ++packet) {
        decoder.Feed(std::span(job).subspan(at, std::min(size, job.size() - at)), packet);
    }
    EXPECT_TRUE(decoder.Finish());
    EXPECT_TRUE(pieces.errors.empty()) << pieces.errors.front().message;
    // Commands other than text must match in name, parameters and data. Text is compared only as a
    // whole, since its records follow the packet cuts.
    const auto expected = whole.NonText();
    const auto actual = pieces.NonText();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].parameters, expected[i].parameters);
        EXPECT_EQ(actual[i].data, expected[i].data);
    }
    EXPECT_EQ(pieces.AllText(), whole.AllText());
}

// A size of 1 splits every command. Sizes 7 and 13 cut across commands and compressed records at
// uneven places, and 64 cuts the job into a few large packets.
INSTANTIATE_TEST_SUITE_P(PacketSizes, StreamDecoderSplit, ::testing::Values(1, 2, 3, 7, 13, 64));

TEST(StreamDecoder, CommandsCarryThePacketTheyEndedIn) {
    RecordingSink sink;
    StreamDecoder decoder(sink);
    // ESC @ ends in packet 4. ESC ( G starts in packet 4 but only ends in packet 5, so it carries
    // index 5.
    decoder.Feed(Bytes{0x1B, 0x40, 0x1B, 0x28}, 4);
    decoder.Feed(Bytes{0x47, 0x01, 0x00, 0x01}, 5);
    ASSERT_EQ(sink.commands.size(), 2u);
    EXPECT_EQ(sink.commands[0].packetIndex, 4u);
    EXPECT_EQ(sink.commands[1].name, "ESC ( G");
    EXPECT_EQ(sink.commands[1].packetIndex, 5u);
}

TEST(StreamDecoder, UncompressedRasterBlockTakesExactlyItsBytes) {
    RecordingSink sink;
    StreamDecoder decoder(sink);
    // Uncompressed colour 0x02 with width 3 and one line takes exactly 3 data bytes, so the ESC @
    // right after them is read as a command and not as raster data.
    decoder.Feed(Bytes{0x1B, 0x69, 0x02, 0x00, 0x02, 0x03, 0x00, 0x01, 0x00, 0xAA, 0xBB, 0xCC, 0x1B, 0x40}, 0);
    EXPECT_TRUE(decoder.Finish());
    ASSERT_EQ(sink.Names(), (std::vector<std::string>{"ESC i", "ESC @"}));
    EXPECT_EQ(sink.commands[0].data, (Bytes{0xAA, 0xBB, 0xCC}));
}

TEST(StreamDecoder, KeepsNoRasterBytesWhenToldNotTo) {
    RecordingSink sink;
    StreamDecoder decoder(sink);
    // Must be set before Feed. The ESC i command is still reported, only without its decoded
    // bytes.
    decoder.KeepRasterData(false);
    decoder.Feed(kRasterBlock, 0);
    ASSERT_EQ(sink.Names(), (std::vector<std::string>{"ESC i"}));
    EXPECT_TRUE(sink.commands[0].data.empty());
    EXPECT_TRUE(decoder.Finish());
}

// A broken stream: what is reported, and whether the decoder reads the
// commands after it again.
struct BrokenStream {
    const char* name;
    Bytes bytes;
    // Matched as a substring of the error's message.
    std::string message;  // part of the one error expected
    // When false, Finish is expected to return false and no ESC @ is fed.
    bool recovers;        // an ESC @ after it is understood
};
// Lets gtest show a case by its name instead of dumping its bytes.
void PrintTo(const BrokenStream& c, std::ostream* os) { *os << c.name; }

class StreamDecoderBroken : public ::testing::TestWithParam<BrokenStream> {};

TEST_P(StreamDecoderBroken, IsReportedOnce) {
    const BrokenStream& c = GetParam();
    RecordingSink sink;
    StreamDecoder decoder(sink);
    decoder.Feed(c.bytes, 3);
    // The recovery bytes go in packet 4, so an error index of 3 shows the fault is tied to the
    // packet that held it.
    if (c.recovers) decoder.Feed(Bytes{0x1B, 0x40}, 4);
    // Finish is false for faults that leave the decoder inside something at the end: a short
    // raster block, remote mode not left, or a half-read command.
    const bool clean = decoder.Finish();
    ASSERT_EQ(sink.errors.size(), 1u) << (sink.errors.empty() ? "no error" : sink.errors[1].message);
    EXPECT_NE(sink.errors[0].message.find(c.message), std::string::npos) << sink.errors[0].message;
    EXPECT_EQ(sink.errors[0].packetIndex, 3u);
    if (c.recovers) {
        ASSERT_FALSE(sink.commands.empty());
        EXPECT_EQ(sink.commands.back().name, "ESC @");
        EXPECT_TRUE(clean);
    } else {
        EXPECT_FALSE(clean);
    }
}

// Worked numbers: 0xF6 gives 257-0xF6 = 11 zeros of the 12 needed. 0xF4 gives 13, which is more
// than 12. Literal 0x02 takes 3 bytes where width 2 with one line allows 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamDecoderBroken,
    ::testing::Values(
        BrokenStream{"RasterShortOfItsSize", {0x1B, 0x69, 0x00, 0x01, 0x02, 0x06, 0x00, 0x02, 0x00, 0xF6, 0x00},
                     "raster block not complete: 11 of 12", false},
        BrokenStream{"RunLengthRecordOverruns", {0x1B, 0x69, 0x00, 0x01, 0x02, 0x06, 0x00, 0x02, 0x00, 0xF4, 0x00},
                     "runs past its end", true},
        BrokenStream{"LiteralRecordOverruns", {0x1B, 0x69, 0x00, 0x01, 0x02, 0x02, 0x00, 0x01, 0x00, 0x02, 1, 2, 3},
                     "runs past its end", true},
        BrokenStream{"UnknownColour", Concat({{0x1B, 0x69, 0x03, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF}}),
                     "unknown colour 0x03", true},
        BrokenStream{"UnknownCompression", {0x1B, 0x69, 0x00, 0x02, 0x02, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF},
                     "unknown compression 2", true},
        BrokenStream{"RemoteModeNotLeft", Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1")}),
                     "remote mode not left", false},
        BrokenStream{"UnknownEscCommand", {0x1B, 0x51, 0x01, 0x02}, "unknown command ESC 'Q'", true},
        BrokenStream{"WrongLengthForKnownCommand", {0x1B, 0x28, 0x76, 0x03, 0x00, 0x01, 0x02, 0x03},
                     "ESC ( v carries 3 data bytes; it takes 2 or 4", true},
        BrokenStream{"ByteOutsideAnyCommand", {0x41, 0x07, 0x42}, "byte 0x07 outside any command", true},
        BrokenStream{"UnknownRemoteMode", Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE2")}),
                     "does not name remote mode", true},
        BrokenStream{"MediaTableChecksumWrong", MediaTableStream(1), "media table checksum", true},
        BrokenStream{"UnknownRemoteCommand",
                     Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1"), Text("ZZ"), {0x01, 0x00, 0x00},
                             {0x1B, 0x00, 0x00, 0x00}}),
                     "unknown remote command ZZ", true},
        BrokenStream{"RemoteCommandWithWrongLength",
                     Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1"), Text("NC"), {0x01, 0x00, 0x00},
                             {0x1B, 0x00, 0x00, 0x00}}),
                     "remote NC carries 1 parameter bytes; it takes 2", true},
        BrokenStream{"StreamEndsInsideACommand", {0x1B, 0x28, 0x76, 0x02}, "ends inside a command", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Finish reports remote mode not left and then resets the decoder, so the ESC @ fed afterwards
// decodes cleanly and only the one error remains.
TEST(StreamDecoder, StartsAfreshAfterFinish) {
    RecordingSink sink;
    StreamDecoder decoder(sink);
    decoder.Feed(Concat({{0x1B, 0x28, 0x52, 0x08, 0x00, 0x00}, Text("REMOTE1")}), 0);
    EXPECT_TRUE(decoder.InRemoteMode());
    EXPECT_FALSE(decoder.Finish());
    EXPECT_FALSE(decoder.InRemoteMode());
    decoder.Feed(Bytes{0x1B, 0x40}, 1);
    EXPECT_TRUE(decoder.Finish());
    EXPECT_EQ(sink.commands.back().name, "ESC @");
    EXPECT_EQ(sink.errors.size(), 1u);
}

}  // namespace
}  // namespace dazeze::vprinter::test
