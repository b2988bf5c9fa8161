#include "support/servers/BoundedHttpServer.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>

#include "support/servers/ConnectionStream.h"

namespace testsupport {

BoundedHttpServer::BoundedHttpServer(const ServerLimits& limits) : limits_(limits) {
    new_task_queue = [this] { return new OnDemandTaskQueue(limits_, threadStart_); };
    set_payload_max_length(limits_.maxBodyBytes);
    set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        if (response.status != 413) return HandlerResponse::Unhandled;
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
    ConnectionStream stream(sock, limits_.requestDeadline);
    if (OnDemandTaskQueue::refusing()) {
        ++refused_;
        // A TLS port only closes it: the handshake would hold the accepting thread.
        if (!tlsContext_) stream.sendNow(kBusyReply);
        return false;
    }
    if (tlsContext_ && !stream.acceptTls(tlsContext_)) return false;
    const std::chrono::milliseconds idle(static_cast<long long>(keep_alive_timeout_sec_) * 1000);
    const auto stopped = [this] { return svr_sock_ == INVALID_SOCKET; };
    bool answered = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && stream.awaitRequest(idle, stopped); --left) {
        bool closed = false;
        answered = process_request(stream, left == 1, closed, nullptr);
        if (!answered || closed) break;
    }
    return answered;
}

}  // namespace testsupport
