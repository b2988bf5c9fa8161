#pragma once
// Re-issues a request to the maker's signed web domain with the session,
// date, cookie and Authorization headers, so that the web server knows the
// signed-in user.
#include "network/http/NSURLRequest.h"

class OVWebRequestSigner {
public:
    // The request carries "X-KEL-Session", "X-KEL-Date" and "Authorization".
    static bool isSigned(const NSURLRequest& request);
    // A copy of `request` (method, body and headers) with a 10-second time-out,
    // the cookies of its host as "Cookie" and "X-KEL-Cookie", "Host",
    // "X-KEL-Session" (empty for a guest), "X-KEL-Date" (RFC 1123, GMT) and
    // "Authorization" over the path and query.
    static NSURLRequest signedRequest(const NSURLRequest& request);
    // The path and query that the signature covers.
    static std::string signedPath(const std::string& url);
    // The current time as "Sun, 13 Dec 2026 12:00:00 GMT".
    static std::string rfc1123Now();
};
