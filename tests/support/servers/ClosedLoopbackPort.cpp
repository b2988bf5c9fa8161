/*
 * Binds a TCP socket to a loopback port that the kernel picks and holds it without listening,
 * until the destructor closes it.
 */
#include "support/servers/ClosedLoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

ClosedLoopbackPort::ClosedLoopbackPort() {
    // Without SO_REUSEADDR no other socket can bind the port while it is held.
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks bind for a free one, which getsockname then writes back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // No destructor runs for a constructor that throws, so the socket is closed here.
        if (socket_ >= 0) ::close(socket_);
        throw std::runtime_error("no loopback port could be held");
    }
    port_ = ntohs(address.sin_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort() { ::close(socket_); }

}  // namespace testsupport
