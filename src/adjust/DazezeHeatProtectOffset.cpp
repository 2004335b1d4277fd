#include "adjust/DazezeHeatProtectOffset.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "link/AdjustContext.h"
#include "link/CommandBuffer.h"
#include "link/DataConversion.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"
#include "link/EepromMap.h"

namespace dazeze {
namespace cr_motor {
namespace {

// Where the printer leaves its latest drive measurement, high byte first.
constexpr std::uint8_t kDriveHigh = 83;
constexpr std::uint8_t kDriveLow = 82;

// The printer's factory commands as this sequence uses them: what the
// parameters mean is the printer's business, we only send them in order.
struct C4Step {
    std::uint8_t byte1;
    std::uint8_t byte2;
    std::uint16_t value;
};
struct C5Step {
    std::uint8_t code;
    std::uint8_t byte;
    std::uint16_t value;
};

// Measuring in the first and the second condition.
constexpr C4Step kMeasureFirst = {0x03, 0x00, 1800};
constexpr C4Step kMeasureSecond = {0x01, 0x00, 1800};
// How long the printer takes to measure in each.
constexpr int kFirstMeasureMs = 2000;
constexpr int kSecondMeasureMs = 1500;

// The run-in before the printer measures: so many long strokes, a short
// one back, then a rest.
constexpr int kRunInStrokes = 30;
constexpr std::uint16_t kRunInStroke = 1993;
constexpr std::uint16_t kReturnStroke = 193;
constexpr int kRestAfterRunInMs = 30'000;

// Between two tries of a failed read.
constexpr int kReadRetryPauseMs = 200;

// From the dispersion between the two conditions to the offset.
constexpr int kDispersionBase = 951;
constexpr int kOffsetBase = 88;
constexpr int kHighestDispersion = 40;
constexpr int kLowestDispersion = -77;
constexpr int kHighOffset = 160;
constexpr int kLowOffset = -51;

}  // namespace

Offset OffsetFromSums(int firstConditionSum, int secondConditionSum) {
    Offset result;
    // Integer division in C++ truncates toward zero, as the printer expects.
    result.dispersion = (kDispersionBase - (secondConditionSum - firstConditionSum)) / 3;
    result.offset = result.dispersion * 18 / 10 + kOffsetBase;
    if (result.dispersion > kHighestDispersion) result.offset = kHighOffset;
    if (result.dispersion < kLowestDispersion) result.offset = kLowOffset;
    result.value = static_cast<std::uint8_t>((result.offset / 2) & 0xFF);
    return result;
}

bool PassesAgree(const Measurement& measurement) {
    for (const auto* passes : {&measurement.first, &measurement.second}) {
        for (int i = 0; i < kPasses; ++i) {
            for (int j = i + 1; j < kPasses; ++j) {
                if (std::abs((*passes)[i] - (*passes)[j]) > kPairTolerance) return false;
            }
        }
    }
    return true;
}

namespace {

ResultCode C4(AdjustContext& context, const C4Step& step) {
    return FactoryCommandC4(context, step.byte1, step.byte2, step.value);
}
ResultCode C5(AdjustContext& context, const C5Step& step) {
    return FactoryCommandC5(context, step.code, step.byte, step.value);
}

// The carriage back to its place: one short stroke, pushed out with a flush.
ResultCode Return(AdjustContext& context) {
    const ResultCode sent = FactoryCommandCD(context, 0x00, kReturnStroke);
    return sent == result::kSuccess ? BufferFlush(context) : sent;
}

ResultCode Prepare(AdjustContext& context) {
    return FirstFailure([&] { return C4(context, {0x14, 0x00, 2}); },
                        [&] { return C5(context, {0x13, 0x00, 200}); },
                        [&] { return C4(context, {0x14, 0x01, 4}); },
                        [&] { return C5(context, {0x13, 0x00, 200}); },
                        [&] { return C4(context, {0x14, 0x00, 2}); },
                        [&] { return FactoryCommandCD(context, 0x14, kReturnStroke); });
}

ResultCode RunIn(AdjustContext& context) {
    for (int stroke = 0; stroke < kRunInStrokes; ++stroke) {
        const ResultCode sent = FactoryCommandCD(context, 0x00, kRunInStroke);
        if (sent != result::kSuccess) return sent;
    }
    const ResultCode returned = FactoryCommandCD(context, 0x00, kReturnStroke);
    return returned == result::kSuccess ? BufferFlush(context) : returned;
}

constexpr std::string_view kCommunicationErrorOccurred = "Communication error occurred.";

// After the run-in: ask once a second until the printer is ready. A failed
// inquiry is shown at once (the items are locked), and the wait goes on; if
// the link comes back, so does the progress text. The wait has a limit, and
// ends with what the last inquiry found.
ResultCode WaitUntilReady(AdjustContext& context, std::string_view progress) {
    const std::int64_t start = context.clock.NowMs();
    bool linkLost = false;
    for (;;) {
        const ResultCode inquired = StatusInquire(context);
        if (inquired == result::kSuccess) {
            if (linkLost) {
                ShowStatus(context, MemoMode::kWorkingNoWait, progress);
                SetItemMode(context, ItemMode::kUsable);
                linkLost = false;
            }
            if (context.statusRecord.State() == printer_state::kReady) return result::kSuccess;
        } else {
            ShowStatus(context, MemoMode::kRefused, kCommunicationErrorOccurred);
            SetItemMode(context, ItemMode::kLinkLost);
            linkLost = true;
        }
        if (context.clock.NowMs() - start >= kReadyWaitLimitMs) {
            if (inquired != result::kSuccess) return inquired;
            if (context.statusRecord.State() == printer_state::kError) return result::kPrinterError;
            Refusal neverReady;
            neverReady.detail = kDetailNeverReady;
            neverReady.text = "The printer did not become ready.";
            neverReady.nextLine = "Restart the printer and click the [Get Status] button.";
            return RefuseAs(context, result::kCrMeasurement, std::move(neverReady));
        }
        context.clock.SleepMs(kReadyPollMs);
    }
}

// Reads one cell; while the read fails: pause, Return, read again, up to
// kReadTries tries in a row.
ResultCode ReadRetrying(AdjustContext& context, std::uint8_t address, std::uint8_t& value) {
    for (int tries = 1;; ++tries) {
        const ResultCode read = EepromByteRead(context, address, value);
        if (read == result::kSuccess || tries == kReadTries) return read;
        context.clock.SleepMs(kReadRetryPauseMs);
        const ResultCode returned = Return(context);
        if (returned != result::kSuccess) return returned;
    }
}

int DriveValue(std::uint8_t high, std::uint8_t low) { return high * 256 + low; }

ResultCode OutOfRange(AdjustContext& context, Measurement& measurement) {
    const ResultCode flushed = BufferFlush(context);
    if (flushed != result::kSuccess) return flushed;
    measurement.detail = kDetailOutOfRange;
    return result::kCrMeasurement;
}

ResultCode MeasureCommand(AdjustContext& context, const C4Step& step, int measureMs) {
    const ResultCode sent = FirstFailure([&] { return C4(context, step); }, [&] { return BufferFlush(context); });
    if (sent == result::kSuccess) context.clock.SleepMs(measureMs);
    return sent;
}

// First condition: each pass measures, reads the value (each cell retried
// on its own) and takes it if it is in range; one value out of range gets
// the pass once more.
ResultCode MeasureFirstCondition(AdjustContext& context, Measurement& measurement) {
    for (int pass = 0; pass < kPasses; ++pass) {
        bool repeated = false;
        for (;;) {
            if (const ResultCode sent = MeasureCommand(context, kMeasureFirst, kFirstMeasureMs);
                sent != result::kSuccess) {
                return sent;
            }
            std::uint8_t high = 0;
            std::uint8_t low = 0;
            if (const ResultCode read = ReadRetrying(context, kDriveHigh, high); read != result::kSuccess) return read;
            if (const ResultCode read = ReadRetrying(context, kDriveLow, low); read != result::kSuccess) return read;
            const int value = DriveValue(high, low);
            if (kFirstConditionRange.Contains(value)) {
                measurement.first[pass] = value;
                if (const ResultCode returned = Return(context); returned != result::kSuccess) return returned;
                break;
            }
            if (repeated) return OutOfRange(context, measurement);
            repeated = true;
            if (const ResultCode returned = Return(context); returned != result::kSuccess) return returned;
        }
    }
    return result::kSuccess;
}

// Second condition: as the first, but a failed read of the high byte
// measures again, and a failed read of the low byte reads the high byte
// again. Each of the two reads still has kReadTries tries in a row.
ResultCode MeasureSecondCondition(AdjustContext& context, Measurement& measurement) {
    for (int pass = 0; pass < kPasses; ++pass) {
        bool repeated = false;
        int highFailures = 0;
        int lowFailures = 0;
        for (;;) {
            if (const ResultCode sent = MeasureCommand(context, kMeasureSecond, kSecondMeasureMs);
                sent != result::kSuccess) {
                return sent;
            }
            std::uint8_t high = 0;
            std::uint8_t low = 0;
            bool measureAgain = false;
            for (;;) {
                const ResultCode highRead = EepromByteRead(context, kDriveHigh, high);
                if (highRead != result::kSuccess) {
                    if (++highFailures == kReadTries) return highRead;
                    measureAgain = true;
                    break;
                }
                highFailures = 0;
                const ResultCode lowRead = EepromByteRead(context, kDriveLow, low);
                if (lowRead == result::kSuccess) {
                    lowFailures = 0;
                    break;
                }
                if (++lowFailures == kReadTries) return lowRead;
                context.clock.SleepMs(kReadRetryPauseMs);
                if (const ResultCode returned = Return(context); returned != result::kSuccess) return returned;
            }
            if (measureAgain) {
                context.clock.SleepMs(kReadRetryPauseMs);
                if (const ResultCode returned = Return(context); returned != result::kSuccess) return returned;
                continue;
            }
            const int value = DriveValue(high, low);
            if (kSecondConditionRange.Contains(value)) {
                measurement.second[pass] = value;
                if (const ResultCode returned = Return(context); returned != result::kSuccess) return returned;
                break;
            }
            if (repeated) return OutOfRange(context, measurement);
            repeated = true;
            if (const ResultCode returned = Return(context); returned != result::kSuccess) return returned;
        }
    }
    return result::kSuccess;
}

// The offset to the printer, by both of its write commands, then the
// carriage settings back as they were before the preparation.
ResultCode Store(AdjustContext& context, std::uint8_t value) {
    constexpr std::uint8_t address = eeprom::kCrHeatProtectOffset;
    return FirstFailure([&] { return FactoryEepromWrite(context, address, value); },
                        [&] { return FactoryCommand4C(context, address, value); },
                        [&] { return FactoryCommand81(context); },
                        [&] { return C4(context, {0x14, 0x01, 2}); },
                        [&] { return C5(context, {0x13, 0x01, 200}); },
                        [&] { return C4(context, {0x14, 0x00, 2}); });
}

int Sum(const std::array<int, kPasses>& passes) { return passes[0] + passes[1] + passes[2]; }

// ---------------------------------------------------------------- texts

constexpr std::string_view kNotNecessary =
    "It's not necessary to execute this function in case when you've not replaced 1.main board, 2.PS board, "
    "and 3.CR motor with new one.";
constexpr std::string_view kMeasurementQuestion =
    "Once you select OK button, the CR motor drive dispersion measurement sequence will be run.";
constexpr std::string_view kMeasuring = "Now, CR motor drive dispersion measurement sequence is running.";
constexpr std::string_view kMeasured = "A value for the CR motor drive dispersion has successfully registered.";
constexpr std::string_view kFixedQuestion =
    "Once you select OK button, the offset for CR motor calorific limitation will automatically be registered.";
constexpr std::string_view kFixedDone = "The offset for CR motor calorific limitation has completed.";
// The error box when the passes disagree, in Japanese (UTF-8, as every
// text of ours): "An error occurred while measuring the CR dispersion.
// Please run it again."
constexpr std::string_view kPassesDisagreeBox =
    "CRばらつき実行時にエラーが発生しました。再度、実施してください。";
// What the memo says after that box: the offset is in the printer, yet it
// rests on passes that disagree, so the technician must not take it as done.
constexpr std::string_view kPassesDisagree = "The CR motor drive measurements varied too much.";
constexpr std::string_view kPassesDisagreeNextLine =
    "The offset has been registered, but run the CR motor drive dispersion measurement again.";

bool Confirmed(AdjustContext& context, std::string_view question) {
    return context.screen.ShowMessage({MessageOwner::MainWindow, std::string(question), "Confirm",
                                       MessageIcon::Question, MessageButtons::OkCancel}) == MessageAnswer::Ok;
}

}  // namespace
}  // namespace cr_motor

ResultCode CrDriveMeasurement(AdjustContext& context, cr_motor::Measurement& measurement) {
    using namespace cr_motor;
    measurement = {};
    if (const ResultCode prepared = Prepare(context); prepared != result::kSuccess) return prepared;
    if (const ResultCode ranIn = RunIn(context); ranIn != result::kSuccess) return ranIn;
    context.clock.SleepMs(kRestAfterRunInMs);
    if (const ResultCode ready = WaitUntilReady(context, kMeasuring); ready != result::kSuccess) {
        if (ready == result::kCrMeasurement) measurement.detail = kDetailNeverReady;
        return ready;
    }
    if (const ResultCode first = MeasureFirstCondition(context, measurement); first != result::kSuccess) return first;
    if (const ResultCode second = MeasureSecondCondition(context, measurement); second != result::kSuccess) {
        return second;
    }
    measurement.offset = OffsetFromSums(Sum(measurement.first), Sum(measurement.second));
    if (const ResultCode stored = Store(context, measurement.offset.value); stored != result::kSuccess) return stored;
    measurement.complete = true;
    return result::kSuccess;
}

ResultCode CrDriveMeasurementCheck(AdjustContext& context, cr_motor::Measurement& measurement, bool& passesAgree) {
    using namespace cr_motor;
    const ResultCode measured = CrDriveMeasurement(context, measurement);
    if (measured != result::kSuccess) return measured;
    passesAgree = PassesAgree(measurement);
    if (!passesAgree) {
        context.screen.ShowMessage({MessageOwner::MainWindow, std::string(kPassesDisagreeBox), "Error!",
                                    MessageIcon::Error, MessageButtons::Ok});
    }
    return BufferFlush(context);
}

CrMotorResult CRHeatProtectOffsetOKBtnClick(AdjustContext& context, const CrMotorInput& input) {
    using namespace cr_motor;
    using Path = CrMotorResult::Path;
    CrMotorResult result;
    context.screen.MemoClear();
    context.screen.Repaint();

    // A new CR guide shaft alone changes nothing the offset depends on.
    if (!input.mainBoard && !input.crMotor && !input.psBoard) {
        context.clock.SleepMs(100);
        ShowStatus(context, MemoMode::kDone, kNotNecessary);
        result.outcome = Outcome::Succeeded;
        return result;
    }

    if (!input.crGuideShaft) {
        result.path = Path::FixedOffset;
        if (!Confirmed(context, kFixedQuestion)) return result;
        if (!BeginWork(context, "Writing now...", PrinterErrors::Stop)) return result;
        const EepromByte offset[] = {{eeprom::kCrHeatProtectOffset, kFixedOffset}};
        const ResultCode written = FirstFailure([&] { return EepromWriteInOrder(context, offset); },
                                                [&] { return FactoryStoreSettings(context); });
        if (!ContinueOrReport(context, written)) return result;
        result.outcome = FinishPrinterWork(context, kFixedDone);
        return result;
    }

    result.path = Path::Measurement;
    if (!Confirmed(context, kMeasurementQuestion)) return result;
    if (!BeginWork(context, kMeasuring, PrinterErrors::Stop)) return result;
    bool passesAgree = false;
    if (!ContinueOrReport(context, CrDriveMeasurementCheck(context, result.measurement, passesAgree))) return result;
    if (!passesAgree) {
        Refusal disagree;
        disagree.text = kPassesDisagree;
        disagree.nextLine = kPassesDisagreeNextLine;
        Refuse(context, disagree);
        return result;
    }
    result.outcome = FinishPrinterWork(context, kMeasured);
    return result;
}

}  // namespace dazeze
