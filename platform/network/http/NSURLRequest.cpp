/*
 * Normalises the method for both the constructor and the setter, changing ASCII letters only, so
 * "post" becomes "POST" whatever the locale.
 */
#include "network/http/NSURLRequest.h"

#include <algorithm>

NSURLRequest::NSURLRequest(std::string url, std::string method) : url_(std::move(url)) {
    setHTTPMethod(std::move(method));
}

void NSURLRequest::setHTTPMethod(std::string method) {
    std::transform(method.begin(), method.end(), method.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    method_ = std::move(method);
}
