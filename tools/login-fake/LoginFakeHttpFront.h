#pragma once
// The HTTP front of the loopback login server: one POST of a request frame
// to "/cgi-bin/xlogin_proxy_login" on 127.0.0.1 (port 0 takes a free one),
// answered with the server's reply frame; 503 when the server is busy or
// cannot read the request. It keeps no record of the requests it served.
#include <atomic>
#include <cstddef>
#include <memory>

class LoginFakeServer;
namespace testsupport {
class HttpTestServer;
}

class LoginFakeHttpFront {
public:
    explicit LoginFakeHttpFront(LoginFakeServer& server, int port = 0);
    ~LoginFakeHttpFront();
    LoginFakeHttpFront(const LoginFakeHttpFront&) = delete;
    LoginFakeHttpFront& operator=(const LoginFakeHttpFront&) = delete;

    int port() const;
    // Request frames posted to the login path.
    std::size_t requestCount() const;
    // Requests of any path still kept in memory: none.
    std::size_t recordedCount() const;

private:
    std::atomic<std::size_t> frames_{0};
    std::unique_ptr<testsupport::HttpTestServer> http_;
};
