/*
 * Keeps one settable network status and probes single hosts with a trial TCP connection.
 * setStatus() swaps the atomic status and posts the change on the main thread, at once or through
 * the main queue. reachabilityOfHost() reads that same status first, then resolves the name and
 * tries its addresses through connectsWithin(). A probe leaves the stored status alone and posts
 * nothing.
 */
#include "network/Reachability.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>

#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/HostAndPort.h"

Ref<Reachability> Reachability::shared() {
    static const Ref<Reachability> monitor = New<Reachability>();
    return monitor;
}

void Reachability::setStatus(NetworkStatus status) {
    // exchange() stores and compares in one step, so when two threads set the same new status just
    // one of them announces it.
    if (status_.exchange(status) == status) return;
    auto self = selfRef();
    // The captured reference keeps the monitor alive until a queued announcement runs, and the
    // captured status is this call's, even if another change follows.
    auto announce = [self, status] {
        NSNotificationCenter::defaultCenter().post(kReachabilityChangedNotification, self,
                                                   Value{{"status", static_cast<int>(status)}});
    };
    if (RunLoop::main().isMainThread()) {
        announce();
    } else {
        DispatchQueue::main()->async(announce);
    }
}

namespace {

bool connectsWithin(const addrinfo& info, int timeoutMs) {
    const int fd = ::socket(info.ai_family, info.ai_socktype | SOCK_CLOEXEC, info.ai_protocol);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    bool open = ::connect(fd, info.ai_addr, info.ai_addrlen) == 0;
    // On a non-blocking socket EINPROGRESS means the handshake is still running; another error
    // ends the attempt.
    if (!open && errno == EINPROGRESS) {
        pollfd watch{fd, POLLOUT, 0};
        if (::poll(&watch, 1, timeoutMs) == 1) {
            // Writable means only that the attempt ended; SO_ERROR is 0 for a connection and holds
            // the error for a refusal.
            int error = 0;
            socklen_t length = sizeof error;
            open = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(fd);
    return open;
}

}  // namespace

NetworkStatus Reachability::reachabilityOfHost(const std::string& hostAndPort, double timeoutSeconds) const {
    const NetworkStatus device = currentReachabilityStatus();
    if (device == NetworkStatus::NotReachable) return device;
    constexpr std::uint16_t kProbeDefaultPort = 80;
    const auto address = HostAndPort::parse(hostAndPort, kProbeDefaultPort);
    if (!address) return NetworkStatus::NotReachable;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address->host().c_str(), address->portText().c_str(), &hints, &found) != 0 || !found) {
        return NetworkStatus::NotReachable;
    }
    // 2.0 becomes 2000 ms. Negative input becomes 0, because poll() would wait without limit on a
    // negative timeout.
    const int timeoutMs = timeoutSeconds <= 0 ? 0 : static_cast<int>(timeoutSeconds * 1000);
    bool reachable = false;
    for (const addrinfo* info = found; info && !reachable; info = info->ai_next) reachable = connectsWithin(*info, timeoutMs);
    ::freeaddrinfo(found);
    return reachable ? device : NetworkStatus::NotReachable;
}
