#pragma once
// What one loopback HTTP server may take on at once, read when the server is
// made. Every demo port is one such server in one process: the caps keep a
// flood of connections to one port from using up the threads and descriptors
// the others need (about 16 ports at 64 connections stay well under the
// process's descriptor limit), and an idle or stalled connection from holding
// a worker for good. Tests lower them to see a limit reached without waiting.
//
//     testsupport::ServerLimits limits = testsupport::ServerLimits::current();
//     limits.workerIdle = std::chrono::milliseconds(100);
//     testsupport::ServerLimits::setCurrent(limits);  // for servers made after
#include <chrono>
#include <cstddef>

namespace testsupport {

struct ServerLimits {
    // Workers answering at once; a connection that finds them all busy
    // waits, up to maxWaiting of them; one more takes the place of the
    // connection that stalls on the request begun longest ago (waiting for a
    // whole head, or for bytes of its body), or else is refused (503).
    std::size_t maxWorkers = 32;
    std::size_t maxWaiting = 32;
    // A worker with nothing to do for this long ends.
    std::chrono::milliseconds workerIdle{10000};
    // From the moment a connection may send a request, the whole request
    // must have arrived within this, and a reply once begun must be taken
    // within this; otherwise the connection is closed.
    std::chrono::milliseconds requestDeadline{30000};
    // A request's first byte must come within this of the moment it may be
    // sent, and its head (request line and header lines) within this of its
    // first byte. While it waits for bytes of its head or body, a
    // connection may also be given up (503) to make room for a new one when
    // the port is full, the longest stalled first.
    std::chrono::milliseconds headDeadline{10000};
    // A larger request body, in any form (a length, chunks, or read to the
    // end; its framing counted), is refused with 413 and a short text.
    std::size_t maxBodyBytes = 16u << 20;
    // Body bytes read and not yet done with, across every server of the
    // process (BodyBudget): a body that would pass it is refused like a
    // full port (503), so that bodies sent to every port at once cannot
    // take the process out of memory.
    std::size_t maxBodyBytesInFlight = 256u << 20;
    // A longer head, or one of more lines, is refused with 431.
    std::size_t maxHeadBytes = 64u << 10;
    std::size_t maxHeaderLines = 128;
    // A refused connection, its reply sent, is read to its end for at most
    // this long before it is closed, so that its client reads the reply
    // rather than a reset; at most maxLingering of them, the oldest closed first.
    std::chrono::milliseconds refusalLinger{1000};
    std::size_t maxLingering = 64;

    static ServerLimits current();
    static void setCurrent(const ServerLimits& limits);
};

}  // namespace testsupport
