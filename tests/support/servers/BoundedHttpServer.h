#pragma once
// The HTTP library's server with a bound on everything a client can make it
// hold (ServerLimits, read when it is made): workers from an
// OnDemandTaskQueue, connections beyond its workers and waiting room refused
// with 503 (closed unanswered on a TLS port), an idle or stalled connection closed at its deadline
// (ConnectionStream), a worker that cannot be started taken as a refused
// connection, and a body over the limit refused with 413 and a short text.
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
#include <string>

#include "support/servers/OnDemandTaskQueue.h"
#include "support/servers/ServerLimits.h"

namespace testsupport {

class BoundedHttpServer : public httplib::Server {
public:
    static constexpr const char* kBusyReply =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n"
        "Connection: close\r\n\r\nserver busy\n";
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

private:
    bool process_and_close_socket(socket_t sock) override;

    const ServerLimits limits_;
    OnDemandTaskQueue::ThreadStart threadStart_;
    SSL_CTX* tlsContext_ = nullptr;
    bool tlsUnusable_ = false;
    std::atomic<std::size_t> refused_{0};
};

}  // namespace testsupport
