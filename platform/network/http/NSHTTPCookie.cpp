/*
 * Turns a Set-Cookie field into a cookie and decides which requests carry it. Parsing starts from
 * the host and directory of the replying URL, lets valid attributes override them and skips those
 * it cannot read; a missing name or a foreign Domain gives no cookie at all. The leading dot that
 * parsing puts on domain is what matching later reads to tell a subdomain cookie from a host-only
 * one.
 */
#include "network/http/NSHTTPCookie.h"

#include "foundation/NSDateFormatter.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

namespace {

// Max-Age is an optional '-' and decimal digits; any other value leaves the
// attribute out (RFC 6265 5.2.2), so "3600abc" is no hour-long cookie. Digits
// past 64 bits are still a far-off time, not a missing one.
bool maxAgeIsSeconds(const std::string& value) {
    // A lone "-" has one character and one to skip, so the size test turns it down, as it does an
    // empty value.
    const std::size_t digits = !value.empty() && value.front() == '-' ? 1 : 0;
    return value.size() > digits && value.find_first_not_of("0123456789", digits) == std::string::npos;
}

// RFC 6265 domain matching: equal, or a subdomain of `domain`.
bool domainMatches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    // The dot check stops a bare suffix: for "example.com", "a.example.com" passes while
    // "badexample.com" has 'd' before the suffix and fails. The size test comes first so that the
    // index cannot fall below zero.
    return host.size() > domain.size() && str::hasSuffix(host, domain) && host[host.size() - domain.size() - 1] == '.';
}

// "Wed, 21 Oct 2015 07:28:00 GMT" and the old "Wednesday, 21-Oct-15 ..." form.
std::optional<NSDate> httpDate(const std::string& text) {
    for (const char* pattern : {"EEE, dd MMM yyyy HH:mm:ss zzz", "EEEE, dd-MMM-yy HH:mm:ss zzz"}) {
        NSDateFormatter formatter(pattern);
        formatter.setTimeZone(NSTimeZone::GMT());
        if (auto date = formatter.dateFromString(text)) return date;
    }
    return std::nullopt;
}

// The directory of the request path: "/a/b/c" gives "/a/b", and "/a" gives "/" since its last
// slash is the first character.
std::string defaultPath(const NSURL& url) {
    const std::string path = url.encodedPath();
    if (path.empty() || path.front() != '/') return "/";
    const auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool NSHTTPCookie::matches(const NSURL& url) const {
    const std::string host = str::lowercase(url.host());
    if (host.empty()) return false;
    const bool hostOnly = domain.empty() || domain.front() != '.';
    if (hostOnly ? host != domain : !domainMatches(host, domain.substr(1))) return false;
    if (secure && str::lowercase(url.scheme()) != "https") return false;
    std::string requestPath = url.encodedPath().empty() ? "/" : url.encodedPath();
    if (!str::hasPrefix(requestPath, path)) return false;
    // The prefix must end at a segment border: a cookie for "/docs" goes to "/docs" and "/docs/x"
    // but not to "/docsearch".
    return requestPath.size() == path.size() || path.back() == '/' || requestPath[path.size()] == '/';
}

std::optional<NSHTTPCookie> NSHTTPCookie::fromSetCookieHeader(const std::string& field, const NSURL& url, double now) {
    const auto parts = str::components(field, ";");
    const auto nameValue = parts.front();
    const auto eq = nameValue.find('=');
    if (eq == std::string::npos) return std::nullopt;
    NSHTTPCookie cookie;
    cookie.name = str::trim(nameValue.substr(0, eq));
    cookie.value = str::trim(nameValue.substr(eq + 1));
    if (cookie.name.empty()) return std::nullopt;
    const std::string host = str::lowercase(url.host());
    if (host.empty()) return std::nullopt;
    cookie.domain = host;
    cookie.path = defaultPath(url);
    std::optional<double> maxAge;
    std::optional<double> expires;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto attribute = str::trim(parts[i]);
        const auto aeq = attribute.find('=');
        // Without '=' aeq is npos and substr takes the whole text, so flags such as Secure get a
        // key too.
        const auto key = str::lowercase(str::trim(attribute.substr(0, aeq)));
        const auto val = aeq == std::string::npos ? std::string() : str::trim(attribute.substr(aeq + 1));
        if (key == "domain" && !val.empty()) {
            // Dots are trimmed before the test and one is put back, so "example.com" and
            // ".example.com" store the same domain.
            auto domain = str::lowercase(str::trimCharacters(val, "."));
            if (!domainMatches(host, domain)) return std::nullopt;
            cookie.domain = "." + domain;
        } else if (key == "path" && !val.empty() && val.front() == '/') {
            cookie.path = val;
        } else if (key == "max-age" && maxAgeIsSeconds(val)) {
            maxAge = str::wholeNumber<double>(val);
        } else if (key == "expires" && !val.empty()) {
            if (auto date = httpDate(val)) expires = date->timeIntervalSince1970();
        } else if (key == "secure") {
            cookie.secure = true;
        } else if (key == "httponly") {
            cookie.HTTPOnly = true;
        }
    }
    // Max-Age wins over Expires (RFC 6265 5.3).
    if (maxAge) {
        // Max-Age=0 gives exactly now, which isExpired already counts as expired.
        cookie.expiresDate = now + *maxAge;
    } else if (expires) {
        cookie.expiresDate = expires;
    }
    return cookie;
}
