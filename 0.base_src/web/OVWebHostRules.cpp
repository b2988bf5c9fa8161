/*
 * Decides by page host and scheme which pages and requests get the app's special handling, and
 * defers work on a page's script context to the main queue.
 */
#include "web/OVWebHostRules.h"

#include "core/DispatchQueue.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVMakerWebHosts.h"
#include "session/OVAppConstant.h"
#include "web/UIWebView.h"

bool OVWebHostRules::isMakerPage(const std::string& url) { return OVMakerWebHosts::isMakerPage(url); }

bool OVWebHostRules::isSignedDomainRequest(const std::string& urlText) {
    auto url = NSURL::URLWithString(urlText);
    // Text that does not parse as a URL is refused here, before its scheme is read.
    if (!url || !OVMakerWebHosts::isPageOfHost(*url, kCookieDomain())) return false;
    if (str::lowercase(url->scheme()) == "https") return true;
    const int envType = OVAppConstant::sharedInstance().envTypeOf("kCookieDomain");
    return DeploymentSettings::shared().string(envType, "kCookieDomainPlainHttp") == "1";
}

void OVWebHostRules::whenMakerPageContext(UIWebView& webView, ScriptContext& context,
                                          std::function<void(UIWebView& webView, ScriptContext& context)> install) {
    if (!isMakerPage(webView.pageURL())) return;
    Weak<UIWebView> weakWebView = webView.weakSelf<UIWebView>();
    // The raw pointer keeps nothing alive. It is dereferenced only after it equals the live web
    // view's current context, so a page change in between skips the install.
    ScriptContext* expected = &context;
    DispatchQueue::main()->async([weakWebView, expected, install = std::move(install)] {
        auto shown = weakWebView.lock();
        if (!shown || shown->scriptContext() != expected || !isMakerPage(shown->pageURL())) return;
        install(*shown, *expected);
    });
}
