#pragma once
// A port of 127.0.0.1 where connections are refused, for as long as this
// object lives: a socket bound to it that never listens. A port that was
// merely free a moment ago (freeLoopbackPort()) can be taken meanwhile by a
// server of another test process, which then answers what should be refused.
namespace testsupport {

class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
