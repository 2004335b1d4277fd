#pragma once
// 16-bit result codes shared by every operation: 1 is success, anything else
// stops the caller and ends up in ReportFailure.

#include <cstdint>

namespace dazeze {

using ResultCode = std::uint16_t;

namespace result {
inline constexpr ResultCode kSuccess = 0x0001;
// Produced by the printer link.
inline constexpr ResultCode kPortIoFailure = 0x1000;
inline constexpr ResultCode kDeviceCheckFailure = 0x1001;
inline constexpr ResultCode kLinkDown = 0x1100;
inline constexpr ResultCode kLinkError = 0x2000;
inline constexpr ResultCode kLinkProtocol = 0x3000;
inline constexpr ResultCode kLibraryMissing = 0xB000;
// Produced by the program itself.
inline constexpr ResultCode kFileOpen = 0x2001;
inline constexpr ResultCode kPrinterError = 0x4000;
inline constexpr ResultCode kHeadIdInvalid = 0x5000;
inline constexpr ResultCode kBidInvalid = 0x7000;
inline constexpr ResultCode kUsbIdInvalid = 0x8000;
inline constexpr ResultCode kOutOfMemory = 0xC000;
inline constexpr ResultCode kHeadAngularInvalid = 0xD000;
inline constexpr ResultCode kCrMeasurement = 0xE000;
inline constexpr ResultCode kPwSensorRange = 0xF010;
inline constexpr ResultCode kEepromCopy = 0xF040;
}  // namespace result

// Runs the steps in order and returns the first result other than success
// (later steps do not run), or success when every step succeeded.
template <typename... Steps>
ResultCode FirstFailure(Steps&&... steps) {
    ResultCode outcome = result::kSuccess;
    ((outcome = outcome == result::kSuccess ? steps() : outcome), ...);
    return outcome;
}

// GetD4ErrorCode after kLinkError: the printer does not take data right now.
inline constexpr std::uint16_t kD4ErrorNotAccepting = 0x33;

}  // namespace dazeze
