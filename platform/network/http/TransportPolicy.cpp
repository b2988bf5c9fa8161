/*
 * Parses a URL and accepts it by scheme, asking for a loopback host when the scheme is plain http;
 * text that does not parse or has no host is refused.
 */
#include "network/http/TransportPolicy.h"

#include <string>

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

bool TransportPolicy::isLoopbackHost(std::string_view hostText) {
    std::string host(hostText);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    host = str::lowercase(host);
    if (host == "localhost" || host == "::1") return true;
    const auto parts = str::components(host, ".");
    // Exactly four parts are needed, so "127.0.0.1.example.com" with six and the short form
    // "127.1" with two are not loopback.
    if (parts.size() != 4 || parts[0] != "127") return false;
    for (const auto& part : parts) {
        if (part.size() > 3 || !str::wholeNumber<std::uint8_t>(part)) return false;
    }
    return true;
}

bool TransportPolicy::isTlsOrLoopback(std::string_view url) {
    const auto parsed = NSURL::URLWithString(url);
    if (!parsed || parsed->host().empty()) return false;
    const std::string scheme = str::lowercase(parsed->scheme());
    if (scheme == "https") return true;
    return scheme == "http" && isLoopbackHost(parsed->host());
}
