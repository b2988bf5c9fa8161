/*
 * Moves a server's bytes over one non-blocking socket, plain or TLS, waiting in poll until
 * deadline_ at the latest. Each request goes through awaitRequest, which resets the counters, then
 * reads of its head, beginBody, reads of its body, and writes of the reply; acceptTls comes first
 * on a TLS port. Bytes handed out by read pass count, which enforces the size limits. Once
 * refused_ is set, reads fail and writes are swallowed. Another thread steps in through evict and
 * stalledSince, which work on the atomics stage_, awaitingBytes_ and requestSince_.
 */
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
#include <cstdlib>
#include <cstring>

namespace testsupport {
namespace {
// On failure ip and port stay as they were; an address that is neither IPv4 nor IPv6 gives an
// empty ip and leaves port alone.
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
// How often a wait looks whether its connection was evicted.
constexpr std::chrono::milliseconds kConnectionStreamSlice(50);
}  // namespace

// The clocks start here, so a TLS handshake already spends the first head deadline. The socket is
// made non-blocking because a blocking recv or send would outlast deadline_.
ConnectionStream::ConnectionStream(int fd, const ServerLimits& limits)
    : fd_(fd),
      limits_(limits),
      deadline_(Clock::now() + std::min(limits.headDeadline, limits.requestDeadline)),
      requestDeadline_(Clock::now() + limits.requestDeadline),
      requestSince_(Clock::now().time_since_epoch().count()),
      bodyBudget_(limits.maxBodyBytesInFlight) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// After release() both ssl_ and fd_ are cleared, so nothing is closed here. Otherwise the session
// ends before its socket does, so that its closing message can still go out.
ConnectionStream::~ConnectionStream() {
    if (ssl_) {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
}

bool ConnectionStream::acceptTls(SSL_CTX* context) {
    ssl_ = SSL_new(context);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) return false;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, where an old entry would make a
        // call that only needs a retry look failed.
        ERR_clear_error();
        const int result = SSL_accept(ssl_);
        if (result == 1) return true;
        awaitingBytes_ = true;
        const bool retry = waitToRetry(result, POLLIN);
        awaitingBytes_ = false;
        if (!retry) {
            // Given up in the handshake: no text can reach the client, so
            // the connection is closed, not left to linger.
            return false;
        }
    }
}

bool ConnectionStream::awaitRequest(std::chrono::milliseconds idle, const std::function<bool()>& stopped) {
    const auto begun = Clock::now();
    // Only kBody goes back to kHead. A plain store could wipe out a kEvicted that another thread
    // has just set.
    int replied = kBody;
    stage_.compare_exchange_strong(replied, kHead);
    requestSince_ = begun.time_since_epoch().count();
    headBytes_ = headLines_ = bodyBytes_ = 0;
    bodyBudget_.reset();
    replying_ = false;
    requestDeadline_ = begun + limits_.requestDeadline;
    deadline_ = begun + std::min({idle, limits_.headDeadline, limits_.requestDeadline});
    // In slices, so that a stopping server need not wait out the idle time.
    bool ready = buffered();
    // A request already buffered behind the previous one is ready at once, so it does not count as
    // stalling.
    awaitingBytes_ = !ready;
    while (!ready && !stopped()) {
        if (refuseIfEvicted() || Clock::now() >= deadline_) break;
        ready = waitOnce(POLLIN, kConnectionStreamSlice);
    }
    awaitingBytes_ = false;
    // Eviction shuts the reading side, which makes poll report the socket ready, so the stage is
    // looked at again before the request counts as begun.
    if (!ready || stopped() || refuseIfEvicted()) return false;
    // With 10 s for a head and 30 s for a request, bytes that come after 4 s give the head until
    // 14 s; bytes after 25 s give it until 30 s, not 35 s.
    deadline_ = std::min(Clock::now() + limits_.headDeadline, requestDeadline_);
    return true;
}

void ConnectionStream::beginBody(httplib::Request& request) {
    int head = kHead;
    // The exchange fails when evict saw the thread waiting and marked the stage just as the last
    // bytes of the head came in.
    const bool evicted = !stage_.compare_exchange_strong(head, kBody);
    deadline_ = requestDeadline_;
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (evicted) {
        refuse(kBusyReply);
    } else if (!encoding.empty() && encoding != "identity") {
        refuse(kEncodingRefusedReply);
    } else if (request.has_header("Content-Length")) {
        // Read as the library reads it; it would read a longer body only to drop it.
        const std::string length = request.get_header_value("Content-Length");
        // A length equal to the limit passes. One too large for the type becomes the largest value
        // and is refused. A body let through here is still counted as it is read.
        if (std::strtoull(length.c_str(), nullptr, 10) > limits_.maxBodyBytes) refuse(kBodyTooLargeReply);
    }
    if (refused_) request.method.clear();
}

void ConnectionStream::refuse(std::string_view reply) {
    if (refused_) return;
    // The first refusal wins, so the client gets one reply even when a later check fails too.
    refused_ = true;
    if (ssl_) {
        // Only through a session that stands, and without waiting.
        if (SSL_is_init_finished(ssl_)) {
            ERR_clear_error();
            SSL_write(ssl_, reply.data(), static_cast<int>(reply.size()));
        }
        return;
    }
    // One attempt only: MSG_DONTWAIT keeps a full send buffer from holding the worker, and
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
    [[maybe_unused]] const auto sent = ::send(fd_, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// evict only marks the stage, and the 503 is sent here by the connection's own thread, because a
// TLS session must not be used by two threads at once. Also true after a refusal for another
// reason.
bool ConnectionStream::refuseIfEvicted() {
    if (stage_ == kEvicted) refuse(kBusyReply);
    return refused_;
}

bool ConnectionStream::evict() {
    // One reading what came, or answering a whole request, goes on.
    if (!awaitingBytes_) return false;
    int head = kHead;
    int body = kBody;
    // A failed exchange overwrites its expected value, hence the two variables. A second call
    // finds kEvicted and returns false, so a connection is given up once.
    if (!stage_.compare_exchange_strong(head, kEvicted) && !stage_.compare_exchange_strong(body, kEvicted)) {
        return false;
    }
    ::shutdown(fd_, SHUT_RD);
    return true;
}

ConnectionStream::Clock::time_point ConnectionStream::stalledSince() const {
    const bool stalls = awaitingBytes_ && stage_ != kEvicted;
    // The start is stored as raw clock ticks so that it can be atomic. A caller looking for the
    // earliest must pass over the zero.
    return Clock::time_point(Clock::duration(stalls ? requestSince_.load() : 0));
}

// The caller owns the returned descriptor. Freeing the session leaves the socket open, since
// SSL_set_fd does not hand over its ownership, and shutting the sending side lets the client see
// the end of the reply.
int ConnectionStream::release() {
    if (ssl_) {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    ::shutdown(fd_, SHUT_WR);
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool ConnectionStream::buffered() const {
    // SSL_pending counts bytes already decrypted inside the session, which poll on the socket
    // cannot see.
    return bufferStart_ < bufferEnd_ || (ssl_ && SSL_pending(ssl_) > 0);
}

void ConnectionStream::beginReply() const {
    // Only the first call of a reply sets its deadline; renewing it at each write would let a slow
    // reader hold the worker without end.
    if (replying_) return;
    replying_ = true;
    deadline_ = Clock::now() + limits_.requestDeadline;
}

bool ConnectionStream::waitOnce(short events, std::chrono::milliseconds slice) const {
    const auto now = Clock::now();
    if (now >= deadline_) return false;
    const auto left = std::min<Clock::duration>(deadline_ - now, slice);
    // Rounded up, because 0.4 ms cut to 0 would make poll return at once and the caller spin until
    // the deadline.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    pollfd ready{fd_, events, 0};
    int result = 0;
    do {
        result = ::poll(&ready, 1, static_cast<int>(ms));
    } while (result < 0 && errno == EINTR);
    // Hang-ups and errors count as ready too, so that the next read or write meets them.
    return result > 0;
}

bool ConnectionStream::waitFor(short events) const {
    // With 120 ms left the waits are 50, 50 and 20 ms, and the stage is looked at before each.
    while (stage_ != kEvicted && Clock::now() < deadline_) {
        if (waitOnce(events, kConnectionStreamSlice)) return true;
    }
    return false;
}

bool ConnectionStream::waitToRetry(int result, short plainEvents) const {
    if (ssl_) {
        // A TLS read may need the socket writable, and a write may need it readable, so the
        // session says what to wait for and plainEvents serves plain sockets only.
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

bool ConnectionStream::is_readable() const { return !refused_ && (buffered() || waitFor(POLLIN)); }

bool ConnectionStream::is_writable() const {
    // Answering true lets the library go on to its reply, which write then drops.
    if (refused_) return true;
    beginReply();
    return waitFor(POLLOUT);
}

bool ConnectionStream::count(const char* bytes, std::size_t size) {
    if (stage_ != kBody) {
        // The request line and the blank line that ends the head are lines too.
        const auto lines = static_cast<std::size_t>(std::count(bytes, bytes + size, '\n'));
        // With maxHeaderLines at 100, 102 line ends pass: the request line, 100 headers and the
        // blank line.
        if (headBytes_ + size > limits_.maxHeadBytes || headLines_ + lines > limits_.maxHeaderLines + 2) {
            refuse(kHeadTooLargeReply);
            return false;
        }
        headBytes_ += size;
        headLines_ += lines;
    } else {
        if (bodyBytes_ + size > limits_.maxBodyBytes) {
            refuse(kBodyTooLargeReply);
            return false;
        }
        if (!bodyBudget_.take(size)) {
            refuse(kBusyReply);
            return false;
        }
        bodyBytes_ += size;
    }
    mostRequestBytes_ = std::max(mostRequestBytes_, headBytes_ + bodyBytes_);
    return true;
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (refuseIfEvicted()) return -1;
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
            // Only a request's head and body are read.
            awaitingBytes_ = true;
            const bool retry = waitToRetry(count, POLLIN);
            awaitingBytes_ = false;
            if (!retry) {
                // An evicted socket reads as ended, just like one the client closed; checking
                // first sends the 503.
                if (refuseIfEvicted()) return -1;
                return count == 0 ? 0 : -1;
            }
        }
    }
    const std::size_t count = std::min(size, bufferEnd_ - bufferStart_);
    // Bytes are counted when handed out, not when received, so the start of a following request in
    // the same buffer is charged to that request. At most the rest of the buffer is returned, so a
    // caller asking for more must read again.
    if (!this->count(buffer_ + bufferStart_, count)) return -1;
    std::memcpy(ptr, buffer_ + bufferStart_, count);
    bufferStart_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // The library's own reply to a refused request goes nowhere.
    if (refused_) return static_cast<ssize_t>(size);
    beginReply();
    if (size == 0) return 0;
    const std::size_t chunk = std::min(size, kConnectionStreamChunk);
    for (;;) {
        ERR_clear_error();
        // A retry repeats the same pointer and size, as OpenSSL requires of an unfinished
        // SSL_write.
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
