#pragma once
// A loopback TCP server for tests: listens on a free port of 127.0.0.1 and
// runs the handler on a thread of its own for every connection it accepts,
// at most kMaxConnections at once (any more, and one whose thread cannot be
// started, are closed at once). A connection whose handler ended is closed
// and its thread joined when the next one arrives, so a long run keeps only
// what is open. Destruction stops accepting, shuts every open connection (so
// blocked reads return) and waits for the handlers to end.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class TcpConnection {
public:
    explicit TcpConnection(int fd) : fd_(fd) {}
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Exactly `count` bytes; nullopt when the peer closes, on an error or when
    // `timeout` seconds pass first.
    std::optional<std::string> read(std::size_t count, double timeout = 5.0);
    // Whatever arrives first (up to 64 KiB); "" on close, error or time-out.
    std::string readSome(double timeout = 5.0);
    bool write(std::string_view bytes);
    void close();
    int fd() const { return fd_; }

private:
    bool waitReadable(double timeout);
    std::atomic<int> fd_;
};

class TcpTestServer {
public:
    static constexpr std::size_t kMaxConnections = 64;
    using Handler = std::function<void(TcpConnection&)>;

    explicit TcpTestServer(Handler handler);
    ~TcpTestServer();
    TcpTestServer(const TcpTestServer&) = delete;
    TcpTestServer& operator=(const TcpTestServer&) = delete;

    int port() const { return port_; }
    std::string host() const;
    std::size_t connectionCount() const { return accepted_.load(); }
    // Connections kept now: those whose handler runs, or ended since the last accept.
    std::size_t openCount() const;

private:
    struct Session {
        std::shared_ptr<TcpConnection> connection;
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    void acceptLoop();
    // Under the mutex: takes the sessions whose handler ended off the list.
    std::vector<std::thread> takeEnded();

    Handler handler_;
    int listenFd_ = -1;
    int port_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> accepted_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<Session> sessions_;
};

}  // namespace testsupport
