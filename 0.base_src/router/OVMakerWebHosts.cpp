/*
 * Decides whether a page address or a cookie domain belongs to the configured hosts. The settings
 * are parsed afresh at each call into a host and an optional port, and the address is compared
 * with them; a page must also fit by scheme and port, a cookie domain by its host alone.
 */
#include "router/OVMakerWebHosts.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"

namespace {

struct MakerHostSetting {
    std::string host;
    std::optional<int> port;
};

// "host", "host:port" or a whole URL, as the settings hold them.
std::optional<MakerHostSetting> parseMakerHostSetting(const std::string& value) {
    if (value.empty()) return std::nullopt;
    const std::string text = str::contains(value, "://") ? value : "http://" + value;
    const auto url = NSURL::URLWithString(text);
    if (!url || url->host().empty()) return std::nullopt;
    return MakerHostSetting{str::lowercase(url->host()), url->port()};
}

std::vector<MakerHostSetting> makerHostSettings() {
    std::vector<MakerHostSetting> hosts;
    for (const std::string& value : {kOfficialDomain(), kCookieDomain(), kEsportWebHost(), kMemberWebUrl(),
                                     DeploymentSettings::shared().string("communityWebHost")}) {
        // Settings that are empty or give no host are left out, so an empty host never reaches the
        // suffix test.
        if (auto host = parseMakerHostSetting(value)) hosts.push_back(*host);
    }
    return hosts;
}

int makerDefaultPortOf(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

bool urlMatchesMakerHost(const NSURL& url, const MakerHostSetting& maker) {
    const std::string scheme = str::lowercase(url.scheme());
    if (scheme != "http" && scheme != "https") return false;
    const std::string host = str::lowercase(url.host());
    if (host.empty()) return false;
    const int port = url.port().value_or(makerDefaultPortOf(scheme));
    const bool sameHost = host == maker.host || str::hasSuffix(host, "." + maker.host);
    return sameHost && (!maker.port || *maker.port == port);
}

}  // namespace

bool OVMakerWebHosts::isMakerPage(const NSURL& url) {
    for (const auto& maker : makerHostSettings()) {
        if (urlMatchesMakerHost(url, maker)) return true;
    }
    return false;
}

bool OVMakerWebHosts::isPageOfHost(const NSURL& url, const std::string& hostSetting) {
    const auto maker = parseMakerHostSetting(hostSetting);
    return maker && urlMatchesMakerHost(url, *maker);
}

bool OVMakerWebHosts::isMakerPage(std::string_view urlText) {
    const auto url = NSURL::URLWithString(urlText);
    return url && isMakerPage(*url);
}

bool OVMakerWebHosts::isMakerCookieDomain(std::string_view domain) {
    std::string host = str::lowercase(std::string(domain));
    // A cookie domain may be written with a leading dot; ".example.com" is compared as
    // "example.com".
    if (!host.empty() && host.front() == '.') host.erase(0, 1);
    if (host.empty()) return false;
    for (const auto& maker : makerHostSettings()) {
        if (host == maker.host || str::hasSuffix(host, "." + maker.host)) return true;
    }
    return false;
}
