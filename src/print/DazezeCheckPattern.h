#pragma once
// The check prints that let the technician judge the printer on paper: the
// head check, the two A4 check sheets, the inspection sheet and the CD-R
// print from a prepared file; the patterns they are made of; and the printer
// side of each print button, shared by the windows and the command line.
// Every function returns the first link result other than success, unchanged.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;
struct StatusRecord;

// ---------------------------------------------------------------- prepared files

inline constexpr std::string_view kCdrPrintFile = "CD-R2.prn";

// A prepared print file is looked for in the working directory, then beside
// the executable (where the build puts it).
std::optional<std::filesystem::path> FindPreparedFile(std::string_view name,
                                                      const std::filesystem::path& workingDirectory,
                                                      const std::filesystem::path& executableDirectory);
std::optional<std::filesystem::path> FindPreparedFile(std::string_view name);
// The directory of the running executable (empty when it cannot be told).
std::filesystem::path ExecutableDirectory();

// Sends a file unchanged on the data channel, in pieces of at most 1000
// bytes, bypassing the command buffer. 0x2001 when it cannot be opened. A
// printer that refuses a piece gets it again after 500 ms; out of paper, the
// paper prompt comes first; any other printer error gives 0x4000.
ResultCode PrnFileSend(AdjustContext& context, const std::filesystem::path& file);

// Our own CD-R check print, the content of CD-R2.prn: a caption and a circle
// 0.5 mm outside the disc hole. Composed through the command buffer; the
// make-cdr-prn tool captures it into the file.
ResultCode CdrCheckFileCompose(AdjustContext& context);

// ---------------------------------------------------------------- jobs

ResultCode HeadCheckJob(AdjustContext& context);
ResultCode A4PatternJob(AdjustContext& context);
ResultCode A4PhotoJob(AdjustContext& context);
// The inspection sheet: PW sensor markers, beta and dot patterns, then the
// counter, head ID, USB ID, market and ink amounts as text.
ResultCode G0SCheckJob(AdjustContext& context);
// CD-R2.prn, found by FindPreparedFile; 0x2001 when it is nowhere.
ResultCode CdrPrintJob(AdjustContext& context);

// ---------------------------------------------------------------- patterns

ResultCode DotMisalignmentPattern(AdjustContext& context);
ResultCode NozzleColumnShiftPattern(AdjustContext& context);
ResultCode VariableDotPattern(AdjustContext& context);
ResultCode EdgeLinePattern(AdjustContext& context);
ResultCode HeadAngularCheckPattern(AdjustContext& context, std::uint8_t direction);
// `set` 1 is the Typ set, anything else the PG- set (which has no ECO, mode 19).
ResultCode BidCheckBlackPattern(AdjustContext& context, int set, int dotMode);
ResultCode BidCheckColorPattern(AdjustContext& context, int set, int dotMode);
ResultCode PitchLinePattern(AdjustContext& context);
ResultCode BetaDotPattern(AdjustContext& context);
ResultCode DotSizePattern(AdjustContext& context);
// The PW sensor markers; `marker` is clamped to -20..20 (see ClampMarker).
ResultCode BarLinePattern(AdjustContext& context, int marker);
ResultCode BarLineMirrorPattern(AdjustContext& context, int marker);
ResultCode MarkColumnPattern(AdjustContext& context, int marker);

// ---------------------------------------------------------------- pieces the patterns decide by

// The marker scales run from -20 to 20; a stored value beyond them would make
// a marker block longer or shorter than its header says, so it is held at the
// end of the scale.
inline constexpr int kMarkerLimit = 20;
int ClampMarker(int marker);
// The 28 bytes of a marked line of MarkColumnPattern: one large dot whose
// place moves two dot positions per unit of the (clamped) marker.
std::array<std::uint8_t, 28> MarkColumnLine(int marker);
// Horizontal base position of the head angular test marks for the stored byte.
std::uint8_t HeadAngularBasePosition(std::uint8_t storedValue);
// The 30-byte market field of the inspection sheet, zero-filled, from the
// market byte (EEPROM 110) and the start-up market list position.
std::array<char, 30> MarketField(std::uint8_t marketByte, int destinationIndex);
// The status reply's ink block is valid when every one of its six raw fields
// carries an amount; one no-amount marker (no cartridge, ink amount unknown,
// ...) makes the whole block unusable for the printed sheet.
bool InkBlockValid(const StatusRecord& record);

// ---------------------------------------------------------------- print buttons

// What each print button sends, without its status steps; the windows and
// the job export tool both run these.
ResultCode HeadCheckPrintSequence(AdjustContext& context);           // HeadCheckJob
ResultCode InspectionPrintSequence(AdjustContext& context);            // G0SCheckJob
ResultCode A4PrintSequence(AdjustContext& context);                  // table 5, flush, A4PatternJob
ResultCode A4PhotoPrintSequence(AdjustContext& context);             // table 6, flush, A4PhotoJob
ResultCode CdrPrintSequence(AdjustContext& context);                 // CdrPrintJob
ResultCode NozzleCheckPrintSequence(AdjustContext& context);  // nozzle check, form feed
ResultCode FirmwareVersionPrintSequence(AdjustContext& context);                // firmware version, form feed

}  // namespace dazeze
