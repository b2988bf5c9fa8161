/*
 * Splits an address at its brackets or its single colon and answers nullopt for whatever does not
 * fit, so a HostAndPort that exists has a non-empty host.
 */
#include "network/HostAndPort.h"

#include "foundation/WholeNumber.h"

std::optional<HostAndPort> HostAndPort::parse(const std::string& text, std::uint16_t defaultPort) {
    std::string host = text;
    std::optional<std::string> portText;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            portText = rest.substr(1);
        }
    } else if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        // More than one colon without brackets is refused: in "::1" the first is at 0 and the last
        // at 1.
        if (text.find(':') != colon) return std::nullopt;
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    }
    // Catches "[]" and ":80", where the host part is empty.
    if (host.empty()) return std::nullopt;
    if (!portText) return HostAndPort(std::move(host), defaultPort);
    const auto port = str::wholeNumber<std::uint16_t>(*portText, 1);
    if (!port) return std::nullopt;
    return HostAndPort(std::move(host), *port);
}
