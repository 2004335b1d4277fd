#pragma once
// Refurbishment for DOA: a printer that came back is made ready to ship
// again. The printer pumps its ink out and the shipping liquid in (through a
// jig the technician fits when asked), a fixed set of EEPROM bytes goes back
// to the values a printer leaves the factory with, the mechanism is parked
// and the technician switches the printer off. The sequence ends by asking
// for the main window to close without ending the link: by then the printer
// has no power to end it with.

#include <cstdint>
#include <span>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

namespace refurbishment {

// The panel's own control: the click panel that starts the sequence.
inline constexpr std::string_view kExchangeSequence1Pnl = "ExchangeSequence1Pnl";

inline constexpr std::string_view kExchangingNow = "Performing the transportion liquid exchange function now.";
inline constexpr std::string_view kExchangeCompleted = "The transportion liquid exchange function has completed.";
inline constexpr std::string_view kResettingNow = "Resetting EEPROM data to delivery setting now.";
inline constexpr std::string_view kResetCompleted = "The EEPROM data has been reset properly.";

// The boxes, in the order they come; every one has OK alone.
inline constexpr std::string_view kBoxCaption = "Information";
inline constexpr std::string_view kPullOutCartridge = "Pull out the ink cartrige and continue!";
inline constexpr std::string_view kPutOnJig = "Put on the Shipment Liquid jig and continue!";
inline constexpr std::string_view kPullOutJig = "Pull out the Shipment Liquid jig and continue!";
inline constexpr std::string_view kTurnOffPrinter = "Trun off the printer. Don't disconnect AC cable.";
inline constexpr std::string_view kDisconnectAcCable = "Disconnect AC cable.";

// The memo while the switched-off printer settles; the countdown adds a
// digit under these two lines.
inline constexpr std::string_view kPleaseWait = "Please wait...";
inline constexpr std::string_view kKeepAcCable = "Don't disconnect AC cable.";

// After the technician is asked to switch the printer off we look once a
// second whether it still answers ready. A technician who has not switched
// it off after three minutes is not going to: the wait ends with
// kNotTurnedOff instead of keeping the window for ever.
inline constexpr int kPowerOffPollMs = 1000;
inline constexpr int kPowerOffLimitMs = 180'000;
inline constexpr std::string_view kNotTurnedOff = "The printer was not turned off within 3 minutes.";
inline constexpr std::string_view kNotTurnedOffNext =
    "Turn off the printer, then wait 15 seconds before you disconnect the AC cable.";
// A printer that still answered, with something other than ready, after the
// request gets this long more before the countdown.
inline constexpr int kStillAnsweringMs = 5000;
// The countdown's first digit; it falls to 0, one a second.
inline constexpr int kCountdownFrom = 9;

// The delivery setting: the EEPROM bytes written, in order, to put the
// printer back in the state it leaves the factory with. The waste ink pad
// counter and its maximum's inputs, the model bytes and the market bytes the
// Check button reads are not among them.
std::span<const EepromByte> DeliverySetting();
// Writes the delivery setting one byte per call in order; stops at the first
// failure, which it returns (the bytes before it stay written).
ResultCode DeliverySettingWrite(AdjustContext& context);

}  // namespace refurbishment

struct RefurbishmentResult {
    Outcome outcome = Outcome::Failed;
    // The sequence has run to its end and the technician has switched the
    // printer off: the main window closes now, and that close must leave
    // the link alone. Never set after a failure: the printer still has
    // power then, and closing the window ends the link as always.
    bool closeMainWindowKeepingLink = false;
};

// The panel's "Transportation liquid exchange sequence": the exchange in five
// passes with the technician's three actions, the delivery setting and the
// store command, the mechanism parked, and the wait for the printer to be
// switched off with its countdown. The first failure is reported and ends it.
RefurbishmentResult ExchangeSequence1PnlClick(AdjustContext& context);

}  // namespace dazeze
