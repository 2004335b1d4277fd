// The link operations of the virtual printer: port and link state, EEPROM and
// status access, the data channel (factory frames apart, everything else
// through the stream decoder), the call log and the injected faults.

#include "virtual/VirtualPrinter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "virtual/FactoryEffects.h"
#include "virtual/EepromLayout.h"
#include "virtual/FaultPlan.h"
#include "virtual/OutputTray.h"
#include "virtual/PageRenderer.h"
#include "virtual/PortUnits.h"
#include "virtual/StreamDecoder.h"

namespace dazeze::vprinter {

namespace {

// What an operation needs before it may act.
enum class Needs {
    Library,  // nothing: the link library answers by itself
    Printer,  // a printer that has power
    Port,     // an open port to a printer with power
    // The levels build on each other, and RefusalOf checks them in order, so an operation needing
    // a link also needs an open port to a powered printer.
    Link,     // a negotiated packet link on an open port
};

// A null flag, or one that is not zero, fails every operation that takes a flag with
// kLinkProtocol.
bool FlagOk(const std::uint8_t* flag) { return flag && *flag == 0; }

RenderOptions TrayOptions() {
    RenderOptions options;
    // The constructor and EndSheet both use these options, so every fresh sheet renders alike.
    options.dpi = kTrayDpi;
    return options;
}

// Commands that put a page through the printer.
constexpr std::string_view kPageCommands[] = {"FF", "remote NC", "remote VI"};

}  // namespace

// Implementation state of VirtualPrinter. As the decoder's sink it receives every decoded command
// and stream error, passes them to the tray renderer and keeps the logs. At most one port is open,
// through open, and the link operations act on that slot's unit.
struct VirtualPrinter::Impl : StreamSink {
    Impl(Clock& clock, std::vector<PortConfig> ports, std::filesystem::path directory)
        : clock(clock), units(std::move(ports), std::move(directory)) {}

    // Why the call cannot be served, if it cannot: a planned fault, no power,
    // no open port or no negotiated link, checked in that order.
    std::optional<ResultCode> RefusalOf(Op op, Needs needs) {
        // A planned fault wins over every other check, even for operations the library answers by
        // itself, and counts as injected; a planned link error also sets the D4 error code, so
        // GetD4ErrorCode reports the missing link.
        if (auto planned = faults.Count(op)) {
            ++injected;
            if (*planned == result::kLinkError) d4Error = kD4ErrorNoLink;
            return planned;
        }
        if (needs == Needs::Library) return std::nullopt;
        // While silent, every operation beyond the library's own fails as a port I/O failure and
        // counts as an injected fault.
        if (silent) {
            ++injected;
            return result::kPortIoFailure;
        }
        // Opening a port needs no open port, only a printer that answers.
        if (needs == Needs::Printer) return std::nullopt;
        if (!open) return result::kPortIoFailure;
        // A printer found without power takes the link, the half-read stream and the sheet with it
        // before the call fails.
        if (!Powered(*open)) {
            LosePower();
            return result::kPortIoFailure;
        }
        // Unlike planned faults and silence, these refusals do not count as injected.
        if (needs == Needs::Link && !negotiated) {
            d4Error = kD4ErrorNoLink;
            return result::kLinkError;
        }
        return std::nullopt;
    }

    // Whether the printer on `slot` has power now: a switch made from outside
    // (dazeze-vprinter power) counts at once, and a shutdown that has run its
    // time ends with the power gone.
    bool Powered(PortUnits::Slot& slot) {
        units.RefreshPower(slot);
        // A shutdown due at 4000 ms ends at the first check at or after that time, which may come
        // later than 4000.
        if (slot.powerOffAtMs && clock.NowMs() >= *slot.powerOffAtMs) SwitchPower(slot, false);
        return units.Unit(slot).powerOn;
    }

    void SwitchPower(PortUnits::Slot& slot, bool on) {
        // Switching either way cancels a pending shutdown and its busy activity.
        if (slot.powerOffAtMs) {
            slot.powerOffAtMs.reset();
            slot.activity.Stop();  // the shutdown is over either way
        }
        PrinterUnit& unit = units.Unit(slot);
        if (!on) {
            slot.activity.Stop();
            // Only the open port loses its link; the port itself stays open, and later calls fail
            // as unpowered until power returns.
            if (&slot == open) LosePower();
        }
        // The state file is written only on an actual change.
        if (unit.powerOn == on) return;
        unit.powerOn = on;
        units.Save(slot);
    }

    // The printer on the open port has lost its power: the link, a half-read
    // stream and any work it was doing are gone.
    void LosePower() {
        // The port stays open, so once power is back the caller must negotiate again.
        negotiated = false;
        decoder.Reset();
        EndSheet();
        if (open) open->activity.Stop();
    }

    // Every link operation returns through here, so the call log holds one entry per call, with
    // the clock time and the bytes involved, whatever the result.
    ResultCode Log(Op op, ResultCode result, std::vector<std::uint8_t> bytes = {}) {
        calls.push_back({op, result, clock.NowMs(), std::move(bytes)});
        return result;
    }

    // Requires an open port; every caller has checked for one first.
    PrinterUnit& Current() { return units.Unit(*open); }

    // Priority: a stored error state, then the forced busy flag, then a running activity such as
    // printing after a page command or busy during a shutdown, then the stored state.
    std::uint8_t ReportedState() {
        const PrinterUnit& unit = Current();
        if (unit.state == printer_state::kError) return unit.state;
        if (busy) return printer_state::kBusy;
        if (auto working = open->activity.StateAt(clock.NowMs())) return *working;
        return unit.state;
    }

    // Why a data packet is not taken now, if it is not.
    bool RefusesData() {
        // Planned refusals are used up one per refused packet; a printer in error state refuses
        // every packet without using any.
        if (refusals > 0) {
            --refusals;
            return true;
        }
        return Current().state == printer_state::kError;
    }

    void ApplyFactoryFrame(std::span<const std::uint8_t> frame, std::size_t packetIndex) {
        // Factory frames change the unit directly; a bad frame is logged as a stream error with no
        // command, and the unit is saved only when the frame changed it.
        auto outcome = factory.Apply(frame, Current(), open->activity, clock.NowMs());
        if (!outcome.problem.empty()) {
            errors.push_back({packetIndex, outcome.problem});
            return;
        }
        // The command's parameters are the frame from byte 10 on.
        commands.push_back({packetIndex, outcome.name, {frame.begin() + 10, frame.end()}, {}});
        if (outcome.unitChanged) units.Save(*open);
    }

    void CloseOpenPort() {
        if (!open) return;
        // Finish reports any command, raster block or remote mode left open as stream errors
        // before the port goes.
        decoder.Finish();
        EndSheet();
        open = nullptr;
        negotiated = false;
    }

    // The link ended: a sheet without its form feed is not a printed page,
    // and the next stream starts from the printer's defaults.
    void EndSheet() {
        // A fresh renderer discards the half-filled sheet.
        tray = PageRenderer(TrayOptions());
        spoiled = false;
        dropOpenBlock = false;
    }

    // A packet did not arrive: the job filling the sheet has failed (or
    // sends the same bytes again, onto a fresh sheet, as after paper out).
    void LoseSheet() {
        tray.DropSheet();
        spoiled = false;
        // A packet lost in the middle of a raster block must not put that block's data on the next
        // sheet; PutPagesInTray applies the block without data when it completes.
        dropOpenBlock = decoder.InRasterBlock();
    }

    void PutPagesInTray(StreamCommand& command) {
        if (!open || !keepTray) return;
        const PrinterUnit& unit = Current();
        // Both EEPROM bytes are read as signed values before each command, so an EEPROM write
        // affects the very next command.
        tray.SetMechanics(static_cast<std::int8_t>(unit.eeprom[eeprom_address::kFirstDot]),
                          static_cast<std::int8_t>(unit.eeprom[eeprom_address::kTopMargin]));
        try {
            if (command.name == "ESC i" && dropOpenBlock) {
                // The block began on a sheet that was thrown away.
                dropOpenBlock = false;
                // Only the header reaches the renderer; the data of the lost sheet is left out.
                StreamCommand empty{command.packetIndex, command.name, command.parameters, {}};
                tray.Apply(empty);
            } else {
                tray.Apply(command);
            }
        } catch (const std::exception& error) {
            units.Warn(open->config.name + ": a page could not be put in the tray: " + error.what());
            tray.DropSheet();
            spoiled = false;
            return;
        }
        for (PrintedPage& page : tray.TakePages()) {
            // A page during which a stream error came is not written; spoiled is cleared after
            // every page, so the next one is judged afresh.
            if (!spoiled) {
                std::string error;
                // An empty result is taken as failure, with the reason in error, which becomes a
                // warning.
                if (PutInTray(vprinter::TrayDirectory(units.Directory(), open->config.name), page.image, kTrayPages,
                              &error).empty()) {
                    units.Warn(error);
                }
            }
            spoiled = false;
        }
    }

    void OnCommand(StreamCommand command) override {
        // A page command keeps the printer printing for kPageMs from now, which ReportedState
        // reports.
        if (open && std::ranges::find(kPageCommands, command.name) != std::end(kPageCommands)) {
            open->activity.Start(printer_state::kPrinting, kPageMs, clock.NowMs());
        }
        // The tray comes before the data is cleared, since it needs raster bytes even when the log
        // does not keep them.
        PutPagesInTray(command);
        if (!keepRaster) command.data.clear();
        commands.push_back(std::move(command));
    }

    void OnStreamError(StreamError error) override {
        // Marks the sheet in the printer spoiled so its page stays out of the tray.
        spoiled = true;
        errors.push_back(std::move(error));
    }

    // The decoder needs the raster bytes when anyone keeps them.
    void UpdateDecoder() { decoder.KeepRasterData(keepRaster || keepTray); }

    Clock& clock;
    PortUnits units;
    PortUnits::Slot* open = nullptr;
    // Set by D4Negotiation; cleared by termination, by closing the port and by loss of power.
    bool negotiated = false;
    std::uint16_t d4Error = 0;
    std::int16_t ioError = 0;
    bool silent = false;
    bool busy = false;
    // Packets still to be refused, as set by RefuseData.
    int refusals = 0;
    // Faults injected so far: planned failures, calls while silent and refused packets.
    int injected = 0;
    FaultPlan faults;
    FactoryEffects factory;
    StreamDecoder decoder{*this};
    // Index for the next accepted packet; refused and failed sends do not take one.
    std::size_t acceptedPackets = 0;
    std::vector<CallRecord> calls;
    std::vector<StreamError> errors;
    std::vector<StreamCommand> commands;
    bool keepRaster = true;
    bool keepTray = true;
    PageRenderer tray{TrayOptions()};
    bool spoiled = false;        // the sheet in the printer is not a printed page
    bool dropOpenBlock = false;  // the raster block being read belongs to a lost sheet
};

VirtualPrinter::VirtualPrinter(Clock& clock, std::vector<PortConfig> ports, std::filesystem::path stateDirectory)
    : impl_(std::make_unique<Impl>(clock, std::move(ports), std::move(stateDirectory))) {}

VirtualPrinter::~VirtualPrinter() = default;

ResultCode VirtualPrinter::PortOpenByOsSw(std::uint16_t portNumber) {
    Impl& p = *impl_;
    // The port number is logged low byte first.
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(portNumber & 0xFF),
                                    static_cast<std::uint8_t>(portNumber >> 8)};
    // Only the fault plan and silence can stop an open, since no port need be open yet.
    if (auto failed = p.RefusalOf(Op::PortOpen, Needs::Printer)) return p.Log(Op::PortOpen, *failed, bytes);
    PortUnits::Slot* slot = p.units.FindByNumber(portNumber);
    if (!slot) return p.Log(Op::PortOpen, result::kPortIoFailure, bytes);
    // A port already open is closed first, finishing its stream, even when opening the new one
    // then fails.
    p.CloseOpenPort();
    p.units.Refresh(*slot);  // the tool may have changed the printer meanwhile
    // An unpowered printer leaves no port open at all.
    if (!p.Powered(*slot)) return p.Log(Op::PortOpen, result::kPortIoFailure, bytes);
    p.open = slot;
    return p.Log(Op::PortOpen, result::kSuccess, bytes);
}

ResultCode VirtualPrinter::PortCloseByOsSw() {
    Impl& p = *impl_;
    // The library answers this alone, so closing succeeds with no port open and even while silent.
    if (auto failed = p.RefusalOf(Op::PortClose, Needs::Library)) return p.Log(Op::PortClose, *failed);
    p.CloseOpenPort();
    return p.Log(Op::PortClose, result::kSuccess);
}

ResultCode VirtualPrinter::CheckDeviceIDByOsSw() {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::CheckDeviceId, Needs::Port)) return p.Log(Op::CheckDeviceId, *failed);
    return p.Log(Op::CheckDeviceId, result::kSuccess);
}

ResultCode VirtualPrinter::GetModelNameByOsSw(char* buffer, std::size_t size) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::GetModelName, Needs::Port)) return p.Log(Op::GetModelName, *failed);
    // A size of 0 leaves no room for the terminator.
    if (!buffer || size == 0) return p.Log(Op::GetModelName, result::kLinkProtocol);
    const std::string_view name = ModelName(p.Current().model);
    // Truncated to fit with its terminator: a longer name and size 4 give the first 3 characters
    // and '\0'; the log holds the characters copied.
    const std::size_t length = std::min(name.size(), size - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return p.Log(Op::GetModelName, result::kSuccess, {buffer, buffer + length});
}

ResultCode VirtualPrinter::GetIoErrorCodeByOsSw(std::int16_t* ioError) {
    Impl& p = *impl_;
    // The library answers this alone, so it works with no port open and while silent; the value is
    // whatever SetIoError last set, 0 by default.
    if (auto failed = p.RefusalOf(Op::GetIoErrorCode, Needs::Library)) return p.Log(Op::GetIoErrorCode, *failed);
    if (!ioError) return p.Log(Op::GetIoErrorCode, result::kLinkProtocol);
    *ioError = p.ioError;
    return p.Log(Op::GetIoErrorCode, result::kSuccess);
}

ResultCode VirtualPrinter::D4Negotiation(std::uint8_t* flag) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::Negotiation, Needs::Port)) return p.Log(Op::Negotiation, *failed);
    // Negotiation needs an open port to a powered printer but no link yet.
    if (!FlagOk(flag)) return p.Log(Op::Negotiation, result::kLinkProtocol);
    p.negotiated = true;
    return p.Log(Op::Negotiation, result::kSuccess);
}

ResultCode VirtualPrinter::D4Termination(std::uint8_t* flag) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::Termination, Needs::Port)) return p.Log(Op::Termination, *failed);
    if (!FlagOk(flag)) return p.Log(Op::Termination, result::kLinkProtocol);
    // Ending the link ends the stream: open commands are reported and the half-filled sheet is
    // dropped, while the port stays open.
    p.decoder.Finish();
    p.EndSheet();
    p.negotiated = false;
    return p.Log(Op::Termination, result::kSuccess);
}

ResultCode VirtualPrinter::SetZ4EdevandRCode(std::uint8_t modelCommandCode, std::uint8_t rCode) {
    Impl& p = *impl_;
    std::vector<std::uint8_t> bytes{modelCommandCode, rCode};
    if (auto failed = p.RefusalOf(Op::SetRCode, Needs::Library)) return p.Log(Op::SetRCode, *failed, bytes);
    // Only model command codes 12 and 14 with rCode 0x52 succeed; every other pair gets
    // kLinkProtocol, and nothing is stored either way.
    const bool known = (modelCommandCode == 12 || modelCommandCode == 14) && rCode == 0x52;
    return p.Log(Op::SetRCode, known ? result::kSuccess : result::kLinkProtocol, bytes);
}

ResultCode VirtualPrinter::D4ReadEeprom(std::uint8_t address, std::uint8_t* value, std::uint8_t* flag) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::ReadEeprom, Needs::Link)) return p.Log(Op::ReadEeprom, *failed, {address});
    // The address is a byte, so every value indexes inside the 256-byte EEPROM.
    if (!value || !FlagOk(flag)) return p.Log(Op::ReadEeprom, result::kLinkProtocol, {address});
    *value = p.Current().eeprom[address];
    return p.Log(Op::ReadEeprom, result::kSuccess, {address, *value});
}

ResultCode VirtualPrinter::D4WriteEeprom(std::uint8_t address, std::uint8_t value, std::uint8_t* flag) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::WriteEeprom, Needs::Link)) return p.Log(Op::WriteEeprom, *failed, {address, value});
    if (!FlagOk(flag)) return p.Log(Op::WriteEeprom, result::kLinkProtocol, {address, value});
    p.Current().eeprom[address] = value;
    // Every write goes to the state file at once, so the tool sees it while the program runs.
    p.units.Save(*p.open);
    return p.Log(Op::WriteEeprom, result::kSuccess, {address, value});
}

ResultCode VirtualPrinter::InquireStatus(StatusRecord* record, std::uint8_t* flag) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::InquireStatus, Needs::Link)) return p.Log(Op::InquireStatus, *failed);
    if (!record || !FlagOk(flag)) return p.Log(Op::InquireStatus, result::kLinkProtocol);
    const PrinterUnit& unit = p.Current();
    // Bytes not set below read as zero.
    record->bytes.fill(0);
    record->bytes[0] = p.ReportedState();
    record->bytes[1] = unit.errorCode;
    // Each ink level takes two bytes from ink_offset::kBlack on, in the order of the unit's ink
    // array.
    for (std::size_t i = 0; i < unit.ink.size(); ++i) record->SetRawInk(ink_offset::kBlack + 2 * i, unit.ink[i]);
    // Only the state and error bytes are logged.
    return p.Log(Op::InquireStatus, result::kSuccess, {record->bytes[0], record->bytes[1]});
}

ResultCode VirtualPrinter::SendDataChannel(const std::uint8_t* bytes, std::uint32_t count, std::uint8_t* flag) {
    Impl& p = *impl_;
    std::vector<std::uint8_t> packet;
    // The packet is copied before any check so that failed sends are logged with their bytes as
    // well.
    if (bytes) packet.assign(bytes, bytes + count);
    // Bytes that do not arrive spoil the sheet they were meant for.
    if (auto failed = p.RefusalOf(Op::SendDataChannel, Needs::Link)) {
        p.LoseSheet();
        return p.Log(Op::SendDataChannel, *failed, packet);
    }
    // A null buffer is accepted only with a count of zero, which feeds an empty packet.
    if (!FlagOk(flag) || (!bytes && count > 0)) {
        p.LoseSheet();
        return p.Log(Op::SendDataChannel, result::kLinkProtocol, packet);
    }
    // The refusal counts as an injected fault even when it comes from the printer's error state.
    if (p.RefusesData()) {
        p.LoseSheet();
        ++p.injected;
        p.d4Error = kD4ErrorNotAccepting;
        return p.Log(Op::SendDataChannel, result::kLinkError, packet);
    }
    // The index is taken only once the packet is accepted.
    const std::size_t index = p.acceptedPackets++;
    // Factory frames are applied to the unit and never reach the stream decoder.
    if (auto frame = FactoryFrameIn(packet)) {
        p.ApplyFactoryFrame(*frame, index);
    } else {
        p.decoder.Feed(packet, index);
    }
    return p.Log(Op::SendDataChannel, result::kSuccess, std::move(packet));
}

std::uint16_t VirtualPrinter::GetD4ErrorCode() {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::GetD4ErrorCode, Needs::Library)) return p.Log(Op::GetD4ErrorCode, *failed);
    // The D4 code itself is returned and logged as the call's result.
    return p.Log(Op::GetD4ErrorCode, p.d4Error);
}

ResultCode VirtualPrinter::BinaryToHexAscii(std::uint8_t value, char* output) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::BinaryToHexAscii, Needs::Library)) return p.Log(Op::BinaryToHexAscii, *failed, {value});
    if (!output) return p.Log(Op::BinaryToHexAscii, result::kLinkProtocol, {value});
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Writes two upper-case digits without a terminator: 0x3C gives '3' and 'C'.
    output[0] = kDigits[value >> 4];
    output[1] = kDigits[value & 0x0F];
    return p.Log(Op::BinaryToHexAscii, result::kSuccess, {value});
}

ResultCode VirtualPrinter::HexAsciiToBinary(const char* hex, std::uint8_t* value) {
    Impl& p = *impl_;
    if (auto failed = p.RefusalOf(Op::HexAsciiToBinary, Needs::Library)) return p.Log(Op::HexAsciiToBinary, *failed);
    if (!hex || !value) return p.Log(Op::HexAsciiToBinary, result::kLinkProtocol);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    const int high = digit(hex[0]);
    const int low = high < 0 ? -1 : digit(hex[1]);  // never look past a terminator
    *value = (high < 0 || low < 0) ? 0xFF : static_cast<std::uint8_t>(high * 16 + low);
    return p.Log(Op::HexAsciiToBinary, result::kSuccess, {*value});
}

const std::vector<PortConfig>& VirtualPrinter::Ports() const { return impl_->units.Ports(); }

const std::vector<CallRecord>& VirtualPrinter::Calls() const { return impl_->calls; }

std::vector<std::vector<std::uint8_t>> VirtualPrinter::DataPackets() const {
    std::vector<std::vector<std::uint8_t>> packets;
    for (const auto& call : impl_->calls) {
        // Accepted packets in the order sent, factory frames included.
        if (call.op == Op::SendDataChannel && call.result == result::kSuccess) packets.push_back(call.bytes);
    }
    return packets;
}

const std::vector<StreamError>& VirtualPrinter::StreamErrors() const { return impl_->errors; }

const std::vector<StreamCommand>& VirtualPrinter::Commands() const { return impl_->commands; }

void VirtualPrinter::KeepRasterData(bool keep) {
    impl_->keepRaster = keep;
    impl_->UpdateDecoder();
}

void VirtualPrinter::KeepTray(bool keep) {
    impl_->keepTray = keep;
    impl_->UpdateDecoder();
    // Turning the tray off drops a sheet being filled.
    if (!keep) impl_->EndSheet();
}

std::filesystem::path VirtualPrinter::TrayDirectory(std::string_view port) const {
    return vprinter::TrayDirectory(impl_->units.Directory(), port);
}

bool VirtualPrinter::FinishStream() {
    // Ends the stream as D4Termination does, but leaves the link up.
    const bool clean = impl_->decoder.Finish();
    impl_->EndSheet();
    return clean;
}

const std::vector<std::string>& VirtualPrinter::Warnings() const { return impl_->units.Warnings(); }

int VirtualPrinter::InjectedFaultCount() const { return impl_->injected; }

void VirtualPrinter::ClearLog() {
    impl_->calls.clear();
    impl_->errors.clear();
    impl_->commands.clear();
    // The packet index restarts at 0 along with the call log.
    impl_->acceptedPackets = 0;
}

PrinterUnit& VirtualPrinter::Unit(std::string_view port) {
    PortUnits::Slot* slot = impl_->units.FindByName(port);
    // An unknown port name throws std::invalid_argument.
    if (!slot) throw std::invalid_argument("no virtual printer on port \"" + std::string(port) + "\"");
    return impl_->units.Unit(*slot);
}

void VirtualPrinter::Save(std::string_view port) {
    Unit(port);  // loads it, or throws for an unknown port
    // Writes the unit to its port's state file.
    impl_->units.Save(*impl_->units.FindByName(port));
}

std::optional<std::string> VirtualPrinter::OpenPort() const {
    if (!impl_->open) return std::nullopt;
    return impl_->open->config.name;
}

void VirtualPrinter::FailCall(Op op, int nth, ResultCode result) { impl_->faults.FailCall(op, nth, result); }

// A negative count means no refusals.
void VirtualPrinter::RefuseData(int times) { impl_->refusals = std::max(0, times); }

void VirtualPrinter::SetIoError(std::int16_t ioError) { impl_->ioError = ioError; }

void VirtualPrinter::StayBusy(bool busy) { impl_->busy = busy; }

void VirtualPrinter::GoSilent(bool silent) {
    Impl& p = *impl_;
    // Only the change into silence has effects; coming back leaves the link down, so it must be
    // negotiated again.
    if (silent && !p.silent) {
        // Power off: the link, a half-read stream and any running work are gone.
        p.negotiated = false;
        p.decoder.Reset();
        p.EndSheet();
        if (p.open) p.open->activity.Stop();
    }
    p.silent = silent;
}

void VirtualPrinter::SetPower(std::string_view port, bool on) {
    Unit(port);  // loads it, or throws for an unknown port
    impl_->SwitchPower(*impl_->units.FindByName(port), on);
}

bool VirtualPrinter::PowerOn(std::string_view port) {
    Unit(port);
    // The query itself can switch the printer off when a pending shutdown's time has passed.
    return impl_->Powered(*impl_->units.FindByName(port));
}

void VirtualPrinter::SwitchOffAfter(std::string_view port, std::int64_t shutdownMs) {
    Unit(port);
    PortUnits::Slot& slot = *impl_->units.FindByName(port);
    // Zero or a negative time switches off at once.
    if (shutdownMs <= 0) {
        impl_->SwitchPower(slot, false);
        return;
    }
    const std::int64_t now = impl_->clock.NowMs();
    slot.activity.Start(printer_state::kBusy, shutdownMs, now);
    // At 1000 ms with 3000 ms, the printer reports busy until 4000 ms and is off from the first
    // power check at or after 4000.
    slot.powerOffAtMs = now + shutdownMs;
}

void VirtualPrinter::SetState(std::uint8_t state, std::uint8_t errorCode) {
    // Throws std::logic_error when no port is open.
    if (!impl_->open) throw std::logic_error("SetState without a port: no port is open");
    SetState(impl_->open->config.name, state, errorCode);
}

void VirtualPrinter::SetState(std::string_view port, std::uint8_t state, std::uint8_t errorCode) {
    PrinterUnit& unit = Unit(port);
    // A state of printer_state::kError makes the printer refuse data and report that state ahead
    // of any activity.
    unit.state = state;
    unit.errorCode = errorCode;
    Save(port);
}

void VirtualPrinter::BlankEeprom(std::string_view port) {
    // Every byte becomes kBlankEepromByte, and the result is saved.
    Unit(port).eeprom.fill(kBlankEepromByte);
    Save(port);
}

void VirtualPrinter::QueueCrMeasurements(std::string_view port, std::vector<std::uint16_t> values) {
    // Replaces any values still queued; they appear as the file's cr-measure entry, next first.
    Unit(port).crMeasurements = std::move(values);
    Save(port);
}

}  // namespace dazeze::vprinter
