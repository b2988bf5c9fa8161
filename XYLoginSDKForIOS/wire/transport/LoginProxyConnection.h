#pragma once
// Posts one login packet as the body of an HTTP request to the login
// provider's proxy address (deployment setting "xyloginProxyHost", path
// "/cgi-bin/xlogin_proxy_login") and reports the answer to its delegate. The
// engines do not use it; the socket adapter answers the same delegate calls.
#include <memory>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "transport/LoginProxyConnectionDelegate.h"

class LoginProxyConnection : public NSObject {
public:
    LoginProxyConnection();
    ~LoginProxyConnection() override;

    // Always 0. The delegate is not owned and hears the outcome on the main
    // queue: the reply head, then the whole body, or the failure. The HTTP
    // status is not checked and nothing is retried.
    int sendData(const Bytes& body, double timeout, LoginProxyConnectionDelegate* delegate);
    void cancel();

    // The proxy address, or a given host ("host[:port]") for tests.
    static std::string proxyURL();
    void setProxyHost(std::string host) { proxyHost_ = std::move(host); }

private:
    LoginProxyConnectionDelegate* proxyDelegate_ = nullptr;
    Bytes rspData_;
    std::string proxyHost_;
};
