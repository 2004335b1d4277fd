#pragma once
// One small text file per port holds what its printer is and keeps (model,
// state and error bytes, ink, EEPROM), so that it survives restarts and can be
// read and changed by hand or by the command-line tool while the program runs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "link/AtomicFile.h"  // the state files are written whole or not at all
#include "virtual/VirtualPrinter.h"

namespace dazeze::vprinter {

// "LPT1:" and "LPT1" name the same port and the same file.
std::string CanonicalPortName(std::string_view name);
std::filesystem::path StateFilePath(const std::filesystem::path& directory, std::string_view port);

// The file's text: "model M700", "state 4", "error 0",
// "ink K=82 C=74 LC=91 M=66 LM=88 Y=70", then "eeprom" and 16 lines of 16
// two-digit hex bytes. Lines starting with '#' are comments. Two entries
// appear only when they hold something: "cr-measure 380 700 ..." (the drive
// values queued for the next CR motor measurements, next first) and
// "unsaved 86 117" (adjustment cells written by factory command since the
// last store command, in address order). "power off" appears while the
// printer is switched off ("power on" is read as well).
std::string FormatState(const PrinterUnit& unit);
// Nothing and the first problem ("line 7: ...") in `error` when malformed.
std::optional<PrinterUnit> ParseState(std::string_view text, std::string* error);

// The EEPROM as 16 lines of 16 two-digit upper-case hex bytes.
std::string FormatEepromHex(const std::array<std::uint8_t, 256>& eeprom);

struct StateFile {
    enum class Status { Missing, Loaded, Corrupt };
    Status status = Status::Missing;
    PrinterUnit unit;   // when Loaded
    std::string text;   // the file's content when Loaded or Corrupt
    std::string error;  // when Corrupt: what is wrong with it
};
StateFile ReadStateFile(const std::filesystem::path& path);

}  // namespace dazeze::vprinter
