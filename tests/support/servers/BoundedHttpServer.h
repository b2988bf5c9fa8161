#pragma once
// The HTTP library's server with a bound on everything a client can make it
// hold (ServerLimits, read when it is made): workers from an
// OnDemandTaskQueue, connections beyond its workers and waiting room refused
// with 503 (closed unanswered on a TLS port), an idle or stalled connection closed at its deadline
// (ConnectionStream), a worker that cannot be started taken as a refused
// connection, and a request over its limits refused with a short text: its
// head (431), its body in any form (413), a compressed body (415). When the
// port is full, the connection that stalls on the request begun longest ago
// (waiting for a whole head, or for bytes of its body) is given up (503) for
// a new one, so that slow clients cannot keep everyone out. A refused
// connection lingers (LingeringCloser) so that its client reads the reply,
// not a reset.
// Plain, or TLS with a certificate chain and key from files.
//
//     testsupport::BoundedHttpServer server;
//     server.Get("/", handler);
//     server.bind_to_any_port("127.0.0.1");
//     server.listen_after_bind();
//
// Call listen_after_bind on this class, not through the library's.
#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>

#include "support/servers/ConnectionStream.h"
#include "support/servers/LingeringCloser.h"
#include "support/servers/OnDemandTaskQueue.h"
#include "support/servers/ServerLimits.h"

namespace testsupport {

class BoundedHttpServer : public httplib::Server {
public:
    static constexpr const char* kBusyReply = ConnectionStream::kBusyReply;
    static constexpr int kListenBacklog = 128;
    static constexpr const char* kBodyTooLargeText = "request body too large\n";

    explicit BoundedHttpServer(const ServerLimits& limits = ServerLimits::current());
    BoundedHttpServer(const std::string& certFile, const std::string& keyFile,
                      const ServerLimits& limits = ServerLimits::current());
    ~BoundedHttpServer() override;
    BoundedHttpServer(const BoundedHttpServer&) = delete;
    BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

    bool is_valid() const override;
    // As the library's, with a listening backlog that takes a burst whole:
    // the library's five made a burst's connections wait out the client's
    // retries (one second, then three) before they were even refused.
    bool listen_after_bind();
    bool isTls() const { return tlsContext_ != nullptr; }
    const ServerLimits& limits() const { return limits_; }
    // How workers are started, for tests that make it fail; set before listening.
    void setThreadStart(OnDemandTaskQueue::ThreadStart start) { threadStart_ = std::move(start); }
    // Connections closed unread because no worker could take them.
    std::size_t refusedCount() const { return refused_.load(); }
    // Connections given up, unfinished heads or bodies, to make room for new ones.
    std::size_t evictedCount() const { return evicted_.load(); }
    // Most bytes one request made the server read (head and body).
    std::size_t mostRequestBytes() const { return mostRequestBytes_.load(); }

private:
    bool process_and_close_socket(socket_t sock) override;
    // The open connection that stalls on the request begun longest ago is
    // told to end; false when none stalls (every request whole, or its bytes coming).
    bool evictLongestStalled();
    void closeServed(ConnectionStream& stream);

    const ServerLimits limits_;
    OnDemandTaskQueue::ThreadStart threadStart_;
    SSL_CTX* tlsContext_ = nullptr;
    bool tlsUnusable_ = false;
    std::atomic<std::size_t> refused_{0};
    std::atomic<std::size_t> evicted_{0};
    std::atomic<std::size_t> mostRequestBytes_{0};
    LingeringCloser lingering_;
    std::mutex openMutex_;
    std::set<ConnectionStream*> open_;
};

}  // namespace testsupport
