/*
 * replaceFile writes a hidden sibling of the target and renames it over the target, so the
 * target's name is not touched until the new contents are complete. One flag and one saved error
 * pass through write, flush, close and rename; a failure in any of them removes the sibling and is
 * reported under the target's path.
 */
#include "storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "storage/StorageErrors.h"

namespace fs = std::filesystem;

namespace storage {
namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

bool fail(Ref<NSError>* error, const std::error_code& ec, const std::string& path) {
    NSError::report(error, fileError(ec, path, true));
    return false;
}

// Writes all bytes, retrying short writes and interruptions.
bool writeAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Best effort: makes the rename itself durable.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFile(const std::string& path, const Bytes& contents, bool flushToDisk, Ref<NSError>* error,
                 std::optional<unsigned> mode) {
    const fs::path target(path);
    if (target.filename().empty()) return fail(error, std::make_error_code(std::errc::is_a_directory), path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A rename cannot cross file systems, hence the same folder: "data/a.json" gives
    // "data/.a.json.tmp-XXXXXX", and mkstemp replaces the X's in place.
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(error, lastError(), path);

    struct stat old {};
    // mkstemp creates the file with mode 0600, so the wanted mode has to be set explicitly.
    if (!mode) mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd, *mode & 07777);

    bool ok = writeAll(fd, contents) && (!flushToDisk || ::fsync(fd) == 0);
    // Saved at once, because the close below may change errno.
    auto ec = ok ? std::error_code() : lastError();
    // Closes after a failed write too, so the descriptor does not leak; its own error counts when
    // nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        ec = lastError();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        ec = lastError();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, ec, path);
    }
    if (flushToDisk) syncFolder(folder);
    return true;
}

}  // namespace storage
