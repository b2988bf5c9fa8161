#include "storage/ExclusiveRename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace storage {

int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int failure = errno;
    // EINVAL: the file system has no such flag; ENOSYS: the kernel has no renameat2.
    if (failure == EINVAL || failure == ENOSYS) return renameByLinking(from, to);
    return failure;
}

int renameByLinking(const std::string& from, const std::string& to) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(to.c_str(), 0700) != 0) return errno;
        // A rename replaces an empty folder: this one, made just now.
        if (::rename(from.c_str(), to.c_str()) == 0) return 0;
        const int failure = errno;
        ::rmdir(to.c_str());
        return failure;
    }
    // Links are not followed: a symbolic link moves as itself.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) return errno;
    if (::unlink(from.c_str()) == 0) return 0;
    const int failure = errno;
    ::unlink(to.c_str());
    return failure;
}

}  // namespace storage
