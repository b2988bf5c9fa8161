/*
 * Serves plain or TLS connections under fixed limits, with one ConnectionStream on the stack per
 * socket. While the task queue is refusing, a socket gets a busy reply or, under TLS, nothing;
 * otherwise its stream is listed in open_, answers requests in a loop and leaves through
 * closeServed. The queue calls back into the server to evict a stalled stream from open_ and to
 * sweep the refused sockets kept in lingering_. openMutex_ guards open_ between those threads.
 */
#include "support/servers/BoundedHttpServer.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace testsupport {

BoundedHttpServer::BoundedHttpServer(const ServerLimits& limits)
    : limits_(limits), lingering_(limits.maxLingering, limits.refusalLinger) {
    new_task_queue = [this] {
        return new OnDemandTaskQueue(limits_, threadStart_, [this] { return evictLongestStalled(); },
                                     [this] { lingering_.sweep(); });
    };
    // The accepting thread wakes this often without connections, to close
    // lingering ones in time.
    set_idle_interval(std::chrono::milliseconds(50));
    set_payload_max_length(limits_.maxBodyBytes);
    // The library's own 413 has no text; a route's keeps its own.
    set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (response.status != 413 || !response.body.empty()) return HandlerResponse::Unhandled;
        response.set_content(kBodyTooLargeText, "text/plain");
        return HandlerResponse::Handled;
    }));
}

BoundedHttpServer::BoundedHttpServer(const std::string& certFile, const std::string& keyFile,
                                     const ServerLimits& limits)
    : BoundedHttpServer(limits) {
    tlsContext_ = SSL_CTX_new(TLS_server_method());
    if (!tlsContext_) {
        tlsUnusable_ = true;
        return;
    }
    SSL_CTX_set_options(tlsContext_, SSL_OP_NO_COMPRESSION | SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    SSL_CTX_set_min_proto_version(tlsContext_, TLS1_2_VERSION);
    // Stops at the first step that fails; the last one checks that the key belongs to the
    // certificate. The constructor doesn't throw on failure, so is_valid is how a caller learns of
    // it.
    tlsUnusable_ = SSL_CTX_use_certificate_chain_file(tlsContext_, certFile.c_str()) != 1 ||
                   SSL_CTX_use_PrivateKey_file(tlsContext_, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
                   SSL_CTX_check_private_key(tlsContext_) != 1;
}

BoundedHttpServer::~BoundedHttpServer() {
    if (tlsContext_) SSL_CTX_free(tlsContext_);
}

bool BoundedHttpServer::is_valid() const { return !tlsUnusable_; }

bool BoundedHttpServer::listen_after_bind() {
    // Listening again on a listening socket only sets its backlog.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, kListenBacklog);
    return httplib::Server::listen_after_bind();
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, limits_);
    if (OnDemandTaskQueue::refusing()) {
        ++refused_;
        // A TLS port only closes it: the handshake would hold the accepting thread.
        if (tlsContext_) return false;
        stream.refuse(kBusyReply);
        lingering_.add(stream.release());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(openMutex_);
        // Listed before the handshake, so a client that stalls there can be found for eviction
        // too.
        open_.insert(&stream);
    }
    bool answered = false;
    if (!tlsContext_ || stream.acceptTls(tlsContext_)) {
        const std::chrono::milliseconds idle(static_cast<long long>(keep_alive_timeout_sec_) * 1000);
        const auto stopped = [this] { return svr_sock_ == INVALID_SOCKET; };
        // Called once a request's head is parsed and before its body is read, so the body's limits
        // start there.
        const auto headRead = [&stream](httplib::Request& request) { stream.beginBody(request); };
        // With a keep-alive maximum of 5, left runs from 5 to 1, and the request served at 1 is
        // told to close the connection. A closed listening socket ends the wait for the next
        // request.
        for (std::size_t left = keep_alive_max_count_; left > 0 && stream.awaitRequest(idle, stopped); --left) {
            bool closed = false;
            answered = process_request(stream, left == 1, closed, headRead);
            if (!answered || closed || stream.refused()) break;
        }
    }
    closeServed(stream);
    return answered && !stream.refused();
}

// Unlists the stream before its stack frame ends; otherwise evictLongestStalled could follow a
// dangling pointer.
void BoundedHttpServer::closeServed(ConnectionStream& stream) {
    {
        std::lock_guard<std::mutex> lock(openMutex_);
        open_.erase(&stream);
    }
    std::size_t most = mostRequestBytes_.load();
    // Raises the shared maximum without a lock: a failed exchange reloads most, and the loop ends
    // once another thread has stored as much or more.
    while (stream.mostRequestBytes() > most && !mostRequestBytes_.compare_exchange_weak(most, stream.mostRequestBytes())) {
    }
    if (stream.refused()) lingering_.add(stream.release());
}

bool BoundedHttpServer::evictLongestStalled() {
    // Held through the eviction as well, which keeps closeServed from unlisting a stream, and its
    // owner from destroying it, while it is used here.
    std::lock_guard<std::mutex> lock(openMutex_);
    std::vector<std::pair<ConnectionStream::Clock::time_point, ConnectionStream*>> stalled;
    for (ConnectionStream* stream : open_) {
        const auto since = stream->stalledSince();
        // A default time point marks a stream that isn't stalled.
        if (since != ConnectionStream::Clock::time_point{}) stalled.emplace_back(since, stream);
    }
    // The earliest start comes first, so a stream stalled since second 3 is tried before one
    // stalled since second 7.
    std::sort(stalled.begin(), stalled.end());
    // One may have finished its head since it was looked at.
    for (const auto& [since, stream] : stalled) {
        if (stream->evict()) {
            ++evicted_;
            return true;
        }
    }
    return false;
}

}  // namespace testsupport
