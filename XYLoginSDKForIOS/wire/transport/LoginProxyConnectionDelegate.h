#pragma once
// What the login proxy channel reports. Every call is optional: the empty
// defaults stand for a delegate that does not answer it.
#include <cstdint>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class LoginProxyConnection;
class NSError;

class LoginProxyConnectionDelegate {
public:
    virtual ~LoginProxyConnectionDelegate() = default;
    // The reply head arrived (host of the reply's address, port 80).
    virtual void proxyConnectionDidConnectToHost(LoginProxyConnection*, const std::string&, std::uint16_t) {}
    // The whole reply body.
    virtual void proxyConnectionDidReceiveData(LoginProxyConnection*, const Bytes&) {}
    virtual void proxyConnectionDidFailWithError(LoginProxyConnection*, const Ref<NSError>&) {}
};
