#pragma once
// The head of an HTTP reply: final URL (after redirects), status and header
// fields, with the content type split into MIME type and charset.
#include <optional>
#include <string>

#include "network/http/HTTPHeaders.h"

class NSHTTPURLResponse {
public:
    NSHTTPURLResponse() = default;
    NSHTTPURLResponse(std::string url, int statusCode, HTTPHeaders headers);

    const std::string& URLString() const { return url_; }
    int statusCode() const { return status_; }
    const HTTPHeaders& allHeaderFields() const { return headers_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const { return headers_.value(field); }

    // "application/json" for "Application/JSON; charset=GBK"; "" without a Content-Type.
    const std::string& MIMEType() const { return mimeType_; }
    // "gbk" for the same; "" when the reply names no charset.
    const std::string& textEncodingName() const { return charset_; }
    // Content-Length, or -1 when unknown.
    long long expectedContentLength() const;

private:
    std::string url_;
    int status_ = 0;
    HTTPHeaders headers_;
    std::string mimeType_;
    std::string charset_;
};
