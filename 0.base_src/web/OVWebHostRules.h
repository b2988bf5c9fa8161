#pragma once
// Which web pages the app trusts. Only pages of the maker's hosts get the
// page bridge and may open native screens; only requests to the signed
// cookie domain (the domain itself or a subdomain, over https, or plain http
// where the environment's "kCookieDomainPlainHttp" setting is "1") are
// re-issued with the session, cookie and signature headers.
#include <functional>
#include <string>

class ScriptContext;
class UIWebView;

class OVWebHostRules {
public:
    static bool isMakerPage(const std::string& url);
    static bool isSignedDomainRequest(const std::string& url);

    // Runs `install` with the page's new script context on the main queue,
    // when the page shown is one of the maker's — checked now and again when
    // the block runs, since another page may have replaced it by then.
    static void whenMakerPageContext(UIWebView& webView, ScriptContext& context,
                                     std::function<void(UIWebView& webView, ScriptContext& context)> install);
};
