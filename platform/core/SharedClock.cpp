/*
 * Keeps a time as whole microseconds in one 64-bit word of a file mapped MAP_SHARED, so processes
 * that open the same file see the same time. Atomic access to the word takes the place of a lock.
 */
#include "core/SharedClock.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<SharedClock> SharedClock::open(const std::filesystem::path& file, std::string* error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct stat info {};
    // A file that is too short is extended with zero bytes, which isSet() reads as not set.
    const bool sized = fd >= 0 && ::fstat(fd, &info) == 0 &&
                       (info.st_size >= static_cast<off_t>(sizeof(std::int64_t)) ||
                        ::ftruncate(fd, sizeof(std::int64_t)) == 0);
    void* mapped = sized ? ::mmap(nullptr, sizeof(std::int64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    // Saved before close() can overwrite it; the mapping outlives the descriptor.
    const int failure = errno;
    if (fd >= 0) ::close(fd);
    if (mapped == MAP_FAILED) {
        *error = "cannot share the clock through " + file.string() + ": " + std::strerror(failure);
        return nullptr;
    }
    return std::unique_ptr<SharedClock>(new SharedClock(static_cast<std::int64_t*>(mapped)));
}

SharedClock::~SharedClock() { ::munmap(word_, sizeof(std::int64_t)); }

bool SharedClock::isSet() const { return std::atomic_ref<std::int64_t>(*word_).load() != 0; }

double SharedClock::now() const { return static_cast<double>(std::atomic_ref<std::int64_t>(*word_).load()) / 1e6; }

void SharedClock::set(double seconds) {
    // 1.5 is stored as 1500000; a time that rounds to 0 counts as not set.
    std::atomic_ref<std::int64_t>(*word_).store(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}
