#include "maintenance/DazezeRefurbishment.h"

#include <array>
#include <iterator>
#include <string>

#include "link/AdjustContext.h"
#include "link/DazezeFactory.h"
#include "link/DazezeStatusControl.h"

namespace dazeze {
namespace refurbishment {
namespace {

// ---------------------------------------------------------------- delivery setting

// A run of consecutive cells that all get one value.
struct DeliveryRun {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t value;
};

// In the order the printer gets them. 12-13 (the waste ink pad counter),
// 43, 62, 63 (its maximum's inputs), 179, 198 and 199 are left out on
// purpose. Address 174 lies in the run 158-178 and goes to 0 like its
// neighbours, although the market setting of an M720 for the US puts 2
// there: we write the delivery state as it stands rather than guess what
// that cell means, and the bytes the market check reads (110, 91, 131) are
// not touched, so the printer still reports its market.
constexpr DeliveryRun kDeliveryRuns[] = {
    {2, 2, 16},      {3, 11, 0},     {14, 41, 0},    {60, 61, 0},    {64, 65, 0},
    {82, 83, 0},     {120, 125, 0},  {42, 42, 3},    {48, 48, 4},    {111, 111, 0},
    {129, 129, 0},   {132, 135, 0},  {147, 147, 0},  {153, 153, 1},  {154, 157, 0x30},
    {158, 178, 0},   {180, 197, 0},  {200, 200, 0x31}, {201, 204, 0}, {218, 221, 0},
};

constexpr std::size_t kDeliveryWrites = 112;

constexpr std::size_t DeliveryCount() {
    std::size_t count = 0;
    for (const DeliveryRun& run : kDeliveryRuns) count += static_cast<std::size_t>(run.last - run.first + 1);
    return count;
}
static_assert(DeliveryCount() == kDeliveryWrites, "the delivery setting is 112 single-byte writes");

constexpr std::array<EepromByte, kDeliveryWrites> ExpandDelivery() {
    std::array<EepromByte, kDeliveryWrites> bytes{};
    std::size_t at = 0;
    for (const DeliveryRun& run : kDeliveryRuns) {
        for (int address = run.first; address <= run.last; ++address) {
            bytes[at++] = {static_cast<std::uint8_t>(address), run.value};
        }
    }
    return bytes;
}

constexpr std::array<EepromByte, kDeliveryWrites> kDelivery = ExpandDelivery();

// ---------------------------------------------------------------- mechanism commands

// One of the printer's mechanism commands the sequence sends between its
// steps: 0xC5 (code, byte, value), 0xCD (code, signed value) or 0x81.
struct MechanismCommand {
    enum Kind { C5, CD, Cmd81 } kind;
    std::uint8_t code = 0;
    std::uint8_t byte = 0;  // 0xC5 only
    int value = 0;          // 0xCD: signed, -7 goes out as 0xFFF9
};
using M = MechanismCommand;

// Before each pass that asks the technician for something.
constexpr MechanismCommand kBeforePrompt[] = {
    {M::C5, 19, 0, 200}, {M::CD, 20, 0, -7},  {M::C5, 19, 0, 200}, {M::CD, 20, 0, 0},
    {M::C5, 36, 0, 200}, {M::CD, 20, 0, 72},  {M::CD, 16, 0, 510}, {M::CD, 16, 0, 313},
};
// Once the exchange has run.
constexpr MechanismCommand kAfterExchange[] = {{M::CD, 16, 0, 313}};
// Sent twice once the jig is out.
constexpr MechanismCommand kAfterJig[] = {
    {M::C5, 19, 0, 200}, {M::CD, 20, 0, -7}, {M::C5, 19, 0, 200}, {M::CD, 20, 0, 0},
};
// The mechanism parked for shipping.
constexpr MechanismCommand kPark[] = {
    {M::C5, 36, 0, 200}, {M::CD, 20, 0, 72}, {M::CD, 16, 0, 510}, {M::CD, 16, 0, 313}, {M::Cmd81},
    {M::C5, 34, 1, 120}, {M::CD, 20, 0, -7}, {M::C5, 19, 1, 200}, {M::CD, 20, 0, 0},
};

ResultCode Send(AdjustContext& context, std::span<const MechanismCommand> commands) {
    for (const MechanismCommand& command : commands) {
        const auto word = static_cast<std::uint16_t>(command.value);
        ResultCode sent = result::kSuccess;
        switch (command.kind) {
        case M::C5: sent = FactoryCommandC5(context, command.code, command.byte, word); break;
        case M::CD: sent = FactoryCommandCD(context, command.code, word); break;
        case M::Cmd81: sent = FactoryCommand81(context); break;
        }
        if (sent != result::kSuccess) return sent;
    }
    return result::kSuccess;
}

// ---------------------------------------------------------------- exchange passes

// One pass of the exchange: the box it shows first (none when empty) and
// the arguments of its factory sequence, whose kind is the pass's number.
struct ExchangePass {
    std::string_view prompt;
    std::uint8_t code;
    std::uint32_t count;
    std::uint8_t finalByte;
    std::uint16_t first;
    std::uint16_t second;
};

constexpr ExchangePass kPasses[] = {
    {kPullOutCartridge, 0, 0, 0, 0, 0},     // nothing to pump yet
    {kPutOnJig, 34, 600'000, 80, 0, 0},     // 20 pieces of 30000 and a rest of 0
    {{}, 0, 0, 0, 10'000, 0},
    {{}, 0, 0, 0, 0, 0},
    {{}, 0, 0, 0, 0, 0},
};

// The printer moves liquid for a while after each command chain: wait until
// it is ready, with the paper prompt as for a print, without busy notices.
ResultCode WaitUntilReady(AdjustContext& context) { return StatusWait(context, false, true); }

enum class Waits { ForTechnician, No };

void ShowBox(AdjustContext& context, std::string_view text, Waits waits) {
    MessageRequest request;
    request.owner = MessageOwner::MainWindow;
    request.text = std::string(text);
    request.caption = std::string(kBoxCaption);
    request.icon = MessageIcon::Information;
    request.buttons = MessageButtons::Ok;
    request.waitsForTechnician = waits == Waits::ForTechnician;
    // OK is the only answer: the technician confirms and we go on.
    context.screen.ShowMessage(request);
}

void ShowPleaseWait(AdjustContext& context, const std::string& digit) {
    ShowStatus(context, MemoMode::kDone, kPleaseWait);
    ShowStatus(context, MemoMode::kAddLine, kKeepAcCable);
    // ShowStatus repaints as it shows, so the window is up to date before
    // the wait that follows.
    if (!digit.empty()) ShowStatus(context, MemoMode::kAddLine, digit);
}

enum class PowerOff { Gone, StillAnswering, NeverWent };

// Asks for the printer to be switched off and watches it go: a printer
// without power no longer answers, which is what we wait for; one that
// answers with anything but ready is on its way out.
PowerOff WaitForPowerOff(AdjustContext& context) {
    ShowBox(context, kTurnOffPrinter, Waits::ForTechnician);
    for (int waited = 0; waited < kPowerOffLimitMs; waited += kPowerOffPollMs) {
        context.clock.SleepMs(kPowerOffPollMs);
        if (StatusInquire(context) != result::kSuccess) return PowerOff::Gone;
        if (context.statusRecord.State() != printer_state::kReady) return PowerOff::StillAnswering;
    }
    return PowerOff::NeverWent;
}

}  // namespace

std::span<const EepromByte> DeliverySetting() { return kDelivery; }

ResultCode DeliverySettingWrite(AdjustContext& context) { return EepromWriteInOrder(context, kDelivery); }

}  // namespace refurbishment

RefurbishmentResult ExchangeSequence1PnlClick(AdjustContext& context) {
    using namespace refurbishment;
    // Every failure leaves the window open and the link to end as always:
    // the printer still has its power.
    const RefurbishmentResult failed;

    // The exchange moves the mechanism: a printer in an error state gets nothing.
    if (!BeginWork(context, kExchangingNow, PrinterErrors::Stop)) return failed;
    for (std::size_t pass = 0; pass < std::size(kPasses); ++pass) {
        const ExchangePass& p = kPasses[pass];
        if (!p.prompt.empty()) {
            if (!ContinueOrReport(context, Send(context, kBeforePrompt))) return failed;
            if (!ContinueOrReport(context, WaitUntilReady(context))) return failed;
            ShowBox(context, p.prompt, Waits::ForTechnician);
        }
        const ResultCode worked = FactorySequenceStep(context, static_cast<int>(pass), p.code, p.count,
                                                      p.finalByte, p.first, p.second);
        if (!ContinueOrReport(context, worked)) return failed;
    }
    if (!ContinueOrReport(context, Send(context, kAfterExchange))) return failed;
    if (!ContinueOrReport(context, WaitUntilReady(context))) return failed;
    // The quiet wait before the text reports its own failure.
    if (ShowStatus(context, MemoMode::kDoneAfterWait, kExchangeCompleted) != result::kSuccess) return failed;

    if (!BeginWork(context, kResettingNow, PrinterErrors::Stop)) return failed;
    if (!ContinueOrReport(context, DeliverySettingWrite(context))) return failed;
    if (!ContinueOrReport(context, FactoryStoreSettings(context))) return failed;

    // The technician works at the printer now, with the window usable.
    context.screen.SetWindowEnabled(true);
    ShowBox(context, kPullOutJig, Waits::ForTechnician);
    if (!ContinueOrReport(context, WaitUntilReady(context))) return failed;
    for (int twice = 0; twice < 2; ++twice) {
        if (!ContinueOrReport(context, Send(context, kAfterJig))) return failed;
    }
    if (!ContinueOrReport(context, Send(context, kPark))) return failed;
    if (ShowStatus(context, MemoMode::kDoneAfterWait, kResetCompleted) != result::kSuccess) return failed;

    switch (WaitForPowerOff(context)) {
    case PowerOff::NeverWent:
        // The printer is reset and parked; only the switch is left to do.
        return {Refuse(context, Refusal{.detail = 0,
                                        .text = std::string(kNotTurnedOff),
                                        .nextLine = std::string(kNotTurnedOffNext),
                                        .focus = {}}),
                false};
    case PowerOff::StillAnswering:
        ShowPleaseWait(context, {});
        context.clock.SleepMs(kStillAnsweringMs);
        break;
    case PowerOff::Gone: break;
    }
    for (int digit = kCountdownFrom; digit >= 0; --digit) {
        ShowPleaseWait(context, std::to_string(digit));
        context.clock.SleepMs(1000);
    }
    context.screen.MemoClear();
    context.screen.Repaint();
    // Nothing follows that needs the technician's answer.
    ShowBox(context, kDisconnectAcCable, Waits::No);
    return {Outcome::Succeeded, true};
}

}  // namespace dazeze
