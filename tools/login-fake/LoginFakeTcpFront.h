#pragma once
// The binary TCP front of the loopback login server: listens on 127.0.0.1
// (port 0 takes a free one), reads whole request frames (start byte, u16
// total length, the rest) and writes the server's answer. A request the
// server does not answer leaves the connection open and silent (a busy
// server); an unreadable frame closes it. Tests that check what a client
// does while its request is on the wire hold the answers back until they
// release them.
//
// Each connection's socket buffers are Limits::socketBufferBytes. It keeps
// at most Limits::maxConnections open: a new one closes the oldest
// that waits on its client, for a request, the rest of one or to read an
// answer (or is refused when the server is answering every one), and one
// that keeps the front waiting for Limits::idleTimeout is closed. A failed accept (out of
// descriptors) closes the oldest waiting one, pauses a moment and accepts
// again.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

class LoginFakeServer;

class LoginFakeTcpFront {
public:
    struct Limits {
        std::size_t maxConnections = 512;
        std::chrono::seconds idleTimeout{120};
        // The kernel's send and receive buffers of each connection (fixed,
        // not grown with the traffic): what a client that stops reading
        // leaves waiting on its way.
        int socketBufferBytes = 64 * 1024;
    };
    // Throws std::runtime_error when the port cannot be bound.
    explicit LoginFakeTcpFront(LoginFakeServer& server, int port = 0) : LoginFakeTcpFront(server, port, Limits{}) {}
    LoginFakeTcpFront(LoginFakeServer& server, int port, Limits limits);
    ~LoginFakeTcpFront();
    LoginFakeTcpFront(const LoginFakeTcpFront&) = delete;
    LoginFakeTcpFront& operator=(const LoginFakeTcpFront&) = delete;

    int port() const;
    // Connections accepted in all, open now, and accepts that failed.
    std::size_t connectionCount() const;
    std::size_t openConnectionCount() const;
    std::size_t acceptFailureCount() const;
    // Answers computed while held wait, in order, until releaseReplies().
    void holdReplies();
    void releaseReplies();
    std::size_t heldReplyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
