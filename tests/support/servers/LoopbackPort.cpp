/*
 * Finds TCP ports on the loopback address and probes who answers there, using plain sockets and
 * the kernel's /proc tables. A port finder binds a socket, notes the port and closes the socket
 * again, so the number is a candidate and not a reservation. After a server has been launched, the
 * ownership check ties the port to a process by matching the inode of the listening socket with
 * the process's open descriptors. Failures come back as -1 or false.
 */
#include "support/servers/LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {
namespace {
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
// The inode of the TCP socket listening on 127.0.0.1:port or 0.0.0.0:port,
// from the kernel's table of this network namespace; 0 when none listens.
unsigned long listeningSocketInode(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the column names
    char loopbackAddress[32], anyAddress[32];
    std::snprintf(loopbackAddress, sizeof loopbackAddress, "0100007F:%04X", static_cast<unsigned>(port));
    std::snprintf(anyAddress, sizeof anyAddress, "00000000:%04X", static_cast<unsigned>(port));
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        unsigned long inode = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode)) {
            continue;
        }
        // State 0A is LISTEN; connections made through the same local port carry other states and
        // are passed over.
        if (state == "0A" && (local == loopbackAddress || local == anyAddress)) return inode;
    }
    return 0;
}
}  // namespace

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address = loopback(0);
    int port = -1;
    socklen_t length = sizeof(address);
    // Binding to port 0 makes the kernel choose, and getsockname reads the choice back.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

int freeLoopbackPortBelowEphemeralRange() {
    // Stays 32768 when the file cannot be opened; text that is no number sets it to 0, which leads
    // to the fallback below.
    int low = 32768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
    constexpr int kFirst = 10000;
    if (low <= kFirst + 1) return freeLoopbackPort();
    thread_local std::mt19937 random(std::random_device{}());
    // Both ends are included: with low at 32768 the picks run from 10000 to 32767.
    std::uniform_int_distribution<int> pick(kFirst, low - 1);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int port = pick(random);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        const sockaddr_in address = loopback(port);
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        if (bound) return port;
    }
    return -1;
}

int connectToLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool loopbackPortAccepts(int port) {
    const int fd = connectToLoopback(port);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool loopbackListenerBelongsTo(pid_t pid, int port) {
    const unsigned long inode = listeningSocketInode(port);
    if (inode == 0 || pid <= 0) return false;
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end;
         !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        // A descriptor closed during the walk yields an empty path, which matches nothing, and the
        // walk goes on.
        if (std::filesystem::read_symlink(it->path(), unreadable).string() == wanted) return true;
    }
    return false;
}

}  // namespace testsupport
