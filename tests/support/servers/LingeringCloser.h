#pragma once
// Refused connections of a BoundedHttpServer on their way out: their reply
// sent and their sending side shut, each is read to its end and dropped
// before it is closed. Closed at once with the client's request still unread,
// a connection is reset, and the client met the reset instead of the reply.
// Nothing here waits: the accepting thread sweeps them while no connection
// arrives, and a new one closes those whose time is up.
#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>

namespace testsupport {

class LingeringCloser {
public:
    using Clock = std::chrono::steady_clock;

    // At most `capacity` at once (a new one closes the oldest), each for at
    // most `linger`.
    LingeringCloser(std::size_t capacity, std::chrono::milliseconds linger);
    ~LingeringCloser();
    LingeringCloser(const LingeringCloser&) = delete;
    LingeringCloser& operator=(const LingeringCloser&) = delete;

    // Takes the socket over (see ConnectionStream::release).
    void add(int fd);
    // Reads what each has waiting, and closes those whose client closed,
    // that failed or whose time is up.
    void sweep();
    std::size_t size() const;

private:
    struct Lingering {
        int fd;
        Clock::time_point until;
    };

    const std::size_t capacity_;
    const std::chrono::milliseconds linger_;
    mutable std::mutex mutex_;
    std::deque<Lingering> lingering_;
};

}  // namespace testsupport
