#pragma once
// The process's cookie store, shared by every HTTP client and the web view.
// Cookies stay in storage order; a cookie with the same name, domain and path
// replaces the stored one in its place. Expired cookies are dropped when read.
#include <mutex>
#include <string>
#include <vector>

#include "network/http/HTTPHeaders.h"
#include "network/http/NSHTTPCookie.h"

class NSHTTPCookieStorage {
public:
    static NSHTTPCookieStorage& sharedHTTPCookieStorage();

    void setCookie(const NSHTTPCookie& cookie);
    void deleteCookie(const NSHTTPCookie& cookie);
    void removeAllCookies();

    std::vector<NSHTTPCookie> cookies() const;
    // The cookies whose domain is exactly `host` (no subdomain or leading-dot
    // matching): what the signed web pages read per host.
    std::vector<NSHTTPCookie> cookiesForHost(const std::string& host) const;
    // The cookies a request to `url` carries.
    std::vector<NSHTTPCookie> cookiesForURL(const std::string& url) const;
    // "a=1; b=2" for a Cookie header; empty when no cookie applies.
    std::string cookieHeaderForURL(const std::string& url) const;
    // Stores the Set-Cookie fields of a reply to `url`.
    void setCookiesFromResponseHeaders(const HTTPHeaders& headers, const std::string& url);

private:
    NSHTTPCookieStorage() = default;
    void dropExpired(double now) const;

    mutable std::mutex mutex_;
    mutable std::vector<NSHTTPCookie> cookies_;
};
