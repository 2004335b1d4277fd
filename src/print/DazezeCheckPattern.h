#pragma once
// The check prints that let the technician judge the printer on paper: the
// head check, the two A4 check sheets, the inspection sheet and the CD-R
// print from a prepared file; the patterns of those sheets that are checked
// on their own; and the print buttons that send more than their job, shared
// by the windows and the command line.
// Every function returns the first link result other than success, unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/ResultCode.h"

namespace dazeze {

class AdjustContext;

// ---------------------------------------------------------------- prepared files

inline constexpr std::string_view kCdrPrintFile = "CD-R2.prn";

// The environment variables that say where data files live; an unset
// variable is an empty string.
struct DataEnvironment {
    std::string xdgDataHome;
    std::string xdgDataDirs;
    std::string home;
};
DataEnvironment DataEnvironmentFromProcess();

// Where a prepared print file is looked for, in order: the working directory;
// beside the executable (where the build puts it); the data directory of the
// installation the executable belongs to (<bin>/../share/dazeze); the user's
// data directory ($XDG_DATA_HOME/dazeze, else ~/.local/share/dazeze); then
// dazeze/ in each of $XDG_DATA_DIRS (else /usr/local/share and /usr/share).
// Empty directories are left out, and so are relative XDG values, which the
// XDG base directory rules call invalid.
std::vector<std::filesystem::path> PreparedFileDirectories(const std::filesystem::path& workingDirectory,
                                                           const std::filesystem::path& executableDirectory,
                                                           const DataEnvironment& environment);
// The first regular file `name` in `directories`.
std::optional<std::filesystem::path> FindPreparedFile(std::string_view name,
                                                      const std::vector<std::filesystem::path>& directories);
// The working directory, then beside the executable.
std::optional<std::filesystem::path> FindPreparedFile(std::string_view name,
                                                      const std::filesystem::path& workingDirectory,
                                                      const std::filesystem::path& executableDirectory);
// Every place of PreparedFileDirectories, for this process.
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

// ---------------------------------------------------------------- patterns of the check sheets

// Head angular marks beside the reference marks, printed in `direction`.
ResultCode HeadAngularCheckPattern(AdjustContext& context, std::uint8_t direction);
// `set` 1 is the Typ set, anything else the PG- set (which has no ECO, mode 19).
ResultCode BidCheckBlackPattern(AdjustContext& context, int set, int dotMode);
ResultCode BidCheckColorPattern(AdjustContext& context, int set, int dotMode);
// The PW sensor markers; a `marker` beyond -20..20 is held at the end of the
// scale, so that a block never disagrees with its header.
ResultCode BarLinePattern(AdjustContext& context, int marker);
ResultCode BarLineMirrorPattern(AdjustContext& context, int marker);
ResultCode MarkColumnPattern(AdjustContext& context, int marker);

// Horizontal base position of the head angular test marks for the stored byte.
std::uint8_t HeadAngularBasePosition(std::uint8_t storedValue);

// ---------------------------------------------------------------- print buttons

// What a print button sends when it is more than its job, without the status
// steps; the windows and the job export tool both run these. The head check,
// inspection and CD-R buttons run their job as it is.
ResultCode A4PrintButtonJob(AdjustContext& context);        // media table 5, flush, A4PatternJob
ResultCode A4PhotoPrintButtonJob(AdjustContext& context);   // media table 6, flush, A4PhotoJob
ResultCode NozzleCheckPrintButtonJob(AdjustContext& context);      // nozzle check, form feed
ResultCode FirmwareVersionPrintButtonJob(AdjustContext& context);  // firmware version, form feed

}  // namespace dazeze
