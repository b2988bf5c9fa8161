/*
 * One acceptor thread polls the listening socket and a wake pipe, and gives each accepted
 * connection a thread that runs the handler. The session list, guarded by the mutex, ties a
 * connection to its thread and to a flag the thread sets when the handler returns. The acceptor
 * clears out flagged sessions at the next accept; the destructor ends the acceptor first and then
 * the sessions.
 */
#include "support/servers/TcpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "support/servers/LoopbackPort.h"

namespace testsupport {

TcpConnection::~TcpConnection() { close(); }

void TcpConnection::close() {
    // The exchange hands the descriptor to one caller only, so a second close(), or the destructor
    // after it, does nothing.
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

bool TcpConnection::waitReadable(double timeout) {
    const int fd = fd_.load();
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // Seconds become milliseconds, 0.25 giving 250. A hang-up or an error also counts as readable,
    // and the recv() that follows reports it.
    return ::poll(&p, 1, static_cast<int>(timeout * 1000)) > 0;
}

std::optional<std::string> TcpConnection::read(std::size_t count, double timeout) {
    std::string out;
    while (out.size() < count) {
        // The wait starts afresh for each piece that arrives. Bytes gathered so far are dropped
        // when it runs out.
        if (!waitReadable(timeout)) return std::nullopt;
        char buffer[4096];
        const auto want = std::min(sizeof(buffer), count - out.size());
        const ssize_t n = ::recv(fd_.load(), buffer, want, 0);
        if (n <= 0) return std::nullopt;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

std::string TcpConnection::readSome(double timeout) {
    if (!waitReadable(timeout)) return "";
    char buffer[65536];
    const ssize_t n = ::recv(fd_.load(), buffer, sizeof(buffer), 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
}

bool TcpConnection::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; the default SIGPIPE
        // would end the whole test process.
        const ssize_t n = ::send(fd_.load(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

TcpTestServer::TcpTestServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(wakeFds_) != 0) {
        throw std::runtime_error("TcpTestServer: cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TcpTestServer::~TcpTestServer() {
    stopping_.store(true);
    const char wake = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds_[1], &wake, 1);
    // Once the acceptor is joined no session can be added, so none escapes the shutdown below.
    acceptor_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& session : sessions_) {
            const int fd = session.connection->fd();
            // shutdown() wakes a handler blocked in recv() but keeps the descriptor's number
            // taken; closing it is left to the connection.
            if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
        }
    }
    // Joined without the mutex, so a handler that calls openCount() on its way out can still
    // finish.
    for (auto& session : sessions_) session.thread.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

std::string TcpTestServer::host() const { return kLoopbackHost; }

std::size_t TcpTestServer::openCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_.size();
}

std::vector<std::thread> TcpTestServer::takeEnded() {
    std::vector<std::thread> ended;
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (!it->ended->load()) {
            ++it;
            continue;
        }
        // The threads are handed back rather than joined here, because the caller holds the mutex.
        ended.push_back(std::move(it->thread));
        it = sessions_.erase(it);
    }
    return ended;
}

void TcpTestServer::acceptLoop() {
    while (!stopping_.load()) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        // The wake byte is never read, so from then on poll() returns at once and the loop ends at
        // its stopping_ check.
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        auto connection = std::make_shared<TcpConnection>(fd);
        ++accepted_;
        std::vector<std::thread> ended;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Ended sessions go before the limit is checked: with 64 kept and 3 of them ended, 61
            // remain and the new connection is taken.
            ended = takeEnded();
            if (sessions_.size() < kMaxConnections) {
                // Shared by the thread and its session, since the session may be erased while the
                // thread is still unwinding.
                auto done = std::make_shared<std::atomic<bool>>(false);
                try {
                    std::thread thread([this, connection, done] {
                        handler_(*connection);
                        done->store(true);
                    });
                    sessions_.push_back({connection, std::move(thread), done});
                } catch (const std::system_error&) {
                    // No thread for it: refused like one over the limit.
                }
            }
        }
        // A connection not taken closes when the last reference to it goes.
        for (auto& thread : ended) thread.join();
    }
}

}  // namespace testsupport
