#pragma once
// One asynchronous TCP connection, optionally under TLS, on a thread of its
// own (Asio). Calls queue their work and return at once; writes and reads
// asked for before the connection stands wait for it and run in order. Every
// event reaches the owner's callbacks on the owner's serial queue, in the
// order it happened. Reads deliver exactly the length asked for. Each write
// and read carries a time-out timed by the main run loop's clock (tests move
// it with the virtual clock): when it passes first, didTimeOut is called and
// the connection ends. After a disconnect the socket may connect again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Bytes.h"

class DispatchQueue;

class AsyncSocket {
public:
    struct Events {
        std::function<void(const std::string& host, std::uint16_t port)> didConnect;
        std::function<void(long tag)> didWrite;
        // The piece read: exactly the length asked for. A read into a buffer
        // has already placed it there when this runs.
        std::function<void(const Bytes& piece, long tag)> didRead;
        std::function<void(long tag)> didTimeOut;
        // code 0: closed by disconnect(); otherwise a POSIX error number.
        std::function<void(int code, const std::string& reason)> didDisconnect;
    };
    // Reads longer than this end the connection (a framing error, not memory
    // to reserve on a peer's word).
    static constexpr std::size_t kMaxRead = 16u << 20;

    AsyncSocket(Events events, std::shared_ptr<DispatchQueue> eventQueue);
    // Ends the connection without further events and waits for its thread.
    ~AsyncSocket();
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    // TLS for the next connections: the peer must present a certificate for
    // the host it was reached by, issued by a CA of this PEM file. Empty:
    // plain TCP.
    void setTrustedCaFile(std::string pemPath);

    // Starts connecting; false, with the reason, when it cannot start (no
    // host, port 0, already connected or connecting, unreadable CA file).
    bool connect(const std::string& host, std::uint16_t port, std::string* error = nullptr);
    void write(Bytes data, double timeout, long tag);
    void read(std::size_t length, double timeout, long tag);
    // The piece is also copied into `buffer` at `offset` (grown to fit) on
    // the event queue, just before didRead.
    void read(std::size_t length, std::shared_ptr<Bytes> buffer, std::size_t offset, double timeout, long tag);
    void disconnect();
    bool isConnected() const;
    bool isConnecting() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};
