#pragma once
// One cookie. `domain` is the host the cookie belongs to: the exact host for
// a host-only cookie, or ".example.com" for a cookie that the server set with a
// Domain attribute (it then also goes to the subdomains).
#include <optional>
#include <string>

class NSURL;

class NSHTTPCookie {
public:
    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    // Seconds since 1970 (run-loop clock); none for a session cookie.
    std::optional<double> expiresDate;
    bool secure = false;
    bool HTTPOnly = false;

    bool isSessionOnly() const { return !expiresDate.has_value(); }
    bool isExpired(double now) const { return expiresDate && *expiresDate <= now; }
    // Whether a request to this URL carries the cookie (domain, path and
    // secure rules).
    bool matches(const NSURL& url) const;

    // Reads one Set-Cookie field sent in reply to a request to `url`. Nothing
    // for a malformed field or a Domain attribute the URL's host does not
    // belong to (a server cannot set cookies for other sites).
    static std::optional<NSHTTPCookie> fromSetCookieHeader(const std::string& field, const NSURL& url, double now);
};
