#include "web/OVWebHostRules.h"

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVMakerWebHosts.h"
#include "session/OVAppConstant.h"

bool OVWebHostRules::isMakerPage(const std::string& url) { return OVMakerWebHosts::isMakerPage(url); }

bool OVWebHostRules::isSignedDomainRequest(const std::string& urlText) {
    auto url = NSURL::URLWithString(urlText);
    if (!url || !OVMakerWebHosts::isPageOfHost(*url, kCookieDomain())) return false;
    if (str::lowercase(url->scheme()) == "https") return true;
    const int envType = OVAppConstant::sharedInstance().envTypeOf("kCookieDomain");
    return DeploymentSettings::shared().string(envType, "kCookieDomainPlainHttp") == "1";
}
