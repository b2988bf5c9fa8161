/*
 * Runs one TCP connection on a thread of its own, driven by an asio event loop. The public methods
 * post their work to that loop, so queues and flags need no lock, and events go to the sink on the
 * same thread. Reads and writes asked for before the connection stands wait in their queues, then
 * run one at a time per direction. The first error or close ends the channel for good, so a new
 * connection needs a new channel.
 */
#include "transport/XloginTcpChannel.h"

#include <asio.hpp>
#include <atomic>
#include <cerrno>
#include <deque>
#include <thread>
#include <utility>

#include "core/BackgroundWork.h"

struct XloginTcpChannel::Impl {
    explicit Impl(Sink s) : sink(std::move(s)) {}

    // Declared before the resolver and socket built on it, so that it outlives them: members are
    // destroyed in reverse order.
    asio::io_context io;
    // Keeps io.run() from returning while nothing is pending, for instance before the first
    // connect.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::tcp::resolver resolver{io};
    asio::ip::tcp::socket socket{io};
    std::thread thread;
    Sink sink;
    // Atomic because isConnected() reads it from other threads.
    std::atomic<bool> connected{false};
    // Touched on the channel's thread only.
    bool ended = false;
    bool writing = false;
    bool reading = false;
    // A connect, write or read asked for and not yet answered keeps the
    // process busy (BackgroundWork) until its event went to the sink.
    bool connecting = false;
    // The front entry is the one in flight. It stays queued until its handler runs, which keeps
    // its buffer alive; appending to a deque does not move it.
    std::deque<std::pair<Bytes, long>> writes;
    std::deque<std::pair<std::size_t, long>> reads;
    Bytes readBuffer;

    void emit(XloginTcpEvent event) {
        if (sink) sink(std::move(event));
    }

    // The flag is set first: handlers cancelled by the closing below run later, see it and return
    // without touching the emptied queues. Code 0 means a close without error.
    void end(long code, std::string text) {
        if (ended) return;
        ended = true;
        connected = false;
        asio::error_code ignored;
        resolver.cancel();
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        // Gives back the busy() of requests still open, so it must count before the queues are
        // cleared: a pending connect, two writes and one read make four idle() calls.
        for (std::size_t i = (connecting ? 1 : 0) + writes.size() + reads.size(); i > 0; --i) BackgroundWork::idle();
        connecting = false;
        writes.clear();
        reads.clear();
        XloginTcpEvent event;
        event.kind = XloginTcpEvent::Kind::Closed;
        event.errorCode = code;
        event.errorText = std::move(text);
        emit(std::move(event));
    }

    // System error numbers pass through, so a refused connection keeps ECONNREFUSED. A close by
    // the peer becomes ECONNRESET, and a failed name lookup becomes EIO with its own text. Code 0
    // is thus kept for a wanted close.
    void fail(const asio::error_code& ec) {
        long code = ec.category() == asio::system_category() ? ec.value() : 0;
        if (ec == asio::error::eof) code = ECONNRESET;
        if (code == 0) code = EIO;
        end(code, ec == asio::error::eof ? "Socket closed by remote peer" : ec.message());
    }

    // Overlapping async_write calls on one socket could mix their bytes, so the next write starts
    // from the handler of the last.
    void pumpWrites() {
        if (ended || !connected || writing || writes.empty()) return;
        writing = true;
        asio::async_write(socket, asio::buffer(writes.front().first), [this](const asio::error_code& ec, std::size_t) {
            writing = false;
            if (ended) return;
            // The failed write is still at the front, so end() counts its idle().
            if (ec) return fail(ec);
            XloginTcpEvent event;
            event.kind = XloginTcpEvent::Kind::Written;
            event.tag = writes.front().second;
            writes.pop_front();
            emit(std::move(event));
            BackgroundWork::idle();
            pumpWrites();
        });
    }

    void pumpReads() {
        if (ended || !connected || reading || reads.empty()) return;
        reading = true;
        // async_read completes once the buffer is full, so the buffer's size is the exact length
        // asked for. If the peer closes earlier, the partial bytes are not delivered.
        readBuffer.assign(reads.front().first, 0);
        asio::async_read(socket, asio::buffer(readBuffer), [this](const asio::error_code& ec, std::size_t) {
            reading = false;
            if (ended) return;
            if (ec) return fail(ec);
            XloginTcpEvent event;
            event.kind = XloginTcpEvent::Kind::Read;
            event.tag = reads.front().second;
            event.data = std::move(readBuffer);
            reads.pop_front();
            emit(std::move(event));
            BackgroundWork::idle();
            pumpReads();
        });
    }
};

// The thread starts once Impl is complete. Its raw pointer stays valid because the destructor
// joins before impl_ is released.
XloginTcpChannel::XloginTcpChannel(Sink sink) : impl_(std::make_unique<Impl>(std::move(sink))) {
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

// Clearing the sink first means no Closed event reaches an owner that is going away. Dropping the
// work guard lets run() return after the cancelled handlers have drained. Because of the join, the
// channel must not be destroyed from inside its sink, which runs on that very thread.
XloginTcpChannel::~XloginTcpChannel() {
    asio::post(impl_->io, [impl = impl_.get()] {
        impl->sink = nullptr;
        impl->end(0, "");
        impl->work.reset();
    });
    if (impl_->thread.joinable()) impl_->thread.join();
}

void XloginTcpChannel::connect(const std::string& host, std::uint16_t port) {
    // Counted on the caller's thread, so the process is busy before the posted work gets its turn.
    BackgroundWork::busy();
    asio::post(impl_->io, [impl = impl_.get(), host, port] {
        if (impl->ended) return BackgroundWork::idle();
        if (impl->connecting) BackgroundWork::idle();  // one connect at a time counts
        impl->connecting = true;
        impl->resolver.async_resolve(
            host, std::to_string(port), asio::ip::resolver_base::numeric_service,
            [impl](const asio::error_code& ec, const asio::ip::tcp::resolver::results_type& results) {
                if (impl->ended) return;
                if (ec) return impl->fail(ec);
                // Tries the resolved addresses in turn until one accepts; the event then carries
                // that numeric address, not the name asked for.
                asio::async_connect(impl->socket, results,
                                    [impl](const asio::error_code& connectError, const asio::ip::tcp::endpoint& peer) {
                                        if (impl->ended) return;
                                        if (connectError) return impl->fail(connectError);
                                        impl->connected = true;
                                        XloginTcpEvent event;
                                        event.kind = XloginTcpEvent::Kind::Connected;
                                        event.host = peer.address().to_string();
                                        event.port = peer.port();
                                        impl->emit(std::move(event));
                                        if (impl->connecting) {
                                            impl->connecting = false;
                                            BackgroundWork::idle();
                                        }
                                        impl->pumpWrites();
                                        impl->pumpReads();
                                    });
            });
    });
}

void XloginTcpChannel::write(Bytes data, long tag) {
    BackgroundWork::busy();
    asio::post(impl_->io, [impl = impl_.get(), data = std::move(data), tag]() mutable {
        if (impl->ended) return BackgroundWork::idle();
        impl->writes.emplace_back(std::move(data), tag);
        impl->pumpWrites();
    });
}

void XloginTcpChannel::read(std::size_t length, long tag) {
    BackgroundWork::busy();
    asio::post(impl_->io, [impl = impl_.get(), length, tag] {
        if (impl->ended) return BackgroundWork::idle();
        // A bad length ends the whole connection, not just this read. The read was not queued, so
        // end() cannot count it and its idle() is called here.
        if (length == 0 || length > kMaxRead) {
            BackgroundWork::idle();
            return impl->end(EMSGSIZE, "Read length outside the frame");
        }
        impl->reads.emplace_back(length, tag);
        impl->pumpReads();
    });
}

// Queued writes are dropped, not flushed.
void XloginTcpChannel::close() {
    asio::post(impl_->io, [impl = impl_.get()] { impl->end(0, ""); });
}

bool XloginTcpChannel::isConnected() const { return impl_->connected.load(); }
