#include "LoginFakeTcpFront.h"

#include <asio.hpp>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LoginFakeServer.h"
#include "core/Bytes.h"

namespace login_fake_tcp {
constexpr std::size_t kFakeFrameHead = 3;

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

class LoginFakeTcpSession : public std::enable_shared_from_this<LoginFakeTcpSession> {
public:
    LoginFakeTcpSession(asio::ip::tcp::socket socket, LoginFakeServer& server, LoginFakeReplyGate& gate)
        : socket_(std::move(socket)), server_(server), gate_(gate) {}

    void start() { readHead(); }

private:
    void readHead() {
        buffer_.assign(kFakeFrameHead, 0);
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
        auto self = shared_from_this();
        asio::async_read(socket_, asio::buffer(buffer_), [self](const asio::error_code& ec, std::size_t) {
            if (ec) return self->close();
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
        auto self = shared_from_this();
        asio::async_write(socket_, asio::buffer(reply_), [self](const asio::error_code& writeError, std::size_t) {
            if (writeError) return self->close();
            self->readHead();
        });
    }

    void close() {
        asio::error_code ignored;
        socket_.close(ignored);
    }

    asio::ip::tcp::socket socket_;
    LoginFakeServer& server_;
    LoginFakeReplyGate& gate_;
    Bytes buffer_, frame_, reply_;
};
}  // namespace login_fake_tcp

// Named: the front's state keeps the gate and the sessions as members.
using login_fake_tcp::LoginFakeReplyGate;
using login_fake_tcp::LoginFakeTcpSession;

struct LoginFakeTcpFront::Impl {
    Impl(LoginFakeServer& s, int port) : server(s), acceptor(io), gate(io) {
        asio::error_code ec;
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) throw std::runtime_error("login fake: cannot listen on port " + std::to_string(port));
        boundPort = acceptor.local_endpoint().port();
        accept();
        thread = std::thread([this] { io.run(); });
    }

    void accept() {
        acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
            if (ec) return;
            ++connections;
            std::make_shared<LoginFakeTcpSession>(std::move(socket), server, gate)->start();
            accept();
        });
    }

    LoginFakeServer& server;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    LoginFakeReplyGate gate;
    std::thread thread;
    int boundPort = 0;
    std::atomic<std::size_t> connections{0};
};

LoginFakeTcpFront::LoginFakeTcpFront(LoginFakeServer& server, int port)
    : impl_(std::make_unique<Impl>(server, port)) {}

LoginFakeTcpFront::~LoginFakeTcpFront() {
    impl_->io.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoginFakeTcpFront::port() const { return impl_->boundPort; }

std::size_t LoginFakeTcpFront::connectionCount() const { return impl_->connections.load(); }

void LoginFakeTcpFront::holdReplies() { impl_->gate.hold(); }

void LoginFakeTcpFront::releaseReplies() { impl_->gate.release(); }

std::size_t LoginFakeTcpFront::heldReplyCount() const { return impl_->gate.waitingCount(); }
