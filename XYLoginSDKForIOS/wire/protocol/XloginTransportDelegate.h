#pragma once
// What the transfer engine tells the transfer interface, once per request.
#include <optional>
#include <string>

#include "core/Bytes.h"

class XloginTransport;

class XloginTransportDelegate {
public:
    virtual ~XloginTransportDelegate() = default;
    virtual void tranSelfSuccess(XloginTransport& transport, const Bytes& data) = 0;
    // 1 the connection failed, 16 a package error ("rsp pkg error") or a
    // refusing reply code, 180 the server refused key agreement.
    virtual void tranSelfFailed(XloginTransport& transport, int result, const std::optional<std::string>& msg) = 0;
};
