// The transfer engine's reading of a request URL before libcurl is loaded:
// whether it names one address literal to connect to, for any text. What it
// accepts must name the address and port it reports.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "network/http/HTTPDirectConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const auto target = HTTPDirectConnection::targetFor(url);
    if (!target) return 0;
    char text[INET6_ADDRSTRLEN] = {0};
    int port = 0;
    if (target->address.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&target->address);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (target->address.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&target->address);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    } else {
        std::abort();
    }
    if (target->host != text || target->port != port || port < 1 || port > 65535) std::abort();
    if (url.find(target->host) == std::string::npos) std::abort();
    return 0;
}
