#pragma once
// What the login engines hear from their socket adapter, on the adapter's
// delivery queue.
#include <cstdint>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class NSError;
class SocketNetworkAdapter;

class SocketNetworkAdapterProtocol {
public:
    virtual ~SocketNetworkAdapterProtocol() = default;
    // A read of exactly the asked length completed.
    virtual void onSocketDidReadData(SocketNetworkAdapter& adapter, const Bytes& data, long tag) = 0;
    // The connection or the request failed (refused, reset, timed out, bad reply).
    virtual void onSocketDidDisconnectWithError(SocketNetworkAdapter& adapter, const Ref<NSError>& error) = 0;
    // The connection closed without an error (the engine asked for it).
    virtual void onSocketDidDisconnect(SocketNetworkAdapter& adapter) = 0;
    // Connected (binary socket), or the HTTP reply began.
    virtual void onSocketDidConnectToHost(SocketNetworkAdapter& adapter, const std::string& host,
                                          std::uint16_t port) = 0;
};
