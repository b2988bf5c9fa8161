#include "LoginFakeHttpFront.h"

#include "LoginFakeServer.h"
#include "core/Bytes.h"
#include "support/servers/HttpTestServer.h"

LoginFakeHttpFront::LoginFakeHttpFront(LoginFakeServer& server, int port)
    : http_(std::make_unique<testsupport::HttpTestServer>(port)) {
    // A server that runs for long keeps no record of what anyone posted: it
    // counts the frames it was handed.
    http_->setRecording(false);
    http_->handle("POST", "/cgi-bin/xlogin_proxy_login", [this, &server](const testsupport::RecordedRequest& request) {
        ++frames_;
        auto reply = server.handle(toBytes(request.body));
        if (!reply) return testsupport::CannedReply{503, "text/plain", "busy"};
        return testsupport::CannedReply{200, "application/octet-stream", std::string(reply->begin(), reply->end())};
    });
}

LoginFakeHttpFront::~LoginFakeHttpFront() = default;

int LoginFakeHttpFront::port() const { return http_->port(); }

std::size_t LoginFakeHttpFront::requestCount() const { return frames_.load(); }

std::size_t LoginFakeHttpFront::recordedCount() const { return http_->requestCount(); }
