/*
 * Rebuilds a web request with the session, cookie and date headers, then adds an Authorization
 * value computed over the path, method and headers.
 */
#include "web/OVWebRequestSigner.h"

#include <map>

#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSTimeZone.h"
#include "foundation/NSURL.h"
#include "web/OVCenterJSObject.h"

bool OVWebRequestSigner::isSigned(const NSURLRequest& request) {
    return request.valueForHTTPHeaderField("X-KEL-Session") && request.valueForHTTPHeaderField("X-KEL-Date") &&
           request.valueForHTTPHeaderField("Authorization");
}

std::string OVWebRequestSigner::rfc1123Now() {
    NSDateFormatter formatter;
    formatter.setDateFormat("EEE',' dd MMM yyyy HH':'mm':'ss 'GMT'");
    // A fixed locale keeps the day and month names English whatever language the device uses, as
    // the HTTP date format requires.
    formatter.setLocaleIdentifier("en_US");
    formatter.setTimeZone(NSTimeZone::GMT());
    return formatter.stringFromDate(NSDate::now());
}

std::string OVWebRequestSigner::signedPath(const std::string& urlText) {
    auto url = NSURL::URLWithString(urlText);
    if (!url) return "";
    std::string path = url->path();
    // "/a/b/?x=1" becomes "/a/b?x=1", while the root path "/" keeps its slash.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (url->hasQuery() && !url->query().empty()) path += "?" + url->query();
    return path;
}

NSURLRequest OVWebRequestSigner::signedRequest(const NSURLRequest& original) {
    NSURLRequest request(original.URLString(), original.HTTPMethod());
    request.setTimeoutInterval(10);
    request.setHTTPBody(original.HTTPBody());
    // Copied before the headers below are set, so that the new values are written after the
    // original's.
    for (const auto& [name, value] : original.allHTTPHeaderFields().fields()) request.setValue(value, name);

    auto url = NSURL::URLWithString(original.URLString());
    std::string host = url ? url->host() : "";
    if (auto cookies = OVCenterJSObject::getCookies(host)) {
        request.setValue(*cookies, "Cookie");
        request.setValue(*cookies, "X-KEL-Cookie");
    }
    request.setValue(host, "Host");
    auto data = OVPostApiData::sharedInstance();
    request.setValue(data && data->userInfo() ? data->userInfo()->sid : "", "X-KEL-Session");
    request.setValue(rfc1123Now(), "X-KEL-Date");

    // Taken once the host, cookie, session and date are in place, so genAuth sees the values that
    // are sent. A header changed after this point would no longer match what was signed.
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : request.allHTTPHeaderFields().fields()) headers[name] = value;
    request.setValue(OVCenterJSObject::genAuth(signedPath(original.URLString()), request.HTTPMethod(), headers),
                     "Authorization");
    return request;
}
