/*
 * Picks out URLs whose host is a plain address literal and opens their TCP connection on a
 * non-blocking socket. targetFor turns the URL into a Target, and start begins the connect. While
 * the state stays Connecting, the owner polls the descriptor and calls update, which settles it.
 * Then either matches and release pass the open descriptor on, or failureDetail words the failure.
 */
#include "network/http/HTTPDirectConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/WholeNumber.h"

namespace {

// libcurl reads these (for a given scheme, or for every scheme); with any of
// them set the connection may go elsewhere, so libcurl decides.
bool directConnectionProxySet() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset.
        if (value && *value) return true;
    }
    return false;
}

// Only the spelling libcurl keeps as it is: a dotted quad without leading
// zeros, or an IPv6 address in its shortest form. libcurl rewrites others
// ("127.1", "[0::1]"), and its messages would name the rewritten form.
bool directConnectionAddress(const std::string& host, bool bracketed, int port,
                             HTTPDirectConnection::Target& target) {
    const int family = bracketed ? AF_INET6 : AF_INET;
    unsigned char bytes[sizeof(in6_addr)] = {0};
    char canonical[INET6_ADDRSTRLEN] = {0};
    if (inet_pton(family, host.c_str(), bytes) != 1) return false;
    // The address is printed back and compared: "2001:DB8::1" parses but comes back in lower case,
    // so it is refused.
    if (!inet_ntop(family, bytes, canonical, sizeof canonical) || host != canonical) return false;
    const auto networkPort = htons(static_cast<std::uint16_t>(port));
    if (bracketed) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&target.address);
        // Fields not written here, such as sin6_scope_id, stay zero from the Target's initialiser;
        // matches relies on that.
        a->sin6_family = AF_INET6;
        a->sin6_port = networkPort;
        std::memcpy(&a->sin6_addr, bytes, sizeof a->sin6_addr);
        target.length = sizeof(sockaddr_in6);
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&target.address);
        a->sin_family = AF_INET;
        a->sin_port = networkPort;
        std::memcpy(&a->sin_addr, bytes, sizeof a->sin_addr);
        target.length = sizeof(sockaddr_in);
    }
    target.host = host;
    target.port = port;
    return true;
}

}  // namespace

std::optional<HTTPDirectConnection::Target> HTTPDirectConnection::targetFor(const std::string& url) {
    int port = 0;
    std::size_t at = 0;
    if (url.rfind("http://", 0) == 0) {
        port = 80;
        at = 7;
    } else if (url.rfind("https://", 0) == 0) {
        port = 443;
        at = 8;
    } else {
        return std::nullopt;
    }
    // Spaces, controls and other bytes libcurl's URL parser may refuse: its
    // own error is the one to give.
    for (unsigned char c : url) {
        // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative.
        if (c <= 0x20 || c >= 0x7f || c == '\\') return std::nullopt;
    }
    const std::size_t end = std::min(url.find_first_of("/?#", at), url.size());
    const std::string authority = url.substr(at, end - at);
    if (authority.empty() || authority.find_first_of("@%") != std::string::npos) return std::nullopt;

    Target target;
    std::string rest;
    bool bracketed = false;
    std::string host;
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        // "[]" gives an empty host, which inet_pton refuses later.
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        bracketed = true;
    } else {
        const std::size_t colon = authority.find(':');
        // An IPv6 address without brackets is cut at its first colon, so "::1" leaves an empty
        // host and is refused.
        host = authority.substr(0, colon);
        rest = colon == std::string::npos ? "" : authority.substr(colon);
    }
    if (!rest.empty()) {
        const std::string digits = rest.substr(1);
        // A port is written without leading zeros.
        const auto number = str::wholeNumber<std::uint16_t>(digits, 1);
        // The colon test catches text straight after a bracket, as in "[::1]x80"; ":080" fails on
        // its leading zero.
        if (rest.front() != ':' || !number || digits.front() == '0') return std::nullopt;
        port = *number;
    }
    if (!directConnectionAddress(host, bracketed, port, target)) return std::nullopt;
    if (directConnectionProxySet()) return std::nullopt;
    return target;
}

HTTPDirectConnection::HTTPDirectConnection(Target target) : target_(std::move(target)) {}

HTTPDirectConnection::~HTTPDirectConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool HTTPDirectConnection::start(double now) {
    startedAt_ = now;
    fd_ = ::socket(target_.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0) return false;
    // An immediate failure still returns true, so the caller must look at state() as well as the
    // result. With EINPROGRESS the state stays Connecting until update settles it.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target_.address), target_.length) == 0) {
        state_ = State::Connected;
    } else if (errno != EINPROGRESS && errno != EAGAIN && errno != EINTR) {
        // Refused or unreachable at once: libcurl's "Immediate connect fail".
        state_ = State::Failed;
    }
    return true;
}

void HTTPDirectConnection::update() {
    if (state_ != State::Connecting) return;
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so this one read has to decide the outcome.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) {
        state_ = State::Failed;
        return;
    }
    // Ready without an error: connected, unless the poll woke for nothing.
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    // Without a peer yet, getpeername fails and the state stays Connecting, so the caller can poll
    // again.
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0) state_ = State::Connected;
}

bool HTTPDirectConnection::matches(const sockaddr* address, socklen_t length) const {
    // After release fd_ is -1, so the connection can match only until it is handed over.
    if (fd_ < 0 || state_ != State::Connected || length != target_.length) return false;
    if (address->sa_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(address);
        const auto* b = reinterpret_cast<const sockaddr_in*>(&target_.address);
        // Both sides hold port and address in network byte order, so they compare without
        // conversion.
        return b->sin_family == AF_INET && a->sin_port == b->sin_port && a->sin_addr.s_addr == b->sin_addr.s_addr;
    }
    if (address->sa_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(address);
        const auto* b = reinterpret_cast<const sockaddr_in6*>(&target_.address);
        return b->sin6_family == AF_INET6 && a->sin6_port == b->sin6_port && a->sin6_scope_id == b->sin6_scope_id &&
               std::memcmp(&a->sin6_addr, &b->sin6_addr, sizeof a->sin6_addr) == 0;
    }
    return false;
}

int HTTPDirectConnection::release() {
    const int fd = fd_;
    // Clearing fd_ keeps the destructor from closing a descriptor the caller now owns; a second
    // call returns -1.
    fd_ = -1;
    return fd;
}

// Part milliseconds are dropped: a start at 10.0 and a failure at 10.0257 give "after 25 ms". A
// time before the start counts as 0.
std::string HTTPDirectConnection::failureDetail(double now, bool timedOut) const {
    // libcurl counts whole milliseconds since the transfer began.
    const long elapsed = std::max(0L, static_cast<long>(std::floor((now - startedAt_) * 1000.0)));
    return "Failed to connect to " + target_.host + " port " + std::to_string(target_.port) + " after " +
           std::to_string(elapsed) + " ms: " + (timedOut ? kTimedOutText : kCouldNotConnectText);
}
