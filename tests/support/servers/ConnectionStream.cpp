#include "support/servers/ConnectionStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace testsupport {
namespace {
void connectionAddress(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(fd, raw, &length) : ::getsockname(fd, raw, &length)) != 0) return;
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

// A single call moves at most this much, so that its count fits an int.
constexpr std::size_t kConnectionStreamChunk = 1u << 30;
}  // namespace

ConnectionStream::ConnectionStream(int fd, std::chrono::milliseconds deadline)
    : fd_(fd), deadlineLength_(deadline), deadline_(Clock::now() + deadline) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

ConnectionStream::~ConnectionStream() {
    if (ssl_) {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
}

bool ConnectionStream::acceptTls(SSL_CTX* context) {
    ssl_ = SSL_new(context);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) return false;
    for (;;) {
        ERR_clear_error();
        const int result = SSL_accept(ssl_);
        if (result == 1) return true;
        if (!waitToRetry(result, POLLIN)) return false;
    }
}

bool ConnectionStream::awaitRequest(std::chrono::milliseconds idle, const std::function<bool()>& stopped) {
    const auto begun = Clock::now();
    deadline_ = begun + std::min(idle, deadlineLength_);
    replying_ = false;
    // In slices, so that a stopping server need not wait out the idle time.
    bool ready = buffered();
    while (!ready && !stopped()) {
        if (Clock::now() >= deadline_) return false;
        ready = waitFor(POLLIN, std::chrono::milliseconds(50));
    }
    deadline_ = begun + deadlineLength_;
    return ready && !stopped();
}

void ConnectionStream::sendNow(const std::string& bytes) {
    [[maybe_unused]] const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

bool ConnectionStream::buffered() const {
    return bufferStart_ < bufferEnd_ || (ssl_ && SSL_pending(ssl_) > 0);
}

void ConnectionStream::beginReply() const {
    if (replying_) return;
    replying_ = true;
    deadline_ = Clock::now() + deadlineLength_;
}

bool ConnectionStream::waitFor(short events, std::chrono::milliseconds slice) const {
    const auto now = Clock::now();
    if (now >= deadline_) return false;
    const auto left = std::min<Clock::duration>(deadline_ - now, slice);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    pollfd ready{fd_, events, 0};
    int result = 0;
    do {
        result = ::poll(&ready, 1, static_cast<int>(ms));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

bool ConnectionStream::waitToRetry(int result, short plainEvents) const {
    if (ssl_) {
        switch (SSL_get_error(ssl_, result)) {
            case SSL_ERROR_WANT_READ:
                return waitFor(POLLIN);
            case SSL_ERROR_WANT_WRITE:
                return waitFor(POLLOUT);
            default:
                return false;
        }
    }
    if (result >= 0) return false;
    if (errno == EINTR) return true;
    return (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(plainEvents);
}

bool ConnectionStream::is_readable() const { return buffered() || waitFor(POLLIN); }

bool ConnectionStream::is_writable() const {
    beginReply();
    return waitFor(POLLOUT);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (bufferStart_ >= bufferEnd_) {
        bufferStart_ = bufferEnd_ = 0;
        for (;;) {
            ERR_clear_error();
            const int count = ssl_ ? SSL_read(ssl_, buffer_, sizeof buffer_)
                                   : static_cast<int>(::recv(fd_, buffer_, sizeof buffer_, 0));
            if (count > 0) {
                bufferEnd_ = static_cast<std::size_t>(count);
                break;
            }
            if (!waitToRetry(count, POLLIN)) return count == 0 ? 0 : -1;
        }
    }
    const std::size_t count = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_ + bufferStart_, count);
    bufferStart_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    beginReply();
    if (size == 0) return 0;
    const std::size_t chunk = std::min(size, kConnectionStreamChunk);
    for (;;) {
        ERR_clear_error();
        const int count = ssl_ ? SSL_write(ssl_, ptr, static_cast<int>(chunk))
                               : static_cast<int>(::send(fd_, ptr, chunk, MSG_NOSIGNAL));
        if (count > 0) return count;
        if (!waitToRetry(count, POLLOUT)) return -1;
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    connectionAddress(fd_, true, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    connectionAddress(fd_, false, ip, port);
}

}  // namespace testsupport
