#pragma once
// Which redirects a transfer follows and what it sends next. The HTTP layer
// follows redirects itself (not inside libcurl) so that every hop is checked:
//
// - at most kMaxRedirects hops; only http and https locations;
// - a request that went out over https is only redirected to https;
// - 303, and 301/302 of a POST, continue as GET without the body (as browsers
//   do); 307/308 keep the method and the body;
// - a hop to another origin (host or port; http to https on the same host
//   with default ports counts as the same) never carries the body: a 307/308
//   that would resend one there fails the request instead of changing what it
//   means. Such a hop keeps only the general header fields (Accept,
//   Accept-Language, User-Agent), so signatures, session ids and cookies set
//   by hand stay with the host they were meant for; stored cookies of the new
//   host are sent as usual.
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "network/http/NSURLRequest.h"

class NSError;

class HTTPRedirectPolicy {
public:
    static constexpr int kMaxRedirects = 10;

    // A status that redirects when the reply names a location.
    static bool isRedirect(long status);

    // The request to send for the reply `status` to `current` that points at
    // the absolute URL `location`; nullopt with `error` set (NSURLErrorDomain)
    // when the redirect must not be followed.
    static std::optional<NSURLRequest> nextRequest(const NSURLRequest& current, long status,
                                                   const std::string& location, Ref<NSError>* error);
};
