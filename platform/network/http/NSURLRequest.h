#pragma once
// An HTTP request as a value: method, absolute URL, header fields, body and
// time-out. The time-out counts seconds without any progress (connecting,
// sending or receiving), like the platform's request time-out.
#include <string>

#include "core/Bytes.h"
#include "network/http/HTTPHeaders.h"

class NSURLRequest {
public:
    static constexpr double kDefaultTimeoutInterval = 60.0;

    NSURLRequest() = default;
    explicit NSURLRequest(std::string url, std::string method = "GET");

    const std::string& URLString() const { return url_; }
    void setURLString(std::string url) { url_ = std::move(url); }

    // Upper-case verb ("GET", "POST", ...).
    const std::string& HTTPMethod() const { return method_; }
    void setHTTPMethod(std::string method);

    const HTTPHeaders& allHTTPHeaderFields() const { return headers_; }
    HTTPHeaders& allHTTPHeaderFields() { return headers_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const { return headers_.value(field); }
    void setValue(std::string value, std::string_view field) { headers_.set(field, std::move(value)); }

    const Bytes& HTTPBody() const { return body_; }
    void setHTTPBody(Bytes body) { body_ = std::move(body); }

    double timeoutInterval() const { return timeout_; }
    void setTimeoutInterval(double seconds) { timeout_ = seconds; }

    // Whether stored cookies are sent and Set-Cookie replies stored (default yes).
    bool HTTPShouldHandleCookies() const { return handleCookies_; }
    void setHTTPShouldHandleCookies(bool handle) { handleCookies_ = handle; }

private:
    std::string url_;
    std::string method_ = "GET";
    HTTPHeaders headers_;
    Bytes body_;
    double timeout_ = kDefaultTimeoutInterval;
    bool handleCookies_ = true;
};
