#pragma once
// The virtual printer: a stand-in for the closed link libraries and the
// printer behind them. It keeps one printer per port (model, EEPROM, status,
// ink), decodes the data channel as the printer would, applies what the
// commands do, reports structural faults in the stream, logs every call and
// can be told to fail. Its state lives in a file per port so that it survives
// restarts and can be changed from the command line while the program runs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/Clock.h"
#include "link/PortList.h"
#include "link/PrinterLink.h"
#include "link/StatusRecord.h"

namespace dazeze::vprinter {

enum class Model : std::uint8_t { M700 = 1, M710 = 2, M720 = 3 };

// "Dededu Zuduz M700" ...; the name the printer reports.
std::string_view ModelName(Model model);
// "M700" ...
std::string_view ModelShortName(Model model);
std::optional<Model> ModelFromShortName(std::string_view text);

struct PortConfig {
    std::string name;  // "USB001", "LPT1", "VERIR2"
    Model model = Model::M700;
};

// One printer of each model on USB001..USB003.
std::vector<PortConfig> DefaultPorts();
// "USB001=M700,LPT1=M720"; nothing and a message in `error` when malformed.
std::optional<std::vector<PortConfig>> ParsePortList(std::string_view list, std::string* error);
// DAZEZE_VPRINTER_PORTS, or the default ports when unset.
std::vector<PortConfig> PortsFromEnvironment(std::string* error = nullptr);
// DAZEZE_VPRINTER_DIR, else $XDG_STATE_HOME/dazeze/vprinter, else ~/.local/state/dazeze/vprinter.
std::filesystem::path StateDirectoryFromEnvironment();
// The link's port number for a port name (USB n, LPT n, VERIR n), or kNoPort.
std::uint16_t PortNumberOfName(std::string_view name);

// Every operation of the link, for logging and fault injection.
enum class Op {
    PortOpen, PortClose, CheckDeviceId, GetModelName, GetIoErrorCode, Negotiation, Termination,
    SetRCode, ReadEeprom, WriteEeprom, InquireStatus, SendDataChannel, GetD4ErrorCode,
    BinaryToHexAscii, HexAsciiToBinary,
};
std::string_view OpName(Op op);

// What a printer is and holds; persisted per port.
struct PrinterUnit {
    Model model = Model::M700;
    std::uint8_t state = printer_state::kReady;
    std::uint8_t errorCode = 0;
    std::array<std::int16_t, 6> ink{};  // raw fields in record order: K, C, LC, M, LM, Y
    std::array<std::uint8_t, 256> eeprom{};
    // Drive values the next CR motor measurements leave at 83/82, in the
    // order they are measured (whichever condition); once they are used up
    // the printer measures its own plausible values again.
    std::vector<std::uint16_t> crMeasurements;
    // Adjustment cells written by factory command since the last store
    // command (0x50), in address order. They read back at once all the same.
    std::vector<std::uint8_t> unsavedCells;
    // The power switch. Switched off, the printer is gone from the link.
    bool powerOn = true;
};

// A plausible factory EEPROM for the model and market (destination index:
// M700/M720 0 US, 1 EURO; M710 0 PACIFIC .. 3 TAIWAN). An index the model has
// no market for throws std::out_of_range.
std::array<std::uint8_t, 256> FactoryEeprom(Model model, int destinationIndex = 0);
// A printer as it leaves the factory: ready, no error, part-used cartridges.
PrinterUnit FactoryUnit(Model model, int destinationIndex = 0);
// A new main board holds nothing but zero bytes.
inline constexpr std::uint8_t kBlankEepromByte = 0x00;

// What GetD4ErrorCode reports after a link failure that is not a refusal of
// data (0x33): no negotiated link, or a link error injected with FailCall.
inline constexpr std::uint16_t kD4ErrorNoLink = 0x10;

struct CallRecord {
    Op op;
    ResultCode result;
    std::int64_t atMs;                // on the shared clock
    std::vector<std::uint8_t> bytes;  // data channel bytes; EEPROM: {address, value}; port: number lo, hi
};

// A structural fault found in the data stream, or a factory frame the
// printer could not apply.
struct StreamError {
    std::size_t packetIndex;  // index into DataPackets(); for an unfinished stream the last packet
    std::string message;
};

// One command as the printer understood it, in arrival order.
//   name: "ESC @", "ESC U", "ESC <", "ESC x", "ESC $", "ESC \\", "ESC ( v" (any
//   letter), "ESC i", "text", "FF", "remote enter", "remote exit", "remote SN"
//   (any two letters), "factory 0x42" (any command byte).
//   parameters: the bytes after the command letters (ESC ( x and remote
//   commands: their data bytes without the length; ESC i: the seven header
//   bytes; factory frames: bytes 10 onward).
//   data: text bytes (one record per run of text within a packet) or the
//   decoded raster bytes of an ESC i block (unless raster keeping is off).
struct StreamCommand {
    std::size_t packetIndex = 0;
    std::string name;
    std::vector<std::uint8_t> parameters;
    std::vector<std::uint8_t> data;
};

class VirtualPrinter : public PrinterLink {
public:
    VirtualPrinter(Clock& clock, std::vector<PortConfig> ports, std::filesystem::path stateDirectory);
    ~VirtualPrinter() override;

    // PrinterLink.
    ResultCode PortOpenByOsSw(std::uint16_t portNumber) override;
    ResultCode PortCloseByOsSw() override;
    ResultCode CheckDeviceIDByOsSw() override;
    ResultCode GetModelNameByOsSw(char* buffer, std::size_t size) override;
    ResultCode GetIoErrorCodeByOsSw(std::int16_t* ioError) override;
    ResultCode D4Negotiation(std::uint8_t* flag) override;
    ResultCode D4Termination(std::uint8_t* flag) override;
    ResultCode SetZ4EdevandRCode(std::uint8_t modelCommandCode, std::uint8_t rCode) override;
    ResultCode D4ReadEeprom(std::uint8_t address, std::uint8_t* value, std::uint8_t* flag) override;
    ResultCode D4WriteEeprom(std::uint8_t address, std::uint8_t value, std::uint8_t* flag) override;
    ResultCode InquireStatus(StatusRecord* record, std::uint8_t* flag) override;
    ResultCode SendDataChannel(const std::uint8_t* bytes, std::uint32_t count,
                               std::uint8_t* flag) override;
    std::uint16_t GetD4ErrorCode() override;
    // Writes two upper-case hex digits, no terminator.
    ResultCode BinaryToHexAscii(std::uint8_t value, char* output) override;
    // Either case; a pair that is not two hex digits yields 0xFF (the
    // conversion itself succeeds, as the library's does).
    ResultCode HexAsciiToBinary(const char* hex, std::uint8_t* value) override;

    // Inspection.
    const std::vector<PortConfig>& Ports() const;
    const std::vector<CallRecord>& Calls() const;
    // The bytes of every accepted SendDataChannel call, in order.
    std::vector<std::vector<std::uint8_t>> DataPackets() const;
    const std::vector<StreamError>& StreamErrors() const;
    // Every decoded command and applied factory frame since the last ClearLog.
    const std::vector<StreamCommand>& Commands() const;
    // Raster blocks keep their decoded bytes in Commands() unless turned off
    // (a long session of the program need not hold every page it printed).
    void KeepRasterData(bool keep);
    // Whether printed pages go to the output tray (virtual/OutputTray.h); on
    // unless turned off (a scratch printer that renders pages itself).
    void KeepTray(bool keep);
    // The tray of a port: <state dir>/<port>/tray.
    std::filesystem::path TrayDirectory(std::string_view port) const;
    // Ends the data stream as a link termination does: reports a raster block
    // or remote mode left open (and a command cut short) as stream errors and
    // starts the decoder afresh. True when the stream ended cleanly.
    bool FinishStream();
    // Problems met with state files (a corrupt file replaced by the factory
    // image, a file that could not be written).
    const std::vector<std::string>& Warnings() const;
    // Calls that failed because a fault was injected (FailCall, RefuseData,
    // paper out, GoSilent).
    int InjectedFaultCount() const;
    // Clears calls, packets, commands and stream errors (not the faults).
    void ClearLog();
    // The printer on a port ("LPT1" and "LPT1:" are the same), loaded from its
    // state file when not yet known; throws std::invalid_argument for a port
    // that is not configured. Changes made here reach the file with Save();
    // until then they survive a port open as long as nobody changed the file.
    PrinterUnit& Unit(std::string_view port);
    // Writes a port's printer back to its state file.
    void Save(std::string_view port);
    std::optional<std::string> OpenPort() const;

    // Fault injection. `nth` counts calls of `op` from now on, 1 = the next one.
    void FailCall(Op op, int nth, ResultCode result);
    // The next `times` data packets are refused with 0x2000 / D4 error 0x33.
    void RefuseData(int times);
    void SetIoError(std::int16_t ioError);  // what GetIoErrorCodeByOsSw reports
    void StayBusy(bool busy);               // status shows busy until cleared
    // Power off: every call that reaches the printer fails with 0x1000 (the
    // library's own calls still answer); once back, the link needs negotiating.
    void GoSilent(bool silent);
    // The power switch of the printer on `port`, kept in its state file so
    // that dazeze-vprinter and the program agree: an open port notices a
    // switch made from outside at its next call. Switched off, the printer
    // is gone from the link as under GoSilent: every call that needs it,
    // opening its port included, fails with 0x1000 (the library's own calls
    // still answer), and the link, a half-read stream and the work it was
    // doing are lost. Switched on again it keeps its state and EEPROM, and
    // the link must be negotiated anew.
    void SetPower(std::string_view port, bool on);
    bool PowerOn(std::string_view port);
    // The power button pressed: the printer parks and caps its head before
    // its power goes, answering busy for `shutdownMs` on the shared clock;
    // then it is off as with SetPower. Kept in memory only.
    void SwitchOffAfter(std::string_view port, std::int64_t shutdownMs);
    // State and error bytes of the open port's printer (paper out: 0, 6);
    // throws std::logic_error when no port is open.
    void SetState(std::uint8_t state, std::uint8_t errorCode = 0);
    void SetState(std::string_view port, std::uint8_t state, std::uint8_t errorCode = 0);
    void BlankEeprom(std::string_view port);  // a new main board
    // Drive values the next CR motor measurements on `port` leave at 83/82,
    // in the order measured (the first condition's passes, then the
    // second's: 0xC4 03 and 0xC4 01 take them as they come); replaces what
    // was queued and is kept in the state file. Once used up the printer
    // measures its own plausible values again.
    void QueueCrMeasurements(std::string_view port, std::vector<std::uint16_t> values);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The ports of a virtual printer, for the start-up window's list.
class VirtualPortList : public PortList {
public:
    explicit VirtualPortList(const VirtualPrinter& printer) : printer_(printer) {}
    std::optional<std::vector<std::string>> EnumeratePorts() override;
    bool PrintersAreVirtual() const override { return true; }

private:
    const VirtualPrinter& printer_;
};

}  // namespace dazeze::vprinter
