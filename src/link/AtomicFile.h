#pragma once
// Writing a file so that it is either the old file or the whole new one,
// never a mixture: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the old one (and the
// folder flushed, so that the rename itself survives a power cut). A crash,
// a full disk or a failed write leaves the old file as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace dazeze {

enum class MissingFolders { Create, Refuse };

// Flushing to disk makes the file survive a power cut, at the price of a
// disk flush per write. The technician's files (backups, dumps) need it; the
// virtual printers' state, written on every EEPROM cell, only needs to
// survive the program, which the rename gives without a flush.
enum class Durability { PowerCut, ProgramCrash };

// Writes `bytes` to `path`. Missing folders on the way are created or, with
// MissingFolders::Refuse, are a failure. On failure `error` (when given)
// says what failed, with the path, and nothing is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         MissingFolders folders = MissingFolders::Create,
                         Durability durability = Durability::PowerCut);

}  // namespace dazeze
