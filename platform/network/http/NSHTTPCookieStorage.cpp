/*
 * Holds cookies in one list behind one mutex, and fills and reads it for HTTP traffic. Reply
 * headers are parsed into cookies that are stored or, when already expired, deleted; the lookups
 * by host and URL filter a copy taken by cookies(), so they run without the lock. The mutex is not
 * recursive, so a method that holds it must not call another one that takes it.
 */
#include "network/http/NSHTTPCookieStorage.h"

#include <algorithm>

#include "core/RunLoop.h"
#include "foundation/NSURL.h"

namespace {
bool sameCookie(const NSHTTPCookie& a, const NSHTTPCookie& b) {
    return a.name == b.name && a.domain == b.domain && a.path == b.path;
}
}  // namespace

NSHTTPCookieStorage& NSHTTPCookieStorage::sharedHTTPCookieStorage() {
    static NSHTTPCookieStorage storage;
    return storage;
}

// The caller must hold mutex_. It is const, and cookies_ mutable, so that reading can purge the
// list too.
void NSHTTPCookieStorage::dropExpired(double now) const {
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(), [&](const auto& c) { return c.isExpired(now); }),
                   cookies_.end());
}

void NSHTTPCookieStorage::setCookie(const NSHTTPCookie& cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(cookies_.begin(), cookies_.end(), [&](const auto& c) { return sameCookie(c, cookie); });
    if (it != cookies_.end()) {
        *it = cookie;
    } else {
        cookies_.push_back(cookie);
    }
    // Runs after the insert, so a cookie handed in already expired is gone again before the call
    // returns.
    dropExpired(RunLoop::main().now());
}

void NSHTTPCookieStorage::deleteCookie(const NSHTTPCookie& cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(), [&](const auto& c) { return sameCookie(c, cookie); }),
                   cookies_.end());
}

void NSHTTPCookieStorage::removeAllCookies() {
    std::lock_guard<std::mutex> lock(mutex_);
    cookies_.clear();
}

std::vector<NSHTTPCookie> NSHTTPCookieStorage::cookies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    dropExpired(RunLoop::main().now());
    return cookies_;
}

std::vector<NSHTTPCookie> NSHTTPCookieStorage::cookiesForHost(const std::string& host) const {
    std::vector<NSHTTPCookie> out;
    for (auto& cookie : cookies()) {
        // Moving out is fine because cookies() returned a copy; the stored cookie stays whole.
        if (cookie.domain == host) out.push_back(std::move(cookie));
    }
    return out;
}

std::vector<NSHTTPCookie> NSHTTPCookieStorage::cookiesForURL(const std::string& url) const {
    std::vector<NSHTTPCookie> out;
    const auto parsed = NSURL::URLWithString(url);
    if (!parsed) return out;
    for (auto& cookie : cookies()) {
        if (cookie.matches(*parsed)) out.push_back(std::move(cookie));
    }
    return out;
}

std::string NSHTTPCookieStorage::cookieHeaderForURL(const std::string& url) const {
    std::string header;
    for (const auto& cookie : cookiesForURL(url)) {
        if (!header.empty()) header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

void NSHTTPCookieStorage::setCookiesFromResponseHeaders(const HTTPHeaders& headers, const std::string& url) {
    const auto parsed = NSURL::URLWithString(url);
    if (!parsed) return;
    // One clock reading serves parsing and the expiry test: Max-Age=0 sets expiresDate to now, the
    // test finds it expired, and the stored cookie of that name, domain and path is deleted.
    const double now = RunLoop::main().now();
    for (const auto& field : headers.values("Set-Cookie")) {
        auto cookie = NSHTTPCookie::fromSetCookieHeader(field, *parsed, now);
        if (!cookie) continue;
        if (cookie->isExpired(now)) {
            deleteCookie(*cookie);
        } else {
            setCookie(*cookie);
        }
    }
}
