/*
 * Splits the Content-Type once, on construction, into MIME type and charset, and reads
 * Content-Length on request.
 */
#include "network/http/NSHTTPURLResponse.h"

#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"

NSHTTPURLResponse::NSHTTPURLResponse(std::string url, int statusCode, HTTPHeaders headers)
    : url_(std::move(url)), status_(statusCode), headers_(std::move(headers)) {
    // Reads the member, since the headers parameter has been moved from.
    const auto contentType = headers_.value("Content-Type");
    if (!contentType) return;
    const auto parts = str::components(*contentType, ";");
    mimeType_ = str::lowercase(str::trim(parts.front()));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto param = str::trim(parts[i]);
        const auto eq = param.find('=');
        if (eq == std::string::npos || str::lowercase(str::trim(param.substr(0, eq))) != "charset") continue;
        // Quotes go too: charset="UTF-8" is kept as utf-8. The loop runs on, so the last charset
        // parameter wins.
        charset_ = str::lowercase(str::trimCharacters(str::trim(param.substr(eq + 1)), "\"'"));
    }
}

long long NSHTTPURLResponse::expectedContentLength() const {
    const auto length = headers_.value("Content-Length");
    if (!length) return -1;
    // A length that is not one whole count is no length: unknown, as when missing.
    return str::wholeNumber<long long>(*length, 0).value_or(-1);
}
