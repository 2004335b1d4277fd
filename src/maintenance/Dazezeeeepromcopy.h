#pragma once
// EEPROM data copy: when a defective main board is replaced, the bytes that
// belong to the printer rather than to the board (counters, adjustment
// values, head ID, USB ID) go from the old board into a backup file, and
// after the exchange from the file onto the new board, followed by the
// market setting of the start-up selection. Both halves only touch the
// EEPROM, so they go on while the printer reports an error.
//
// The backup file is the 63 bytes and nothing else. Beside it we keep a
// small record of the model the bytes were read from, so that a restore onto
// another model (a file left from an earlier job) is asked about, not done
// silently.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/ResultCode.h"
#include "print/DazezeCheckPattern.h"

namespace dazeze {

class AdjustContext;

namespace eeprom_copy {

// The panel's own controls: two click panels that work as buttons.
inline constexpr std::string_view kEepDataCopyBackUpStartPnl = "EepDataCopyBackUpStartPnl";
inline constexpr std::string_view kEepDataCopyLoadStartPnl = "EepDataCopyLoadStartPnl";

inline constexpr std::size_t kCopiedCount = 63;
using CopiedBytes = std::array<std::uint8_t, kCopiedCount>;

// The copied cells in file order, which is also the order they are read and
// written in: the waste ink counter and its maximum's inputs, the Bi-D
// values (the PG- set's between 57 and 58), the M720 cells 58 and 59, the
// head ID, the CR heat-protect offset, the first dot, the USB ID, the PW
// sensor offsets and the head angular value.
inline constexpr std::array<std::uint8_t, kCopiedCount> kCopiedAddresses = {
    12,  13,  14,  15,  16,  17,                                         // 1-6
    43,                                                                  // 7
    50,  51,  52,  53,  54,  55,  56,  57,                               // 8-15
    212, 213, 214, 215, 216, 217,                                        // 16-21
    58,  59,                                                             // 22-23
    62,  63,                                                             // 24-25
    66,  67,  68,                                                        // 26-28
    73,  74,  75,  76,  77,  78,  79,  80,  81,                          // 29-37
    86,                                                                  // 38
    89,                                                                  // 39
    92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109,  // 40-57
    112, 113, 114, 115, 116, 117,                                        // 58-63
};

// Details left with 0xF040.
inline constexpr std::uint16_t kDetailCannotCreateFile = 2;
inline constexpr std::uint16_t kDetailCannotReadFile = 3;

inline constexpr std::string_view kFolderName = "DEVOVA_ZARIR_O700Z710E720";
inline constexpr std::string_view kFileName = "bkupdata.eep";
// The record of where the bytes came from, beside the backup file.
inline constexpr std::string_view kOriginFileName = "bkupdata.origin";

// The technician's backup file: dazeze/DEVOVA_ZARIR_O700Z710E720/bkupdata.eep
// in $XDG_DATA_HOME, else in ~/.local/share. Empty when neither is an
// absolute path (the XDG rules call a relative one invalid).
std::filesystem::path BackupFilePath(const DataEnvironment& environment);
// The same for this process.
std::filesystem::path BackupFilePath();
// The origin record that goes with `backupFile`.
std::filesystem::path OriginFilePath(const std::filesystem::path& backupFile);

// The model a backup was read from, as its origin record says; nothing when
// the record is missing, unreadable or belongs to other bytes (a backup cut
// short between the two files).
std::optional<std::uint8_t> BackupOrigin(const std::filesystem::path& backupFile, const CopiedBytes& bytes);

}  // namespace eeprom_copy

// Reads the 63 cells in order and puts them into `backupFile` (missing
// folders created) so that the file is either the old one or the whole new
// one, whatever happens on the way; its origin record follows. A failed read
// is returned before any file is touched; a file that cannot be written
// gives 0xF040 detail 2 with what failed as the refusal's second line.
ResultCode EepromBackup(AdjustContext& context, const std::filesystem::path& backupFile);
// Reads the backup file: exactly 63 bytes, else 0xF040 detail 3 with what
// was wrong as the second line.
ResultCode EepromBackupFileRead(AdjustContext& context, const std::filesystem::path& backupFile,
                                eeprom_copy::CopiedBytes& bytes);
// Writes the 63 bytes to their cells, then the market setting of the
// current selection, leaving out the cells just restored (of the M720 block
// only 136 is written: 58, 59 and 81 keep the old board's values). Stops at
// the first failure, which is returned; nothing is rolled back.
ResultCode EepromRestoreWrite(AdjustContext& context, const eeprom_copy::CopiedBytes& bytes);

struct EepromCopyInput {
    std::filesystem::path backupFile;  // BackupFilePath() unless a test says otherwise
};

// The "EEPROM data backup" panel.
Outcome EepDataCopyBackUpStartPnlClick(AdjustContext& context, const EepromCopyInput& input);
// The "EEPROM data restore" panel: a backup of another model, or of no
// recorded model, is asked about first; the files are deleted after a
// restore that went through.
Outcome EepDataCopyLoadStartPnlClick(AdjustContext& context, const EepromCopyInput& input);

}  // namespace dazeze
