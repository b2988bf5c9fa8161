#pragma once
// Which addresses may carry a request: https anywhere, plain http only to this
// machine (127.0.0.0/8, "localhost", ::1), where tests and the demo backend
// listen. Clients of outside services whose base comes from settings check
// their base with it before sending anything.
#include <string_view>

class TransportPolicy {
public:
    // "localhost", "::1" (bracketed or not) and dotted 127.x.y.z.
    static bool isLoopbackHost(std::string_view host);
    // An absolute https URL, or an absolute http URL to a loopback host.
    static bool isTlsOrLoopback(std::string_view url);
};
