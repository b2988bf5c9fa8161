/*
 * Decides whether a redirect may be followed and builds the request for the next hop. Both URLs
 * are first reduced to scheme, host and port. The refusals that depend on scheme come first, then
 * the rewrite to GET, and the origin comparison last, because it looks at the body that the
 * rewrite may have dropped.
 */
#include "network/http/HTTPRedirectPolicy.h"

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/http/NSURLError.h"

namespace {

struct RedirectOrigin {
    std::string scheme;
    std::string host;
    int port = 0;
};

// Scheme and host are lowercased so that plain string comparison works, and a missing port becomes
// the scheme's default: an https URL without a port and one with :443 give equal origins.
std::optional<RedirectOrigin> redirectOriginOf(const std::string& url) {
    const auto parsed = NSURL::URLWithString(url);
    if (!parsed || parsed->host().empty()) return std::nullopt;
    RedirectOrigin origin{str::lowercase(parsed->scheme()), str::lowercase(parsed->host()), 0};
    if (origin.scheme != "http" && origin.scheme != "https") return std::nullopt;
    origin.port = parsed->port().value_or(origin.scheme == "https" ? 443 : 80);
    return origin;
}

// http on port 80 to https on 443 passes; http on 8080 to https on 8443 does not, since both ports
// must be the defaults.
bool sameRedirectOrigin(const RedirectOrigin& from, const RedirectOrigin& to) {
    if (from.host != to.host) return false;
    if (from.scheme == to.scheme) return from.port == to.port;
    // The usual upgrade of a plain request to TLS on the same host.
    return from.scheme == "http" && from.port == 80 && to.scheme == "https" && to.port == 443;
}

}  // namespace

bool HTTPRedirectPolicy::isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Neither isRedirect(status) nor kMaxRedirects is checked here; both are up to the caller.
std::optional<NSURLRequest> HTTPRedirectPolicy::nextRequest(const NSURLRequest& current, long status,
                                                            const std::string& location, Ref<NSError>* error) {
    auto refuse = [&](long code, const std::string& message) -> std::optional<NSURLRequest> {
        NSError::report(error, makeURLError(code, message, current.URLString()));
        return std::nullopt;
    };
    const auto from = redirectOriginOf(current.URLString());
    const auto to = redirectOriginOf(location);
    if (!from || !to) return refuse(NSURLErrorUnsupportedURL, "The redirect points to an unsupported URL.");
    if (from->scheme == "https" && to->scheme != "https") {
        return refuse(NSURLErrorAppTransportSecurityRequiresSecureConnection,
                      "A secure request was redirected to an insecure URL.");
    }

    NSURLRequest next = current;
    next.setURLString(location);
    const std::string& method = current.HTTPMethod();
    // A POST answered with 302 becomes a GET, a PUT answered with 302 stays a PUT, and a HEAD
    // stays a HEAD even on 303.
    const bool becomesGet = (status == 303 && method != "HEAD") || ((status == 301 || status == 302) && method == "POST");
    if (becomesGet) {
        next.setHTTPMethod("GET");
        next.setHTTPBody({});
        next.allHTTPHeaderFields().remove("Content-Type");
        next.allHTTPHeaderFields().remove("Content-Length");
    }
    if (sameRedirectOrigin(*from, *to)) return next;

    // Tested after the rewrite: a POST answered with 303 is a bodiless GET by now and may change
    // host. A DELETE counts as carrying a body even when its body is empty.
    const bool carriesBody = !next.HTTPBody().empty() || (next.HTTPMethod() != "GET" && next.HTTPMethod() != "HEAD");
    if (carriesBody) {
        return refuse(NSURLErrorUnsupportedURL, "The request was redirected to another host, which would receive "
                                                "its body; the redirect was not followed.");
    }
    HTTPHeaders kept;
    for (const auto& [name, value] : next.allHTTPHeaderFields().fields()) {
        for (const char* general : {"Accept", "Accept-Language", "User-Agent"}) {
            if (HTTPHeaders::sameName(name, general)) kept.add(name, value);
        }
    }
    next.allHTTPHeaderFields() = kept;
    return next;
}
