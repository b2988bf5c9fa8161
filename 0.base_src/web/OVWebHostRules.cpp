#include "web/OVWebHostRules.h"

#include <optional>
#include <vector>

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"

namespace {

struct WebHostSetting {
    std::string host;
    std::optional<int> port;
};

// "host", "host:port" or a whole URL, as the settings hold them.
std::optional<WebHostSetting> webHostSetting(const std::string& value) {
    if (value.empty()) return std::nullopt;
    auto url = NSURL::URLWithString(value.find("://") != std::string::npos ? value : "http://" + value);
    if (!url || url->host().empty()) return std::nullopt;
    return WebHostSetting{str::lowercase(url->host()), url->port()};
}

bool webUrlOnHost(const NSURL& url, const WebHostSetting& setting) {
    std::string scheme = str::lowercase(url.scheme());
    std::string host = str::lowercase(url.host());
    if ((scheme != "http" && scheme != "https") || host.empty()) return false;
    int port = url.port().value_or(scheme == "https" ? 443 : 80);
    bool sameHost = host == setting.host || str::hasSuffix(host, "." + setting.host);
    return sameHost && (!setting.port || *setting.port == port);
}

}  // namespace

bool OVWebHostRules::isMakerPage(const std::string& urlText) {
    auto url = NSURL::URLWithString(urlText);
    if (!url) return false;
    for (const std::string& value : {kOfficialDomain(), kCookieDomain(), kEsportWebHost(), kMemberWebUrl()}) {
        if (auto setting = webHostSetting(value); setting && webUrlOnHost(*url, *setting)) return true;
    }
    return false;
}

bool OVWebHostRules::isSignedDomainRequest(const std::string& urlText) {
    auto url = NSURL::URLWithString(urlText);
    auto setting = webHostSetting(kCookieDomain());
    if (!url || !setting || !webUrlOnHost(*url, *setting)) return false;
    if (str::lowercase(url->scheme()) == "https") return true;
    const int envType = OVAppConstant::sharedInstance().envTypeOf("kCookieDomain");
    return DeploymentSettings::shared().string(envType, "kCookieDomainPlainHttp") == "1";
}
