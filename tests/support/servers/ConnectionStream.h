#pragma once
// One accepted connection of a BoundedHttpServer as the HTTP library's
// stream: a non-blocking socket, plain or through TLS, whose every wait ends
// at a deadline. The library's own stream times out each read alone, so a
// client sending a byte a second held its worker for hours.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace testsupport {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the socket over: closes it (and its TLS session) when destroyed.
    ConnectionStream(int fd, std::chrono::milliseconds deadline);
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    // The TLS handshake under `context`, by the deadline; false when it fails.
    bool acceptTls(SSL_CTX* context);
    // Waits for the next request to begin: true when bytes are there before
    // `idle` ends and `stopped` turns true. From here the request must arrive
    // whole by the deadline, and its reply, once begun, be taken by another.
    bool awaitRequest(std::chrono::milliseconds idle, const std::function<bool()>& stopped);
    // Sends a short text as it stands, without waiting; for a refusal.
    void sendNow(const std::string& bytes);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    using httplib::Stream::write;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return fd_; }

private:
    // Until `events` (poll's) are ready, the deadline passes or `slice` ends.
    bool waitFor(short events, std::chrono::milliseconds slice) const;
    bool waitFor(short events) const { return waitFor(events, deadlineLength_); }
    // Whether the failed call of the TLS session or socket may be retried
    // once it is ready, having waited for that.
    bool waitToRetry(int result, short plainEvents) const;
    bool buffered() const;
    void beginReply() const;

    int fd_;
    SSL* ssl_ = nullptr;
    const std::chrono::milliseconds deadlineLength_;
    // Mutable: the library asks whether a reply may be written through a
    // const stream, and that question begins the reply's own deadline.
    mutable Clock::time_point deadline_;
    mutable bool replying_ = false;
    char buffer_[4096];
    std::size_t bufferStart_ = 0;
    std::size_t bufferEnd_ = 0;
};

}  // namespace testsupport
