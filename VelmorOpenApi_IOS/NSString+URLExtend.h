#pragma once
// Text helpers of the web sign-in for URL parameters.
#include <map>
#include <string>
#include <string_view>

class NSStringURLExtend {
public:
    NSStringURLExtend() = delete;

    // Without white space and line breaks at both ends.
    static std::string trim(std::string_view text);
    // Escapes decoded first, so an encoded value is not encoded twice; then
    // everything but letters, digits and "-._~" as UTF-8 %XX.
    static std::string stringByEncodeUrl(std::string_view text);
    // The pairs after the first `separator` (none when it does not occur),
    // split at "&" and "="; only parts of exactly two pieces with a key count,
    // both decoded (a pair with a broken escape is skipped); a later key
    // replaces an earlier one.
    static std::map<std::string, std::string> dictionaryByParseUrlFromSeparator(std::string_view text,
                                                                               std::string_view separator);
};
