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

// Writes `bytes` to `path`. Missing folders on the way are created or, with
// MissingFolders::Refuse, are a failure. On failure `error` (when given)
// says what failed, with the path, and nothing is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         MissingFolders folders = MissingFolders::Create);

}  // namespace dazeze
