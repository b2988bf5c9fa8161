#include "support/servers/LingeringCloser.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {
namespace {
// What one sweep reads of one connection at most (1 MiB), so that a client
// still sending cannot keep the sweep going, yet a refused upload drains
// before its linger ends rather than meet a reset.
constexpr int kLingeringReadsPerSweep = 256;

// False once the client has closed or the socket failed.
bool drainLingering(int fd) {
    char buffer[4096];
    for (int i = 0; i < kLingeringReadsPerSweep; ++i) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
    return true;
}
}  // namespace

LingeringCloser::LingeringCloser(std::size_t capacity, std::chrono::milliseconds linger)
    : capacity_(capacity), linger_(linger) {}

LingeringCloser::~LingeringCloser() {
    for (const Lingering& entry : lingering_) ::close(entry.fd);
}

void LingeringCloser::add(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (capacity_ == 0) {
        ::close(fd);
        return;
    }
    // Oldest first: those whose time is up, and any beyond the capacity.
    const auto now = Clock::now();
    while (!lingering_.empty() && (lingering_.size() >= capacity_ || lingering_.front().until <= now)) {
        drainLingering(lingering_.front().fd);
        ::close(lingering_.front().fd);
        lingering_.pop_front();
    }
    lingering_.push_back({fd, now + linger_});
}

void LingeringCloser::sweep() {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto now = Clock::now();
    for (auto entry = lingering_.begin(); entry != lingering_.end();) {
        if (drainLingering(entry->fd) && now < entry->until) {
            ++entry;
            continue;
        }
        ::close(entry->fd);
        entry = lingering_.erase(entry);
    }
}

std::size_t LingeringCloser::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lingering_.size();
}

}  // namespace testsupport
