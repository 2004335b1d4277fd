#include "link/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace dazeze {
namespace {

// Two writers in one process (two ports' states) never share a name.
std::atomic<unsigned> temporaryCount{0};

std::string SystemError(int number) { return std::strerror(number); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. A
// folder that cannot be opened or flushed (some file systems refuse) does
// not make the write a failure: the file itself is complete.
void FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         MissingFolders folders, Durability durability) {
    const bool flush = durability == Durability::PowerCut;
    auto fail = [&](const std::string& what) {
        if (error) *error = path.string() + ": " + what;
        return false;
    };
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        if (folders == MissingFolders::Refuse) return fail("the folder does not exist");
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder (" + ec.message() + ")");
    }

    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCount++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot be created (" + SystemError(errno) + ")");
    const bool written = WriteAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return fail("cannot be written (" + SystemError(written ? errno : writeError) + ")");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fail("cannot be replaced (" + SystemError(renameError) + ")");
    }
    if (flush) FlushFolder(folder);
    return true;
}

}  // namespace dazeze
