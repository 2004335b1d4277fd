/*
 * Composes print jobs as chains of builder steps. Each named step forwards its encoder to Call, so
 * the first result that is not success stays in result_ and every later step is skipped. A raster
 * block works in four stages. OpenBlock sends the resolution and the header and marks the block
 * open, so any Call made inside it hits RefuseInsideBlock. The RasterBlock methods count each run
 * against width × lines and pass it to Record, which sends it with RepeatSendLong. CloseBlock
 * clears the open flag and requires that no bytes remain.
 */
#include "print/JobBuilder.h"

#include <array>

#include "link/AdjustContext.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"
#include "print/DazezeRaster.h"

namespace dazeze {

namespace {

// The one message for every raster block check, whether it is raised by RasterBlock or by the
// builder's open/close checks.
constexpr std::string_view kBlockError = "RasterBlock() error";

}  // namespace

// ---- raster block

RasterBlock::RasterBlock(JobBuilder& job, std::uint16_t width, std::uint16_t lines)
    : job_(job), width_(width), total_(static_cast<long>(width) * lines) {}

// A block keeps no result of its own and follows the builder's, so one failed record silences
// every later run, line and literal.
bool RasterBlock::Ok() const { return job_.Ok(); }

RasterBlock& RasterBlock::Run(int count, std::uint8_t value) {
    if (!Ok()) return *this;
    // The header promised width x lines bytes; a record past them would make
    // the printer read the next command as raster data.
    if (count < 0 || count > Remaining()) InternalError(job_.Context(), kBlockError);
    // The run is counted before it is sent, so Remaining() already reflects it when Record
    // executes.
    written_ += count;
    job_.Record(count, value);
    return *this;
}

RasterBlock& RasterBlock::Runs(std::span<const RasterRun> runs) {
    // Each run is checked on its own, so a run that crosses the end is refused only at that run,
    // after the earlier runs have gone out.
    for (const RasterRun& run : runs) Run(run.count, run.value);
    return *this;
}

RasterBlock& RasterBlock::Line(std::span<const RasterRun> runs) {
    if (!Ok()) return *this;
    long length = 0;
    // For example, {Zeros(10), Literal(0x55), Zeros(9)} sums to 20 and is accepted only when the
    // width is 20.
    for (const RasterRun& run : runs) length += run.count;
    if (length != width_) InternalError(job_.Context(), kBlockError);
    return Runs(runs);
}

RasterBlock& RasterBlock::Lines(int count, std::span<const RasterRun> line) {
    // The loop stops repeating the line as soon as the builder has failed.
    for (int i = 0; i < count && Ok(); ++i) Line(line);
    return *this;
}

RasterBlock& RasterBlock::Literals(std::span<const std::uint8_t> bytes) {
    // Each byte is its own count-1 record, so 3 bytes make 3 records and use up 3 bytes of the
    // block.
    for (const std::uint8_t byte : bytes) Run(1, byte);
    return *this;
}

// The product is taken in int; for example, 4 blank lines at width 180 become one run of 720 zero
// bytes.
RasterBlock& RasterBlock::BlankLines(int count) { return Run(count * width_, 0x00); }

// ---- builder: raster blocks

RasterBlock JobBuilder::OpenBlock(std::uint8_t colour, std::uint16_t width, std::uint16_t lines) {
    constexpr std::uint8_t kRunLength = 1;
    constexpr std::uint8_t kTwoBitsPerDot = 2;
    // Both sends go through Call, which runs before blockOpen_ is set, so the refusal does not
    // block the header itself.
    Call(StandardResolutionSend).Call(RasterHeaderSend, colour, kRunLength, kTwoBitsPerDot, width, lines);
    // The block counts as open only if the header went out; Raster then runs the body only in that
    // case.
    blockOpen_ = Ok();
    return RasterBlock(*this, width, lines);
}

void JobBuilder::CloseBlock(const RasterBlock& block) {
    // The flag is cleared before the length check, so steps taken after the block are allowed
    // again.
    blockOpen_ = false;
    // A block left short would make the printer take the commands after it
    // for the missing raster data.
    if (Ok() && block.Remaining() != 0) InternalError(context_, kBlockError);
}

void JobBuilder::RefuseInsideBlock() {
    if (blockOpen_) InternalError(context_, kBlockError);
}

void JobBuilder::Record(int count, std::uint8_t value) {
    // Record goes straight to the link instead of through Call, which is the only way raster data
    // can be sent while blockOpen_ is set.
    if (Ok()) result_ = RepeatSendLong(context_, count, value);
}

// ---- builder: steps

JobBuilder& JobBuilder::Reset() { return Call(ResetSend); }
JobBuilder& JobBuilder::ResetDraft() { return Call(ResetDraftSend); }
JobBuilder& JobBuilder::GraphicsMode() { return Call(GraphicsModeSend); }
JobBuilder& JobBuilder::Unit(std::uint8_t unit) { return Call(UnitSend, unit); }
JobBuilder& JobBuilder::Unit360() { return Call(Unit360Send); }
JobBuilder& JobBuilder::Unit2880() { return Call(Unit2880Send); }

JobBuilder& JobBuilder::ExtUnit(std::uint8_t page, std::uint8_t vertical, std::uint8_t horizontal,
                                std::uint16_t base) {
    return Call(ExtUnitSend, page, vertical, horizontal, base);
}

JobBuilder& JobBuilder::UniDirection(std::uint8_t direction) { return Call(UniDirectionSend, direction); }
// The dot mode is narrowed to one byte for the encoder.
JobBuilder& JobBuilder::DotSize(int dotMode) { return Call(DotSizeSend, static_cast<std::uint8_t>(dotMode)); }
JobBuilder& JobBuilder::ColorMode(int colorMode) { return Call(ColorModeSend, colorMode); }
JobBuilder& JobBuilder::VerticalCR(std::uint16_t amount) { return Call(VerticalCRSend, amount); }
JobBuilder& JobBuilder::VerticalLong(std::uint16_t amount) { return Call(VerticalLongSend, amount); }
JobBuilder& JobBuilder::Horizontal(std::uint8_t position) { return Call(HorizontalSend, position); }
JobBuilder& JobBuilder::AbsoluteHorizontal(std::uint16_t position) { return Call(AbsoluteHorizontalSend, position); }
JobBuilder& JobBuilder::RelativeHorizontal(std::uint16_t amount) { return Call(RelativeHorizontalSend, amount); }
JobBuilder& JobBuilder::PaperSize(const std::array<std::uint8_t, 8>& size) { return Call(PaperSizeSend, size); }

JobBuilder& JobBuilder::PageFormat(std::uint16_t top, std::uint16_t bottom) {
    return Call(PageFormatSend, top, bottom);
}

JobBuilder& JobBuilder::PageLength(std::uint16_t length) { return Call(PageLengthSend, length); }

JobBuilder& JobBuilder::RasterMode(std::uint8_t unit, std::uint8_t direction, std::uint8_t dotSize, int colorMode) {
    return Call(RasterModeSend, unit, direction, dotSize, colorMode);
}

JobBuilder& JobBuilder::PaperFeed(std::uint16_t amount) { return Call(PaperFeedSend, amount); }
JobBuilder& JobBuilder::LineFeed(int count) { return Call(LineFeedSend, count); }
JobBuilder& JobBuilder::FormFeed() { return Call(FormFeedSend); }
JobBuilder& JobBuilder::Flush() { return Call(BufferFlush); }
JobBuilder& JobBuilder::ResetFlush() { return Call(dazeze::ResetFlush); }

JobBuilder& JobBuilder::Text(std::string_view caption) { return Call(TextSend, caption); }

JobBuilder& JobBuilder::Bytes(std::span<const std::uint8_t> bytes) {
    // The lambda copies the span's pointer and size; Call invokes it at once, while the bytes are
    // still alive.
    return Call([bytes](AdjustContext& context) { return DataSend(context, bytes); });
}

JobBuilder& JobBuilder::Bytes(std::span<const char> bytes) {
    // The same memory is viewed as unsigned bytes, with the size unchanged.
    return Bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

JobBuilder& JobBuilder::ValueField(int value) {
    // All four characters of the field are sent through the char overload, with no terminator.
    const std::array<char, 4> field = DecimalField4(value);
    return Bytes(field);
}

JobBuilder& JobBuilder::ReadByte(std::uint8_t address, std::uint8_t& value) {
    return Call(EepromByteRead, address, value);
}

JobBuilder& JobBuilder::ReadSigned(std::uint8_t address, int& value) { return Call(EepromSignedRead, address, value); }

JobBuilder& JobBuilder::WaitUntilReady() {
    // These constants name the two flags that StatusWait takes.
    constexpr bool kShowProgress = false;
    constexpr bool kRetryPaperOut = true;
    return Call(StatusWait, kShowProgress, kRetryPaperOut);
}

}  // namespace dazeze
