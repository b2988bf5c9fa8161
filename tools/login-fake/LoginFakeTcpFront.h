#pragma once
// The binary TCP front of the loopback login server: listens on 127.0.0.1
// (port 0 takes a free one), reads whole request frames (start byte, u16
// total length, the rest) and writes the server's answer. A request the
// server does not answer leaves the connection open and silent (a busy
// server); an unreadable frame closes it. Tests that check what a client
// does while its request is on the wire hold the answers back until they
// release them.
#include <atomic>
#include <cstddef>
#include <memory>

class LoginFakeServer;

class LoginFakeTcpFront {
public:
    // Throws std::runtime_error when the port cannot be bound.
    explicit LoginFakeTcpFront(LoginFakeServer& server, int port = 0);
    ~LoginFakeTcpFront();
    LoginFakeTcpFront(const LoginFakeTcpFront&) = delete;
    LoginFakeTcpFront& operator=(const LoginFakeTcpFront&) = delete;

    int port() const;
    std::size_t connectionCount() const;
    // Answers computed while held wait, in order, until releaseReplies().
    void holdReplies();
    void releaseReplies();
    std::size_t heldReplyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
