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
    // waits, up to maxWaiting of them, and any more are refused (503).
    std::size_t maxWorkers = 32;
    std::size_t maxWaiting = 32;
    // A worker with nothing to do for this long ends.
    std::chrono::milliseconds workerIdle{10000};
    // From the moment a connection may send a request, the whole request
    // must have arrived within this, and a reply once begun must be taken
    // within this; otherwise the connection is closed.
    std::chrono::milliseconds requestDeadline{30000};
    // A larger request body is refused with 413 and a short text.
    std::size_t maxBodyBytes = 16u << 20;

    static ServerLimits current();
    static void setCurrent(const ServerLimits& limits);
};

}  // namespace testsupport
