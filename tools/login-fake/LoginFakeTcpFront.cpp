#include "LoginFakeTcpFront.h"

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LoginFakeServer.h"
#include "core/Bytes.h"

namespace login_fake_tcp {
constexpr std::size_t kFakeFrameHead = 3;
constexpr std::chrono::milliseconds kLoginFakeAcceptPause{50};

// Lets answers go out at once, or keeps them until the test lets them go.
class LoginFakeReplyGate {
public:
    explicit LoginFakeReplyGate(asio::io_context& io) : io_(io) {}
    void send(std::function<void()> write) {
        std::unique_lock lock(mutex_);
        if (held_) {
            waiting_.push_back(std::move(write));
            return;
        }
        lock.unlock();
        write();
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        std::vector<std::function<void()>> waiting;
        {
            std::lock_guard lock(mutex_);
            held_ = false;
            waiting.swap(waiting_);
        }
        for (auto& write : waiting) asio::post(io_, std::move(write));
    }
    std::size_t waitingCount() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }

private:
    asio::io_context& io_;
    mutable std::mutex mutex_;
    bool held_ = false;
    std::vector<std::function<void()>> waiting_;
};

class LoginFakeTcpSession;
// The open sessions, oldest first, and how many (read from other threads).
struct LoginFakeTcpSessions {
    std::list<std::shared_ptr<LoginFakeTcpSession>> list;
    std::atomic<std::size_t> count{0};
};

// One connection. It is idle while it waits on its client: for the head of
// a request, for the rest of it, or to take an answer it does not read; an
// idle connection that gets no further within Limits::idleTimeout is
// closed. Only while the server answers, or the answer is held, is it busy. The front keeps its
// open sessions in the order they were accepted, and a session leaves that
// list when it closes. Runs on the front's one thread.
class LoginFakeTcpSession : public std::enable_shared_from_this<LoginFakeTcpSession> {
public:
    LoginFakeTcpSession(asio::ip::tcp::socket socket, LoginFakeServer& server, LoginFakeReplyGate& gate,
                        LoginFakeTcpSessions& open, std::chrono::seconds idleTimeout)
        : socket_(std::move(socket)), timer_(socket_.get_executor()), server_(server), gate_(gate), open_(open),
          idleTimeout_(idleTimeout) {}

    void start() {
        at_ = open_.list.insert(open_.list.end(), shared_from_this());
        open_.count = open_.list.size();
        readHead();
    }
    bool idle() const { return idle_; }

    void close() {
        if (closed_) return;
        closed_ = true;
        asio::error_code ignored;
        timer_.cancel();
        socket_.close(ignored);
        open_.list.erase(at_);
        open_.count = open_.list.size();
    }

private:
    // Waits on the client from now on: idle, and closed when the time runs out.
    void awaitClient() {
        idle_ = true;
        auto self = shared_from_this();
        timer_.expires_after(idleTimeout_);
        timer_.async_wait([self](const asio::error_code& ec) {
            if (!ec && self->idle_) self->close();
        });
    }

    void readHead() {
        buffer_.assign(kFakeFrameHead, 0);
        awaitClient();
        auto self = shared_from_this();
        asio::async_read(socket_, asio::buffer(buffer_), [self](const asio::error_code& ec, std::size_t) {
            if (ec || self->buffer_[0] != 0x02) return self->close();
            std::size_t total = (std::size_t(self->buffer_[1]) << 8) | self->buffer_[2];
            if (total <= kFakeFrameHead) return self->close();
            self->readRest(total - kFakeFrameHead);
        });
    }

    void readRest(std::size_t count) {
        frame_ = buffer_;
        buffer_.assign(count, 0);
        awaitClient();
        auto self = shared_from_this();
        asio::async_read(socket_, asio::buffer(buffer_), [self](const asio::error_code& ec, std::size_t) {
            if (ec) return self->close();
            self->idle_ = false;
            self->timer_.cancel();
            self->frame_.insert(self->frame_.end(), self->buffer_.begin(), self->buffer_.end());
            auto reply = self->server_.handle(self->frame_);
            if (!reply) {
                // Busy or unreadable: stay silent until the client gives up.
                self->readHead();
                return;
            }
            self->reply_ = std::move(*reply);
            self->gate_.send([self] { self->writeReply(); });
        });
    }

    void writeReply() {
        if (closed_) return;
        // A client that never reads keeps the answer from going out: it is
        // waiting on its client as much as one that sends nothing.
        awaitClient();
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(reply_), [self](const asio::error_code& writeError, std::size_t) {
            if (writeError) return self->close();
            self->readHead();
        });
    }

    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    LoginFakeServer& server_;
    LoginFakeReplyGate& gate_;
    LoginFakeTcpSessions& open_;
    const std::chrono::seconds idleTimeout_;
    std::list<std::shared_ptr<LoginFakeTcpSession>>::iterator at_;
    bool idle_ = false;
    bool closed_ = false;
    Bytes buffer_, frame_, reply_;
};
}  // namespace login_fake_tcp

// Named: the front's state keeps the gate and the sessions as members.
using login_fake_tcp::LoginFakeReplyGate;
using login_fake_tcp::LoginFakeTcpSession;
using login_fake_tcp::LoginFakeTcpSessions;

struct LoginFakeTcpFront::Impl {
    Impl(LoginFakeServer& s, int port, Limits l)
        : server(s), limits(l), acceptor(io), gate(io), acceptPause(io) {
        asio::error_code ec;
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
        // Set on the listener, so that accepted connections have them from
        // their first byte on.
        if (!ec) acceptor.set_option(asio::socket_base::send_buffer_size(l.socketBufferBytes), ec);
        if (!ec) acceptor.set_option(asio::socket_base::receive_buffer_size(l.socketBufferBytes), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) throw std::runtime_error("login fake: cannot listen on port " + std::to_string(port));
        boundPort = acceptor.local_endpoint().port();
        accept();
        thread = std::thread([this] { io.run(); });
    }

    // Closes the connection accepted first among those waiting on their
    // client; false when the server is answering every one.
    bool closeOldestIdle() {
        for (auto it = open.list.begin(); it != open.list.end(); ++it) {
            if (!(*it)->idle()) continue;
            const auto session = *it;
            session->close();
            return true;
        }
        return false;
    }

    void accept() {
        acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
            if (ec == asio::error::operation_aborted) return;
            if (ec) {
                // Out of descriptors (or any other failure): make room, wait
                // a moment and accept again, so the port never goes deaf.
                ++acceptFailures;
                if (ec == asio::error::no_descriptors || ec == std::errc::too_many_files_open_in_system)
                    closeOldestIdle();
                acceptPause.expires_after(login_fake_tcp::kLoginFakeAcceptPause);
                acceptPause.async_wait([this](const asio::error_code& waitError) {
                    if (!waitError) accept();
                });
                return;
            }
            ++connections;
            if (open.list.size() >= limits.maxConnections && !closeOldestIdle()) {
                asio::error_code ignored;
                socket.close(ignored);
            } else {
                std::make_shared<LoginFakeTcpSession>(std::move(socket), server, gate, open, limits.idleTimeout)
                    ->start();
            }
            accept();
        });
    }

    LoginFakeServer& server;
    const Limits limits;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    LoginFakeReplyGate gate;
    asio::steady_timer acceptPause;
    LoginFakeTcpSessions open;
    std::thread thread;
    int boundPort = 0;
    std::atomic<std::size_t> connections{0};
    std::atomic<std::size_t> acceptFailures{0};
};

LoginFakeTcpFront::LoginFakeTcpFront(LoginFakeServer& server, int port, Limits limits)
    : impl_(std::make_unique<Impl>(server, port, limits)) {}

LoginFakeTcpFront::~LoginFakeTcpFront() {
    impl_->io.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoginFakeTcpFront::port() const { return impl_->boundPort; }

std::size_t LoginFakeTcpFront::connectionCount() const { return impl_->connections.load(); }

std::size_t LoginFakeTcpFront::openConnectionCount() const { return impl_->open.count.load(); }

std::size_t LoginFakeTcpFront::acceptFailureCount() const { return impl_->acceptFailures.load(); }

void LoginFakeTcpFront::holdReplies() { impl_->gate.hold(); }

void LoginFakeTcpFront::releaseReplies() { impl_->gate.release(); }

std::size_t LoginFakeTcpFront::heldReplyCount() const { return impl_->gate.waitingCount(); }
