#pragma once
// A fresh state directory for a virtual printer that nobody else sees (a
// preview, a job exported from the command line, the guide pictures), removed
// again with everything in it when it goes out of scope, so that no
// technician's virtual printer is ever touched.

#include <filesystem>
#include <string_view>

namespace dazeze::vprinter {

class ScratchDirectory {
public:
    // Under the system's temporary directory, named after `purpose`; throws
    // std::runtime_error when it cannot be created.
    explicit ScratchDirectory(std::string_view purpose);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace dazeze::vprinter
