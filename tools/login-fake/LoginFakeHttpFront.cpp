#include "LoginFakeHttpFront.h"

#include "LoginFakeServer.h"
#include "core/Bytes.h"
#include "support/servers/HttpTestServer.h"

LoginFakeHttpFront::LoginFakeHttpFront(LoginFakeServer& server, int port)
    : http_(std::make_unique<testsupport::HttpTestServer>(port)) {
    http_->handle("POST", "/cgi-bin/xlogin_proxy_login", [&server](const testsupport::RecordedRequest& request) {
        auto reply = server.handle(toBytes(request.body));
        if (!reply) return testsupport::CannedReply{503, "text/plain", "busy"};
        return testsupport::CannedReply{200, "application/octet-stream", std::string(reply->begin(), reply->end())};
    });
}

LoginFakeHttpFront::~LoginFakeHttpFront() = default;

int LoginFakeHttpFront::port() const { return http_->port(); }

std::size_t LoginFakeHttpFront::requestCount() const { return http_->requestCount(); }
