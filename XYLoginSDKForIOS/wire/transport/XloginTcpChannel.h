#pragma once
// One binary TCP connection to a login server on a thread of its own (Asio).
// Calls queue their work on that thread and return at once; writes and reads
// made before the connection stands wait for it and then run in order. Every
// outcome is handed to the sink, on the channel's thread: the owner moves it
// to its own queue. Reads deliver exactly the length asked for, never more;
// a length over kMaxRead is refused as an error. Time-outs are the owner's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Bytes.h"

struct XloginTcpEvent {
    enum class Kind { Connected, Written, Read, Closed };
    Kind kind = Kind::Closed;
    long tag = 0;
    Bytes data;
    std::string host;  // Connected: the peer's address text
    std::uint16_t port = 0;
    long errorCode = 0;  // Closed: 0 when the owner closed it, else a POSIX code
    std::string errorText;
};

class XloginTcpChannel {
public:
    using Sink = std::function<void(XloginTcpEvent)>;
    static constexpr std::size_t kMaxRead = 0xFFFF;

    explicit XloginTcpChannel(Sink sink);
    // Closes the connection and waits for the channel's thread to end; the
    // sink is not called any more afterwards.
    ~XloginTcpChannel();
    XloginTcpChannel(const XloginTcpChannel&) = delete;
    XloginTcpChannel& operator=(const XloginTcpChannel&) = delete;

    void connect(const std::string& host, std::uint16_t port);
    void write(Bytes data, long tag);
    void read(std::size_t length, long tag);
    // Closes without an error (a Closed event with code 0).
    void close();
    bool isConnected() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
