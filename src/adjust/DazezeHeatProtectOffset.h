#pragma once
// CR motor heat-protect offset: after a main board, CR motor or PS board has
// been replaced, the printer needs a new offset for the limit on its CR
// motor's heating (EEPROM 86). Without a new CR guide shaft the offset is the
// fixed 66; with one, the printer measures the drive of its CR motor in two
// conditions, three passes each, and the offset is computed from the
// dispersion between the two.

#include <array>
#include <cstdint>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace cr_motor {

// The panel's own controls (its OK button is in link/ControlNames.h: the
// item focuses it).
inline constexpr std::string_view kReplaceMainBoardCheckBox = "ReplaceMainBoardCheckBox";
inline constexpr std::string_view kReplaceCRMotorCheckBox = "ReplaceCRMotorCheckBox";
inline constexpr std::string_view kReplacePSBoardCheckBox = "ReplacePSBoardCheckBox";
inline constexpr std::string_view kReplaceCRMainShaftCheckBox = "ReplaceCRMainShaftCheckBox";

// The offset written when the CR guide shaft stays.
inline constexpr std::uint8_t kFixedOffset = 66;

// Drive values the printer may report in each condition; anything else gets
// one more try, then the measurement gives up.
struct DriveRange {
    int low;
    int high;
    constexpr bool Contains(int value) const { return value >= low && value <= high; }
};
inline constexpr DriveRange kFirstConditionRange = {274, 502};
inline constexpr DriveRange kSecondConditionRange = {546, 870};
inline constexpr int kPasses = 3;

// Passes of one condition further apart than this are not trusted.
inline constexpr int kPairTolerance = 10;

// One read of the drive value is tried this often in a row before the
// measurement gives up with its result.
inline constexpr int kReadTries = 12;

// After the run-in the printer needs a while before it is ready again. We
// ask once a second; a printer that is not ready after this long (a dead
// link, a printer stuck busy or in an error) ends the measurement instead of
// keeping the technician waiting for ever. Three minutes is far more than a
// printer's warm-up after the run-in.
inline constexpr int kReadyPollMs = 1000;
inline constexpr int kReadyWaitLimitMs = 180'000;

// Details left with 0xE000.
// A drive value stayed out of its range after the one repetition: nothing
// more to say than the measurement already showed.
inline constexpr std::uint16_t kDetailOutOfRange = 1;
// The printer answered but did not become ready within the limit.
inline constexpr std::uint16_t kDetailNeverReady = 2;

// The offset computed from the sums of the three passes of each condition.
struct Offset {
    int dispersion = 0;      // D
    int offset = 0;          // O, clamped
    std::uint8_t value = 0;  // V: O / 2 as the byte stored at 86
    bool operator==(const Offset&) const = default;
};
Offset OffsetFromSums(int firstConditionSum, int secondConditionSum);

struct Measurement {
    std::array<int, kPasses> first{};   // A1..A3
    std::array<int, kPasses> second{};  // B1..B3
    Offset offset;
    std::uint16_t detail = 0;  // with 0xE000
    // The measurement ran to its end: the offset has gone to the printer.
    bool complete = false;
};

// Whether every two passes of each condition lie within kPairTolerance.
bool PassesAgree(const Measurement& measurement);

}  // namespace cr_motor

// Drives the CR motor, lets the printer measure it three times in each
// condition, computes the offset and has the printer store it. Returns 1,
// 0xE000 with the detail in `measurement` (nothing stored at 86 then), or
// the first failing link result.
ResultCode CrDriveMeasurement(AdjustContext& context, cr_motor::Measurement& measurement);

// The measurement, then the passes compared: passes too far apart show the
// error box, though the value is stored by then. Returns the measurement's
// failure, else the result of the closing flush. `passesAgree` is set when
// the measurement succeeded.
ResultCode CrDriveMeasurementCheck(AdjustContext& context, cr_motor::Measurement& measurement, bool& passesAgree);

// The ticked parts.
struct CrMotorInput {
    bool mainBoard = false;
    bool crMotor = false;
    bool psBoard = false;
    bool crGuideShaft = false;
};

struct CrMotorResult {
    enum class Path { NotNecessary, FixedOffset, Measurement };
    Outcome outcome = Outcome::Failed;
    Path path = Path::NotNecessary;
    // What was measured; its offset reached the printer when `complete`.
    cr_motor::Measurement measurement;
};

// The panel's OK button.
CrMotorResult CRHeatProtectOffsetOKBtnClick(AdjustContext& context, const CrMotorInput& input);

}  // namespace dazeze
