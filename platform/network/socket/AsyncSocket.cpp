/*
 * Runs a TCP or TLS client connection on a private io thread and reports its progress as events on
 * the caller's dispatch queue. Public calls only check or prepare their arguments and then post to
 * the io thread, which owns the sockets and the two operation queues. Once a connection is
 * established, pumpWrites() and pumpReads() take one operation at a time from the front of their
 * queue and call themselves again on completion. Errors, timeouts and disconnect() all lead to
 * end(), which closes the socket and drops whatever is pending. BackgroundWork::busy() and idle()
 * bracket connects, operations and event deliveries.
 */
#include "network/socket/AsyncSocket.h"

#include <openssl/ssl.h>

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <array>
#include <atomic>
#include <cerrno>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "core/BackgroundWork.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"

namespace {
using AsyncTcp = asio::ip::tcp;
using AsyncTlsStream = asio::ssl::stream<AsyncTcp::socket>;
}  // namespace

// One write or read asked for.
struct AsyncSocketOp {
    // Links a timer to its operation: the timer carries only this number, since the operation
    // itself moves between threads and queues.
    std::uint64_t id = 0;
    long tag = 0;
    Bytes data;  // write: the bytes; read: the piece being filled
    std::size_t length = 0;
    // Optional target of a read; when null, the bytes reach the caller through didRead alone.
    std::shared_ptr<Bytes> buffer;
    std::size_t offset = 0;
    // 0 means no timer was started, and stopTimer() relies on that.
    RunLoop::TaskId timer = 0;
};

struct AsyncSocket::Impl : std::enable_shared_from_this<AsyncSocket::Impl> {
    Impl(Events e, std::shared_ptr<DispatchQueue> q) : events(std::move(e)), queue(std::move(q)) {}

    Events events;
    std::shared_ptr<DispatchQueue> queue;
    // Shared with every block put on the event queue, so that a block running after the socket is
    // gone can still read the flag without touching Impl.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    // Declared ahead of the resolver and both streams because members are destroyed in reverse
    // order and those objects need a living io_context.
    asio::io_context io;
    // Keeps io.run() from returning while nothing is pending; the destructor resets it to let the
    // thread finish.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    AsyncTcp::resolver resolver{io};
    std::thread thread;
    std::atomic<bool> connected{false};
    std::atomic<bool> connecting{false};
    // Guards caFile only, which callers may set on one thread while connect() copies it on
    // another.
    std::mutex caMutex;
    std::string caFile;

    // Touched on the io thread only.
    std::shared_ptr<asio::ssl::context> tlsContext;
    std::unique_ptr<AsyncTcp::socket> plain;
    std::unique_ptr<AsyncTlsStream> tls;
    // Raised by each startConnect(). Completion handlers compare it with the number they captured
    // and return on a mismatch, so a late result from an old socket cannot alter the flags or
    // queues of the new one.
    std::uint64_t generation = 0;
    // Atomic, unlike its neighbours, because write() and read() take numbers on the caller's
    // thread.
    std::atomic<std::uint64_t> nextOpId{1};
    bool open = false;  // a connection (or attempt) of this generation is live
    // Asio does not allow overlapping async_write calls on one stream, nor overlapping async_read
    // calls; these two flags keep at most one of each running.
    bool writing = false;
    bool reading = false;
    std::deque<AsyncSocketOp> writes;
    std::deque<AsyncSocketOp> reads;
    // Ids whose timer fired while the operation was not in either queue; enqueue() looks here
    // before accepting an operation.
    std::set<std::uint64_t> expiredEarly;

    // The two stream types share no base class, so `f` has to be a generic lambda that is compiled
    // once for each. startConnect() must have created one of them first.
    template <class F>
    void withStream(F&& f) {
        if (tls) f(*tls);
        else f(*plain);
    }

    AsyncTcp::socket& lowest() { return tls ? tls->next_layer() : *plain; }

    // `alive` is tested before the block runs because the block uses a raw `this`. idle() is
    // called even when the block is skipped, to match the busy() above.
    void post(std::function<void()> block) {
        BackgroundWork::busy();
        queue->async([alive = alive, block = std::move(block)] {
            if (alive->load()) block();
            BackgroundWork::idle();
        });
    }

    // Timed from the call itself (the caller's thread), so that a clock moved
    // right after the call still finds the timer in place.
    void startTimer(AsyncSocketOp& op, double timeout) {
        // Zero or a negative timeout means no limit. Otherwise the time spent waiting in the queue
        // counts too: with a timeout of 5 and 3 spent connecting, 2 remain for the transfer.
        if (timeout <= 0) return;
        std::weak_ptr<Impl> weak = weak_from_this();
        const std::uint64_t id = op.id;
        op.timer = RunLoop::main().postAfter(timeout, [weak, id] {
            auto self = weak.lock();
            if (!self) return;
            // The timer fires on the main run loop, so it hops to the io thread before looking at
            // the queues. The raw pointer is enough there, as the handler is held by an io_context
            // that Impl owns; a shared_ptr would make Impl keep itself alive.
            asio::post(self->io, [raw = self.get(), id] { raw->timedOut(id); });
        });
    }

    void stopTimer(const AsyncSocketOp& op) {
        if (op.timer != 0) RunLoop::main().cancel(op.timer);
    }

    void timedOut(std::uint64_t id) {
        if (!open) return;
        // Timed out before it reached this thread: it fails when it arrives.
        expiredEarly.insert(id);
        for (auto* list : {&writes, &reads}) {
            for (const auto& op : *list) {
                if (op.id != id) continue;
                expiredEarly.erase(id);
                const long tag = op.tag;
                post([this, tag] {
                    if (events.didTimeOut) events.didTimeOut(tag);
                });
                // One expired operation ends the whole connection. end() empties the list being
                // walked and destroys `op`, so the tag is copied beforehand and the loop must be
                // left right after. didTimeOut is posted ahead of didDisconnect.
                end(ETIMEDOUT, "Operation timed out");
                return;
            }
        }
    }

    void end(int code, std::string reason) {
        // Makes a second call harmless: after a failure has closed the connection, a following
        // disconnect() posts no further didDisconnect.
        if (!open) return;
        open = false;
        connected = false;
        asio::error_code ignored;
        resolver.cancel();
        if (plain || tls) {
            // Errors are ignored because the socket may not have connected yet, in which case
            // shutdown() fails but close() is still needed.
            lowest().shutdown(AsyncTcp::socket::shutdown_both, ignored);
            lowest().close(ignored);
        }
        // Each queued operation, and a connect still under way, holds one busy() that its own
        // completion will no longer give back. With 2 writes, 1 read and no connect pending, that
        // is 3 idle() calls. They come after post(), which has taken its own busy() by then.
        std::size_t pending = writes.size() + reads.size() + (connecting.exchange(false) ? 1 : 0);
        for (const auto& op : writes) stopTimer(op);
        for (const auto& op : reads) stopTimer(op);
        writes.clear();
        reads.clear();
        post([this, code, reason = std::move(reason)] {
            if (events.didDisconnect) events.didDisconnect(code, reason);
        });
        for (; pending > 0; --pending) BackgroundWork::idle();
    }

    void fail(const asio::error_code& ec) {
        // Only system errors carry a number that means something as errno. End of stream belongs
        // to another category and becomes ECONNRESET; other foreign errors, such as a failed name
        // lookup or certificate check, become EIO, so a failure is never reported as 0, the code
        // of a requested disconnect.
        int code = ec.category() == asio::system_category() ? ec.value() : 0;
        if (ec == asio::error::eof) code = ECONNRESET;
        if (code == 0) code = EIO;
        end(code, ec == asio::error::eof ? "Socket closed by remote peer" : ec.message());
    }

    void established(const AsyncTcp::endpoint& peer) {
        connected = true;
        connecting = false;
        // The event carries the numeric address that accepted the connection, not the name given
        // to connect().
        const std::string host = peer.address().to_string();
        const std::uint16_t port = peer.port();
        post([this, host, port] {
            if (events.didConnect) events.didConnect(host, port);
        });
        BackgroundWork::idle();
        // Operations asked for while the connection was being set up have been waiting in the
        // queues, and nothing else would start them.
        pumpWrites();
        pumpReads();
    }

    void pumpWrites() {
        if (!open || !connected || writing || writes.empty()) return;
        writing = true;
        const std::uint64_t gen = generation;
        withStream([this, gen](auto& stream) {
            // The buffer points into the front element. Later push_back calls on a deque do not
            // move existing elements, so queuing more writes while this one runs leaves it in
            // place.
            asio::async_write(stream, asio::buffer(writes.front().data),
                              [this, gen](const asio::error_code& ec, std::size_t) {
                                  if (gen != generation) return;
                                  writing = false;
                                  // end() has already cleared the queue when `open` is false, so
                                  // front() must not be touched.
                                  if (!open) return;
                                  if (ec) return fail(ec);
                                  AsyncSocketOp op = std::move(writes.front());
                                  writes.pop_front();
                                  stopTimer(op);
                                  post([this, tag = op.tag] {
                                      if (events.didWrite) events.didWrite(tag);
                                  });
                                  BackgroundWork::idle();
                                  pumpWrites();
                              });
        });
    }

    void pumpReads() {
        if (!open || !connected || reading || reads.empty()) return;
        reading = true;
        // Sized in full beforehand because async_read completes only when the whole buffer is
        // filled or an error occurs. A read of 10 bytes arriving as 4 and 6 gives a single
        // didRead.
        reads.front().data.assign(reads.front().length, 0);
        const std::uint64_t gen = generation;
        withStream([this, gen](auto& stream) {
            asio::async_read(stream, asio::buffer(reads.front().data),
                             [this, gen](const asio::error_code& ec, std::size_t) {
                                 if (gen != generation) return;
                                 reading = false;
                                 if (!open) return;
                                 if (ec) return fail(ec);
                                 AsyncSocketOp op = std::move(reads.front());
                                 reads.pop_front();
                                 stopTimer(op);
                                 post([this, op = std::move(op)] {
                                     if (op.buffer) {
                                         // Grows the caller's buffer but never shrinks it. With 4
                                         // bytes present, offset 4 and 6 bytes read, it becomes 10
                                         // and the first 4 are kept. This runs on the event queue,
                                         // just before the didRead that announces the piece.
                                         if (op.buffer->size() < op.offset + op.data.size())
                                             op.buffer->resize(op.offset + op.data.size());
                                         std::copy(op.data.begin(), op.data.end(),
                                                   op.buffer->begin() + static_cast<std::ptrdiff_t>(op.offset));
                                     }
                                     if (events.didRead) events.didRead(op.data, op.tag);
                                 });
                                 BackgroundWork::idle();
                                 pumpReads();
                             });
        });
    }

    void startConnect(const std::string& host, std::uint16_t port) {
        // The number changes before the old streams are destroyed, so their cancelled handlers
        // arrive with an outdated one.
        ++generation;
        open = true;
        writing = reading = false;
        plain.reset();
        tls.reset();
        // The presence of a context, built by connect() when a CA file is set, is what selects TLS
        // over plain TCP.
        if (tlsContext) {
            tls = std::make_unique<AsyncTlsStream>(io, *tlsContext);
            SSL_set_tlsext_host_name(tls->native_handle(), host.c_str());
            tls->set_verify_mode(asio::ssl::verify_peer);
            // verify_peer checks the certificate chain against the loaded CA file; this callback
            // additionally requires the certificate to match `host`.
            tls->set_verify_callback(asio::ssl::host_name_verification(host));
        } else {
            plain = std::make_unique<AsyncTcp::socket>(io);
        }
        const std::uint64_t gen = generation;
        // An address literal needs no lookup; Asio's resolver would start a
        // thread of its own just to hand it back.
        asio::error_code notAnAddress;
        const auto address = asio::ip::make_address(host, notAnAddress);
        if (!notAnAddress) {
            connectTo(std::array<AsyncTcp::endpoint, 1>{AsyncTcp::endpoint(address, port)}, gen);
            return;
        }
        resolver.async_resolve(
            host, std::to_string(port), asio::ip::resolver_base::numeric_service,
            [this, gen](const asio::error_code& ec, const AsyncTcp::resolver::results_type& results) {
                if (gen != generation || !open) return;
                if (ec) return fail(ec);
                connectTo(results, gen);
            });
    }

    // Tries the endpoints in turn, then shakes hands when the stream speaks TLS.
    template <class Endpoints>
    void connectTo(const Endpoints& endpoints, std::uint64_t gen) {
        asio::async_connect(lowest(), endpoints,
                            [this, gen](const asio::error_code& connectError, const AsyncTcp::endpoint& peer) {
                                if (gen != generation || !open) return;
                                if (connectError) return fail(connectError);
                                if (!tls) return established(peer);
                                // The TCP connection alone does not count as connected here:
                                // didConnect and the first pump wait until the handshake succeeds.
                                tls->async_handshake(asio::ssl::stream_base::client,
                                                     [this, gen, peer](const asio::error_code& handshakeError) {
                                                         if (gen != generation || !open) return;
                                                         if (handshakeError) return fail(handshakeError);
                                                         established(peer);
                                                     });
                            });
    }

    void enqueue(bool isWrite, AsyncSocketOp op) {
        // Without a live connection or attempt the operation is dropped without an event; only its
        // timer and busy() are settled. A write() made right after a successful connect() is kept,
        // because startConnect() was posted ahead of it.
        if (!open) {
            stopTimer(op);
            BackgroundWork::idle();
            return;
        }
        // The timer beat the operation to this thread, so it is reported now and ends the
        // connection just as timedOut() would have done.
        if (expiredEarly.erase(op.id) > 0) {
            BackgroundWork::idle();
            post([this, tag = op.tag] {
                if (events.didTimeOut) events.didTimeOut(tag);
            });
            return end(ETIMEDOUT, "Operation timed out");
        }
        if (isWrite) {
            writes.push_back(std::move(op));
            pumpWrites();
        } else {
            reads.push_back(std::move(op));
            pumpReads();
        }
    }
};

AsyncSocket::AsyncSocket(Events events, std::shared_ptr<DispatchQueue> eventQueue)
    : impl_(std::make_shared<Impl>(std::move(events), std::move(eventQueue))) {
    // The raw pointer holds because the destructor joins this thread before impl_ is released.
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

AsyncSocket::~AsyncSocket() {
    // Cleared first, so that the didDisconnect posted by the end() below is not delivered to an
    // owner that is being destroyed.
    impl_->alive->store(false);
    asio::post(impl_->io, [impl = impl_.get()] {
        impl->end(0, "");
        // With the guard gone, run() returns once the cancelled operations have finished, and the
        // join below can complete.
        impl->work.reset();
        impl->resolver.cancel();
    });
    if (impl_->thread.joinable()) impl_->thread.join();
    // Handlers still queued (none started) are dropped with the io context.
    impl_->io.stop();
}

void AsyncSocket::setTrustedCaFile(std::string pemPath) {
    // Takes effect at the next connect(), which copies the path; a connection already running is
    // not changed. An empty path selects plain TCP.
    std::lock_guard<std::mutex> lock(impl_->caMutex);
    impl_->caFile = std::move(pemPath);
}

bool AsyncSocket::connect(const std::string& host, std::uint16_t port, std::string* error) {
    auto refuse = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (host.empty() || port == 0) return refuse("No host or port to connect to");
    if (impl_->connected.load()) return refuse("Already connected");
    bool expected = false;
    // The exchange lets just one of several simultaneous callers start an attempt. From here on,
    // each refusal has to clear `connecting` and give back the busy() below.
    if (!impl_->connecting.compare_exchange_strong(expected, true)) return refuse("Already connecting");
    BackgroundWork::busy();
    // The CA file is read here so that a bad setting fails the call itself.
    std::string caFile;
    {
        std::lock_guard<std::mutex> lock(impl_->caMutex);
        caFile = impl_->caFile;
    }
    std::shared_ptr<asio::ssl::context> context;
    if (!caFile.empty()) {
        context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
        asio::error_code ec;
        context->load_verify_file(caFile, ec);
        if (ec) {
            impl_->connecting = false;
            BackgroundWork::idle();
            return refuse("The trusted CA file cannot be read");
        }
    }
    asio::post(impl_->io, [impl = impl_.get(), host, port, context = std::move(context)] {
        impl->tlsContext = context;
        impl->startConnect(host, port);
    });
    // True only says that the attempt was accepted. Whether it succeeds is told later by
    // didConnect or didDisconnect.
    return true;
}

void AsyncSocket::write(Bytes data, double timeout, long tag) {
    BackgroundWork::busy();
    AsyncSocketOp op;
    op.id = impl_->nextOpId++;
    op.tag = tag;
    op.data = std::move(data);
    // Must come before the move into the posted handler, so that the operation carries its timer
    // id along and can cancel it later.
    impl_->startTimer(op, timeout);
    asio::post(impl_->io, [impl = impl_.get(), op = std::move(op)]() mutable { impl->enqueue(true, std::move(op)); });
}

void AsyncSocket::read(std::size_t length, double timeout, long tag) { read(length, nullptr, 0, timeout, tag); }

void AsyncSocket::read(std::size_t length, std::shared_ptr<Bytes> buffer, std::size_t offset, double timeout,
                       long tag) {
    BackgroundWork::busy();
    AsyncSocketOp op;
    op.id = impl_->nextOpId++;
    op.tag = tag;
    op.length = length;
    op.buffer = std::move(buffer);
    op.offset = offset;
    impl_->startTimer(op, timeout);
    asio::post(impl_->io, [impl = impl_.get(), op = std::move(op)]() mutable {
        // A length of 0 or above kMaxRead ends a live connection with EMSGSIZE. The operation
        // never enters `reads`, so end() cannot settle it and its timer and busy() are handled
        // here. When nothing is open, enqueue() drops it instead.
        if (impl->open && (op.length == 0 || op.length > kMaxRead)) {
            impl->stopTimer(op);
            BackgroundWork::idle();
            return impl->end(EMSGSIZE, "Read length outside the frame");
        }
        impl->enqueue(false, std::move(op));
    });
}

void AsyncSocket::disconnect() {
    // Not connected from now on, so that a connect() right after is taken.
    impl_->connected = false;
    // Queued writes are not flushed: end() discards those not yet completed when it runs. Code 0
    // with an empty reason marks a requested close in didDisconnect.
    asio::post(impl_->io, [impl = impl_.get()] { impl->end(0, ""); });
}

bool AsyncSocket::isConnected() const { return impl_->connected.load(); }

// Covers name lookup, TCP connect and, where used, the TLS handshake, until established() or end()
// clears the flag.
bool AsyncSocket::isConnecting() const { return impl_->connecting.load(); }
