#include "news/OVWebLinkRule.h"

namespace OVWebLinkRule {

bool mayLoad(const std::string& url) {
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    const bool hasScheme = colon != std::string::npos && (slash == std::string::npos || colon < slash);
    if (!hasScheme) return true;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "about";
}

}  // namespace OVWebLinkRule
