#pragma once
// The one way a print job is composed: a chain of steps on the command
// buffer, each a command encoder, a caption, raw bytes, an EEPROM read, a
// status wait or any call of the form f(context, args...), and raster blocks
// that cannot come out longer or shorter than their header says.
//
// How jobs are named. A function that composes everything one print sends is
// a job and carries the name of what it prints: the check prints and the
// Bi-D and PW sensor prints end in `Job` (HeadCheckJob, A4PatternJob,
// A4PhotoJob, G0SCheckJob, CdrPrintJob, BidPatternJob, PwSensorPatternJob),
// the head angular, first dot and top margin prints in `Pattern`
// (HeadAngularPattern, FirstDotPattern, TopMarginPattern). A piece of a page
// that other jobs put together is a `Pattern` as well (BarLinePattern,
// HeadAngularCheckPattern, ...). Where a print button sends more than its job
// (a media table and a flush before it, a form feed after it) that whole send
// is one function named after the button, `<Panel>PrintButtonJob`; a button
// that sends nothing but its job runs the job itself, so no two public names
// ever stand for the same bytes. Every job returns the first link result
// other than success, unchanged.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;
class JobBuilder;

// One run-length piece of raster data: `count` bytes of `value`. A count of 1
// is a literal record; a count of 0 codes nothing.
struct RasterRun {
    int count;
    std::uint8_t value;
};
constexpr RasterRun Literal(std::uint8_t value) { return {1, value}; }
constexpr RasterRun Zeros(int count) { return {count, 0x00}; }

// The data of one raster block while it is being sent (see JobBuilder::Raster).
// It counts every byte it codes: a record that would run past the end of the
// block is an internal error before anything of it goes out, so the printer
// never reads past the block into the next command. Like the builder, it
// does nothing once a step has failed.
class RasterBlock {
public:
    RasterBlock(const RasterBlock&) = delete;
    RasterBlock& operator=(const RasterBlock&) = delete;

    std::uint16_t Width() const { return width_; }
    // Bytes the header still expects.
    long Remaining() const { return total_ - written_; }
    bool Ok() const;

    // A run of any length (records of at most 120), or nothing for count 0.
    RasterBlock& Run(int count, std::uint8_t value);
    RasterBlock& Runs(std::span<const RasterRun> runs);
    RasterBlock& Runs(std::initializer_list<RasterRun> runs) { return Runs(std::span(runs.begin(), runs.size())); }
    // Runs that must make up exactly one raster line.
    RasterBlock& Line(std::span<const RasterRun> runs);
    RasterBlock& Line(std::initializer_list<RasterRun> runs) { return Line(std::span(runs.begin(), runs.size())); }
    // `count` raster lines, each made of `line`.
    RasterBlock& Lines(int count, std::span<const RasterRun> line);
    RasterBlock& Lines(int count, std::initializer_list<RasterRun> line) {
        return Lines(count, std::span(line.begin(), line.size()));
    }
    // Every byte as a literal record.
    RasterBlock& Literals(std::span<const std::uint8_t> bytes);
    // `count` whole blank lines as one run.
    RasterBlock& BlankLines(int count);

private:
    friend class JobBuilder;
    RasterBlock(JobBuilder& job, std::uint16_t width, std::uint16_t lines);

    JobBuilder& job_;
    std::uint16_t width_;
    long total_;
    long written_ = 0;
};

// Composes a job step by step. The first step whose result is not success
// turns every later step into nothing, and Result() returns that result
// unchanged.
class JobBuilder {
public:
    explicit JobBuilder(AdjustContext& context) : context_(context) {}
    JobBuilder(const JobBuilder&) = delete;
    JobBuilder& operator=(const JobBuilder&) = delete;

    bool Ok() const { return result_ == result::kSuccess; }
    ResultCode Result() const { return result_; }
    AdjustContext& Context() { return context_; }

    // Any operation of the form f(context, args...). Output arguments are
    // passed on as the references they are.
    template <typename Operation, typename... Arguments>
    JobBuilder& Call(Operation&& operation, Arguments&&... arguments) {
        RefuseInsideBlock();
        if (Ok()) result_ = std::forward<Operation>(operation)(context_, std::forward<Arguments>(arguments)...);
        return *this;
    }

    // ---- command encoders (DazezeRaster.h)
    JobBuilder& Reset();
    JobBuilder& ResetDraft();
    JobBuilder& GraphicsMode();
    JobBuilder& Unit(std::uint8_t unit);
    JobBuilder& Unit360();
    JobBuilder& Unit2880();
    JobBuilder& ExtUnit(std::uint8_t page, std::uint8_t vertical, std::uint8_t horizontal, std::uint16_t base);
    JobBuilder& UniDirection(std::uint8_t direction);
    JobBuilder& DotSize(int dotMode);
    JobBuilder& ColorMode(int colorMode);
    JobBuilder& VerticalCR(std::uint16_t amount);
    JobBuilder& VerticalLong(std::uint16_t amount);
    JobBuilder& Horizontal(std::uint8_t position);
    JobBuilder& AbsoluteHorizontal(std::uint16_t position);
    JobBuilder& RelativeHorizontal(std::uint16_t amount);
    JobBuilder& PaperSize(const std::array<std::uint8_t, 8>& size);
    JobBuilder& PageFormat(std::uint16_t top, std::uint16_t bottom);
    JobBuilder& PageLength(std::uint16_t length);
    JobBuilder& RasterMode(std::uint8_t unit, std::uint8_t direction, std::uint8_t dotSize, int colorMode);
    JobBuilder& PaperFeed(std::uint16_t amount);
    JobBuilder& LineFeed(int count);
    JobBuilder& FormFeed();
    JobBuilder& Flush();
    // A reset that goes out at once.
    JobBuilder& ResetFlush();

    // ---- text and bytes
    // A caption: its bytes and its terminating zero byte.
    JobBuilder& Text(std::string_view caption);
    // Bytes as they are, no terminator.
    JobBuilder& Bytes(std::span<const std::uint8_t> bytes);
    JobBuilder& Bytes(std::span<const char> bytes);
    // A number printed under a mark: its decimal text in a zero-filled 4-byte
    // field, all four bytes sent; a value too wide shows as "****".
    JobBuilder& ValueField(int value);

    // ---- printer state
    JobBuilder& ReadByte(std::uint8_t address, std::uint8_t& value);
    // The stored byte taken as signed.
    JobBuilder& ReadSigned(std::uint8_t address, int& value);
    // Waits until the printer is ready, without progress text; a printer out
    // of paper gets the paper prompt and is asked again.
    JobBuilder& WaitUntilReady();

    // ---- raster data
    // The standard raster resolution, the block header (colour, run-length
    // coding at two bits per dot, width x lines), then `body`, which is given
    // the block to fill. The block ends when `body` returns: a block left
    // with bytes missing is an internal error, and so is any step of the
    // builder taken while the block is open.
    template <typename Body>
    JobBuilder& Raster(std::uint8_t colour, std::uint16_t width, std::uint16_t lines, Body&& body) {
        RasterBlock block = OpenBlock(colour, width, lines);
        if (Ok()) {
            std::forward<Body>(body)(block);
            CloseBlock(block);
        }
        return *this;
    }

private:
    friend class RasterBlock;

    RasterBlock OpenBlock(std::uint8_t colour, std::uint16_t width, std::uint16_t lines);
    void CloseBlock(const RasterBlock& block);
    void RefuseInsideBlock();
    // The raster data's own records, which bypass the refusal above.
    void Record(int count, std::uint8_t value);

    AdjustContext& context_;
    ResultCode result_ = result::kSuccess;
    bool blockOpen_ = false;
};

}  // namespace dazeze
