#pragma once
// A parsed URL (RFC 3986): scheme://user:password@host:port/path?query#fragment.
// Relative references ("a/b?x=1") are URLs without a scheme and host. Texts
// with characters a URL cannot hold (spaces, non-ASCII, quotes, angle
// brackets, a malformed %) give nullopt, as the platform's URLWithString:
// gives nil; percent-encode such texts first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/NSURLQueryItem.h"

class NSURL {
public:
    static std::optional<NSURL> URLWithString(std::string_view text);
    // Resolves `text` against `base` (RFC 3986 section 5).
    static std::optional<NSURL> URLWithString(std::string_view text, const NSURL& base);

    const std::string& scheme() const { return scheme_; }  // as written, "" when relative
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    // The path percent-decoded ("/a%20b" -> "/a b").
    std::string path() const;
    // The path, query and fragment as written (still percent-encoded).
    const std::string& encodedPath() const { return path_; }
    const std::string& query() const { return query_; }
    const std::string& fragment() const { return fragment_; }
    bool hasQuery() const { return hasQuery_; }
    bool hasFragment() const { return hasFragment_; }

    // The query's pairs in order, names and values percent-decoded ('+' stays).
    std::vector<NSURLQueryItem> queryItems() const;
    std::string absoluteString() const;
    // Adds one path segment ("/" between, the component percent-encoded
    // except for '/'); the query and fragment stay.
    NSURL URLByAppendingPathComponent(std::string_view component) const;

    bool operator==(const NSURL& other) const { return absoluteString() == other.absoluteString(); }

private:
    NSURL() = default;
    static std::optional<NSURL> parse(std::string_view text);

    std::string scheme_, user_, password_, host_, path_, query_, fragment_;
    std::optional<int> port_;
    bool hasAuthority_ = false, hasUser_ = false, hasPassword_ = false;
    bool hasQuery_ = false, hasFragment_ = false;
};
