#pragma once
// A server address as settings and callers write it: "host", "host:port",
// "[v6]" or "[v6]:port". A bare IPv6 address needs its brackets (its colons
// would read as a port); the port is 1 to 65535, written whole ("8a",
// "99999", "0" and an empty port after the colon are refused), and the
// caller's default when none is written.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class HostAndPort {
public:
    // None when the text names no host or no valid port.
    static std::optional<HostAndPort> parse(const std::string& text, std::uint16_t defaultPort);

    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }
    // The port as name look-ups take it.
    std::string portText() const { return std::to_string(port_); }

private:
    HostAndPort(std::string host, std::uint16_t port) : host_(std::move(host)), port_(port) {}

    std::string host_;
    std::uint16_t port_ = 0;
};
