#pragma once
// Loopback helpers for the test servers.
#include <sys/types.h>

#include <string>

namespace testsupport {

inline constexpr const char* kLoopbackHost = "127.0.0.1";

// A TCP port on 127.0.0.1 that was free a moment ago (bound to port 0, then
// released), for servers that must be told their port up front.
int freeLoopbackPort();
// A port of 127.0.0.1 free a moment ago, below the range the kernel hands out
// for port 0 and for outgoing connections: for a server that must come back
// on its port after a stop, which no other test's server or connection takes
// meanwhile. -1 when none was found.
int freeLoopbackPortBelowEphemeralRange();
// A connected socket to 127.0.0.1:port (the caller closes it); -1 when
// nothing accepts.
int connectToLoopback(int port);
// True when something accepts TCP connections on 127.0.0.1:port.
bool loopbackPortAccepts(int port);
// True when the socket listening on 127.0.0.1:port (or on every address at
// that port) is one of process `pid`'s own. A port that only accepts may be
// someone else's: a port chosen by freeLoopbackPort() can be taken by another
// process before the server meant for it binds it.
bool loopbackListenerBelongsTo(pid_t pid, int port);

}  // namespace testsupport
