#pragma once
// Which web pages the app trusts. Only pages of the maker's hosts get the
// page bridge and may open native screens; only requests to the signed
// cookie domain (the domain itself or a subdomain, over https, or plain http
// where the environment's "kCookieDomainPlainHttp" setting is "1") are
// re-issued with the session, cookie and signature headers.
#include <string>

class OVWebHostRules {
public:
    static bool isMakerPage(const std::string& url);
    static bool isSignedDomainRequest(const std::string& url);
};
