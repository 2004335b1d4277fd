/*
 * Creates a uniquely named directory with mkdtemp, which fills in the six X's of the pattern in
 * place. The destructor removes the directory and everything in it, ignoring errors.
 */
#include "virtual/ScratchDirectory.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace dazeze::vprinter {

ScratchDirectory::ScratchDirectory(std::string_view purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dazeze-" + std::string(purpose) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory for the " + std::string(purpose));
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace dazeze::vprinter
