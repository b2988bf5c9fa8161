#include "esports/league/OVLeagueWebAddress.h"

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"

bool OVLeagueWebAddress::isWebAddress(const std::string& address) {
    const auto url = NSURL::URLWithString(address);
    if (!url || url->host().empty()) return false;
    const std::string scheme = str::lowercase(url->scheme());
    return scheme == "http" || scheme == "https";
}
