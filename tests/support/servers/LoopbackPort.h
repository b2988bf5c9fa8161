#pragma once
// Loopback helpers for the test servers.
#include <string>

namespace testsupport {

inline constexpr const char* kLoopbackHost = "127.0.0.1";

// A TCP port on 127.0.0.1 that was free a moment ago (bound to port 0, then
// released), for servers that must be told their port up front.
int freeLoopbackPort();
// True when something accepts TCP connections on 127.0.0.1:port.
bool loopbackPortAccepts(int port);

}  // namespace testsupport
