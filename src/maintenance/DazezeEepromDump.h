#pragma once
// Save all EEPROM data: every one of the printer's 256 EEPROM cells read in
// order and saved to a file the technician names, in a scrambled layout of
// 1024 bytes. The program only ever writes such a file; it never reads one.
// It only reads the EEPROM, so it goes on while the printer reports an error.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/HandlerSteps.h"
#include "link/OperatorScreen.h"

namespace dazeze {

class AdjustContext;

namespace eeprom_dump {

// The panel's own control.
inline constexpr std::string_view kEepromReadoutBtn = "EepromReadoutBtn";

inline constexpr std::size_t kCells = 256;
inline constexpr std::size_t kBytesPerCell = 4;
inline constexpr std::size_t kImageSize = kCells * kBytesPerCell;

using Dump = std::array<std::uint8_t, kCells>;
using Image = std::array<std::uint8_t, kImageSize>;

// The fourth byte of cell i is character i mod 16 of this text.
inline constexpr std::string_view kFiller = "FBJGX MDSXT TKVE";

inline constexpr std::string_view kReadingNow = "Reading now...";
inline constexpr std::string_view kSavingNow = "Saving now...";
inline constexpr std::string_view kCompleted = "Save all EEPROM data function has completed.";
inline constexpr std::string_view kAborted = "This function was aborted.";
inline constexpr std::string_view kAbortQuestion = "Do you abort this function?";
// The first line of the box that says why the chosen file could not be
// written; the reason follows on the next line.
inline constexpr std::string_view kCannotCreate = "Cannot create file.";

// The save dialog: its title, its one filter ("description|pattern") and
// the suffix it adds to a name typed without one.
inline const SaveFileRequest kSaveRequest{"Save all EEPROM data", "EEP files(*.eep)|*.eep", "eep"};

// After the last read the memo keeps its final progress this long before
// it says "Saving now...".
inline constexpr int kPauseBeforeSavingMs = 200;

// The progress line after cell `index` (0 to 255) was read: the share of the
// cells read so far in whole percent, rounded down ("0%" ... "100%").
std::string ProgressText(std::size_t index);

// The file's bytes for `dump`. Cell i with value v takes bytes 4i to 4i+3:
// a random byte, v >> 4, v << 4 (mod 256) and the filler character; then
// 7k + 3 (mod 256) is added to every byte k. The random bytes come from a
// generator started from `seed`, so that two saves differ and a test can
// repeat one.
Image ScrambledImage(const Dump& dump, std::uint32_t seed);

// A seed nobody can predict, for a save that should get fresh random bytes.
std::uint32_t FreshSeed();

}  // namespace eeprom_dump

struct EepromDumpInput {
    std::uint32_t seed = 0;  // for the image's random bytes (eeprom_dump::FreshSeed)
};

struct EepromDumpResult {
    Outcome outcome = Outcome::Failed;
    std::string savedFile;  // the file written, empty unless saved
};

// The panel's OK button: reads the 256 cells with a progress line, then asks
// for a file (the save dialog) and writes the image to it whole or not at
// all. A file that exists is replaced only when the technician agrees, a
// read-only one not at all; a file that cannot be written is reported with
// the reason and the dialog comes again. Cancelling the dialog asks whether
// to abort; Cancel there brings the dialog back. A failed read ends the
// function before any dialog.
EepromDumpResult EepromReadoutBtnClick(AdjustContext& context, const EepromDumpInput& input);

}  // namespace dazeze
