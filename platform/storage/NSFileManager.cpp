#include "storage/NSFileManager.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "storage/AtomicFile.h"
#include "storage/ExclusiveRename.h"
#include "storage/StorageErrors.h"

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

bool fail(Ref<NSError>* error, const std::error_code& ec, const std::string& path, bool writing) {
    NSError::report(error, storage::fileError(ec, path, writing));
    return false;
}

bool existsNoFollow(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A copy's private folder beside its target: "." NAME ".copy-" and mkdtemp's
// six characters. The copying process holds a lock on the folder (flock on
// the folder itself) from just after its making until it is removed, so a
// folder nobody holds is what a copy killed midway left behind.
constexpr std::string_view kPrivateCopyMark = ".copy-";
constexpr std::size_t kPrivateCopyRandomChars = 6;
// A sweep may take a new folder between its making and its lock: made again.
constexpr int kPrivateCopyAttempts = 16;

bool isPrivateCopyName(std::string_view name) {
    const std::size_t tail = kPrivateCopyMark.size() + kPrivateCopyRandomChars;
    return name.size() > tail + 1 && name.front() == '.' &&
           name.substr(name.size() - tail, kPrivateCopyMark.size()) == kPrivateCopyMark;
}

// A copy's private folder among a folder's entries: a real folder (no link)
// of that name.
bool isPrivateCopyEntry(const fs::directory_entry& entry) {
    std::error_code typeError;
    return isPrivateCopyName(entry.path().filename().string()) && entry.is_directory(typeError) &&
           !entry.is_symlink(typeError);
}

// Locks the folder open as `fd` for its holder; true when the lock is ours
// and `path` still names that folder (a sweep may have removed it first).
bool lockCopyFolder(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int openCopyFolder(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

// Removes the private folders of copies into `folder` whose process is gone;
// the folders of copies still running are held and stay.
void sweepAbandonedCopies(const fs::path& folder) {
    std::vector<std::string> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isPrivateCopyEntry(*it)) candidates.push_back(it->path().string());
    }
    for (const auto& path : candidates) {
        const int fd = openCopyFolder(path);
        if (fd < 0) continue;
        if (lockCopyFolder(fd, path)) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
        ::close(fd);
    }
}

// Makes the copy's private folder beside `target` and holds it; the folder's
// descriptor, or -1 with errno set.
int makeHeldCopyFolder(const fs::path& target, std::string& folder) {
    for (int attempt = 0; attempt < kPrivateCopyAttempts; ++attempt) {
        folder = (target.parent_path() / ("." + target.filename().string() + std::string(kPrivateCopyMark) + "XXXXXX"))
                     .string();
        if (!::mkdtemp(folder.data())) return -1;
        const int fd = openCopyFolder(folder);
        if (fd < 0) {
            // Gone: a sweep took it before the lock. Any other failure is
            // the copy's, and the folder just made goes with it.
            if (errno == ENOENT) continue;
            const int failure = errno;
            ::rmdir(folder.c_str());
            errno = failure;
            return -1;
        }
        if (lockCopyFolder(fd, folder)) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Copies `from` to a private name in a folder of its own beside `to` (so on
// `to`'s file system) and gives it the name `to` with the no-replace rename: a
// copy never lands in, merges into or removes what a racing move or copy
// put at `to`. Nothing of the copy is left behind on failure, and what a copy
// killed midway left in the folder is swept first.
bool copyUnderNewName(const std::string& from, const std::string& to, Ref<NSError>* error) {
    const fs::path target(to);
    sweepAbandonedCopies(target.has_parent_path() ? target.parent_path() : fs::path("."));
    std::string scratch;
    const int held = makeHeldCopyFolder(target, scratch);
    if (held < 0) return fail(error, lastError(), to, true);
    const std::string copy = scratch + "/item";
    std::error_code ec;
    fs::copy(from, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    const int failure = ec ? 0 : storage::renameWithoutReplacing(copy, to);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    ::close(held);
    if (ec) return fail(error, ec, to, true);
    if (failure != 0) return fail(error, std::error_code(failure, std::generic_category()), to, true);
    return true;
}

}  // namespace

NSFileManager& NSFileManager::defaultManager() {
    static NSFileManager manager;
    return manager;
}

// One stat, links followed, as std::filesystem::status; the text is not made
// into a path first (bundles ask for many candidates at every look-up).
bool NSFileManager::fileExists(const std::string& path) const {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool NSFileManager::fileExists(const std::string& path, bool& isDirectory) const {
    struct stat info {};
    const bool found = !path.empty() && ::stat(path.c_str(), &info) == 0;
    isDirectory = found && S_ISDIR(info.st_mode);
    return found;
}

bool NSFileManager::isReadable(const std::string& path) const { return ::access(path.c_str(), R_OK) == 0; }

bool NSFileManager::isWritable(const std::string& path) const { return ::access(path.c_str(), W_OK) == 0; }

bool NSFileManager::createDirectory(const std::string& path, bool withIntermediates, Ref<NSError>* error) const {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (withIntermediates && fs::is_directory(status)) return true;
        return fail(error, std::make_error_code(std::errc::file_exists), path, true);
    }
    if (withIntermediates) {
        fs::create_directories(path, ec);
    } else {
        fs::create_directory(path, ec);
    }
    return ec ? fail(error, ec, path, true) : true;
}

bool NSFileManager::createFile(const std::string& path, const Bytes& contents, const NSFileAttributeChanges& attributes,
                               Ref<NSError>* error) const {
    if (!storage::replaceFile(path, contents, true, error, attributes.posixPermissions)) return false;
    return !attributes.modificationDate || setAttributes({.modificationDate = attributes.modificationDate}, path, error);
}

std::optional<Bytes> NSFileManager::contentsAtPath(const std::string& path, Ref<NSError>* error) const {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, lastError(), path, false);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        auto ec = S_ISDIR(info.st_mode) ? std::make_error_code(std::errc::is_a_directory) : lastError();
        ::close(fd);
        fail(error, ec, path, false);
        return std::nullopt;
    }
    // Read straight into the result, one byte beyond the size known so that
    // the end shows at once; a file that grows meanwhile (or reports no size,
    // as /proc's do) is still read to its end. No buffer on the stack: its
    // pages would cost a fault each on first use.
    constexpr std::size_t kContentsGrowthBytes = 64 << 10;
    Bytes bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() + std::max(bytes.size(), kContentsGrowthBytes));
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            auto ec = lastError();
            ::close(fd);
            fail(error, ec, path, false);
            return std::nullopt;
        }
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

bool NSFileManager::writeAtomically(const std::string& path, const Bytes& contents, Ref<NSError>* error) const {
    return storage::replaceFile(path, contents, true, error);
}

bool NSFileManager::copyItem(const std::string& from, const std::string& to, Ref<NSError>* error) const {
    if (!existsNoFollow(from)) return fail(error, std::make_error_code(std::errc::no_such_file_or_directory), from, false);
    if (existsNoFollow(to)) return fail(error, std::make_error_code(std::errc::file_exists), to, true);
    return copyUnderNewName(from, to, error);
}

bool NSFileManager::moveItem(const std::string& from, const std::string& to, Ref<NSError>* error) const {
    // One step that refuses a taken name: a check first and a rename after it
    // would let a racing move's file be replaced.
    const int failure = storage::renameWithoutReplacing(from, to);
    if (failure == 0) return true;
    if (failure == EXDEV) {
        if (!copyUnderNewName(from, to, error)) return false;
        return removeItem(from, error);
    }
    if (failure == ENOENT && !existsNoFollow(from)) {
        return fail(error, std::make_error_code(std::errc::no_such_file_or_directory), from, false);
    }
    return fail(error, std::error_code(failure, std::generic_category()), to, true);
}

bool NSFileManager::removeItem(const std::string& path, Ref<NSError>* error) const {
    if (path.empty() || !existsNoFollow(path)) {
        return fail(error, std::make_error_code(std::errc::no_such_file_or_directory), path, true);
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    return ec ? fail(error, ec, path, true) : true;
}

std::optional<std::vector<std::string>> NSFileManager::contentsOfDirectory(const std::string& path,
                                                                           Ref<NSError>* error) const {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        fail(error, ec, path, false);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // A copy's private folder is no item of the folder's, running or left by a killed copy.
        if (isPrivateCopyEntry(*it)) continue;
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        fail(error, ec, path, false);
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<NSFileAttributes> NSFileManager::attributesOfItem(const std::string& path, Ref<NSError>* error) const {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        fail(error, lastError(), path, false);
        return std::nullopt;
    }
    NSFileAttributes attributes;
    attributes.size = static_cast<std::uint64_t>(info.st_size);
    attributes.modificationDate = static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9;
    attributes.posixPermissions = info.st_mode & 07777;
    attributes.type = S_ISREG(info.st_mode)   ? NSFileType::Regular
                      : S_ISDIR(info.st_mode) ? NSFileType::Directory
                      : S_ISLNK(info.st_mode) ? NSFileType::SymbolicLink
                                              : NSFileType::Other;
    return attributes;
}

bool NSFileManager::setAttributes(const NSFileAttributeChanges& attributes, const std::string& path,
                                  Ref<NSError>* error) const {
    if (!existsNoFollow(path)) {
        return fail(error, std::make_error_code(std::errc::no_such_file_or_directory), path, true);
    }
    if (attributes.posixPermissions && ::chmod(path.c_str(), *attributes.posixPermissions & 07777) != 0) {
        return fail(error, lastError(), path, true);
    }
    if (attributes.modificationDate) {
        const double seconds = std::floor(*attributes.modificationDate);
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(seconds);
        times[1].tv_nsec = std::min(999999999L, std::lround((*attributes.modificationDate - seconds) * 1e9));
        if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return fail(error, lastError(), path, true);
    }
    return true;
}
