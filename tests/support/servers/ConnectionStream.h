#pragma once
// One accepted connection of a BoundedHttpServer as the HTTP library's
// stream: a non-blocking socket, plain or through TLS, whose every wait ends
// at a deadline. The library's own stream times out each read alone, so a
// client sending a byte a second held its worker for hours.
//
// It also holds each request to the ServerLimits, as the bytes pass: the
// library checks its body limit against a stated length only, and reads
// chunked bodies, bodies without a length and header lines whole, and
// unpacks compressed bodies whole. A head longer than maxHeadBytes or of more
// than maxHeaderLines lines, a body (any form, its framing counted) longer
// than maxBodyBytes, and a body with a Content-Encoding are refused: the
// stream sends the short reply itself (431, 413, 415; 503 for a body that
// would pass the process's maxBodyBytesInFlight) and stops serving (the
// connection lingers, drained, before it closes), and the library's own
// reply to the failed read goes nowhere.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "support/servers/BodyBudget.h"
#include "support/servers/ServerLimits.h"

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace testsupport {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr const char* kBusyReply =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n"
        "Connection: close\r\n\r\nserver busy\n";
    static constexpr const char* kBodyTooLargeReply =
        "HTTP/1.1 413 Payload Too Large\r\nContent-Type: text/plain\r\nContent-Length: 23\r\n"
        "Connection: close\r\n\r\nrequest body too large\n";
    static constexpr const char* kHeadTooLargeReply =
        "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Type: text/plain\r\nContent-Length: 25\r\n"
        "Connection: close\r\n\r\nrequest header too large\n";
    // No client of the demo ports compresses a request body; unpacked, a few
    // hundred bytes became hundreds of megabytes.
    static constexpr const char* kEncodingRefusedReply =
        "HTTP/1.1 415 Unsupported Media Type\r\nContent-Type: text/plain\r\nContent-Length: 35\r\n"
        "Connection: close\r\n\r\nrequest body encoding not accepted\n";

    // Takes the socket over: closes it (and its TLS session) when destroyed,
    // unless release() handed it on.
    ConnectionStream(int fd, const ServerLimits& limits);
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    // The TLS handshake under `context`, by the head deadline; false when it fails.
    bool acceptTls(SSL_CTX* context);
    // Waits for the next request to begin: true when bytes are there before
    // `idle` (and the head deadline) ends and `stopped` turns true. From
    // here its head must arrive by the head deadline, the whole request by
    // the request deadline, and its reply, once begun, be taken by another.
    bool awaitRequest(std::chrono::milliseconds idle, const std::function<bool()>& stopped);
    // The library has read the request's head: from here its body is
    // counted. A refused request's method is cleared, so that no route
    // takes it and nothing reads its body.
    void beginBody(httplib::Request& request);

    // Sends the reply (as it stands, without waiting) and refuses the
    // connection: no more is read or written through it.
    void refuse(std::string_view reply);
    bool refused() const { return refused_; }
    // Gives the connection up from another thread (503) while it waits for
    // bytes of its request (its head or body; the TLS handshake's too):
    // false otherwise (reading bytes that came, or answering a whole
    // request). Its reading side is shut, so that its waits end at once.
    bool evict();
    // When the request it waits for bytes of began; a zero time point while
    // it waits for none. Read from another thread.
    Clock::time_point stalledSince() const;
    // Most bytes one request read (head and body, framing included).
    std::size_t mostRequestBytes() const { return mostRequestBytes_; }
    // Ends the sending side (after a refusal) and hands the socket over
    // instead of closing it.
    int release();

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
    bool waitOnce(short events, std::chrono::milliseconds slice) const;
    // Until `events` are ready, the deadline passes or the connection is
    // evicted, looking at the last in slices.
    bool waitFor(short events) const;
    // Whether the failed call of the TLS session or socket may be retried
    // once it is ready, having waited for that.
    bool waitToRetry(int result, short plainEvents) const;
    bool buffered() const;
    void beginReply() const;
    // Counts bytes handed to the library; false (and refused) past a bound.
    bool count(const char* bytes, std::size_t size);
    // A refusal for an eviction noticed by this thread.
    bool refuseIfEvicted();

    int fd_;
    SSL* ssl_ = nullptr;
    const ServerLimits limits_;
    // Mutable: the library asks whether a reply may be written through a
    // const stream, and that question begins the reply's own deadline.
    mutable Clock::time_point deadline_;
    Clock::time_point requestDeadline_;
    mutable bool replying_ = false;
    // When the request began, and whether the thread waits for bytes of it now.
    std::atomic<Clock::rep> requestSince_;
    std::atomic<bool> awaitingBytes_{false};
    // Waiting for a head, reading a body or replying, or given up while
    // waiting for bytes: set by the connection's thread and, to evict it, by another.
    enum Stage : int { kHead, kBody, kEvicted };
    std::atomic<int> stage_{kHead};
    std::size_t headBytes_ = 0;
    std::size_t headLines_ = 0;
    std::size_t bodyBytes_ = 0;
    // The body bytes of the request in hand, given back when the next
    // request begins or the stream ends.
    BodyBudget bodyBudget_;
    std::size_t mostRequestBytes_ = 0;
    bool refused_ = false;
    char buffer_[4096];
    std::size_t bufferStart_ = 0;
    std::size_t bufferEnd_ = 0;
};

}  // namespace testsupport
