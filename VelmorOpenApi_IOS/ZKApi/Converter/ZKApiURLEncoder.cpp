/*
 * Builds a URL as text, piece by piece with each piece escaped, and parses it at the end; without
 * a scheme there is no URL.
 */
#include "ZKApi/Converter/ZKApiURLEncoder.h"

#include "foundation/StringUtil.h"

std::optional<NSURL> ZKApiURLEncoder::urlWithScheme(const std::optional<std::string>& scheme, const std::string& host,
                                                    const std::string& path, const Value& queryItems) {
    if (!scheme || scheme->empty()) return std::nullopt;
    std::string text = *scheme + "://" + str::percentEncode(host) + str::percentEncode(path, "/");
    if (queryItems.is_object() && !queryItems.empty()) {
        text += "?";
        bool first = true;
        for (const auto& [key, value] : queryItems.items()) {
            if (!first) text += "&";
            first = false;
            // Non-string values go in as their JSON text, so 5 becomes "5" and true becomes
            // "true"; strings go in without JSON quotes.
            const std::string plain = value.is_string() ? value.get<std::string>() : value.dump();
            text += str::percentEncode(key) + "=" + str::percentEncode(plain, "+/=:");
        }
    }
    return NSURL::URLWithString(text);
}
