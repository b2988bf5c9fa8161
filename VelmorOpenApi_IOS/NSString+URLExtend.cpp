/*
 * Cleans up text and moves URL parameters between their escaped and plain forms. Each function
 * works on its own input and keeps no state.
 */
#include "NSString+URLExtend.h"

#include "Common/Tools/OAURLEncodingAdditions.h"
#include "foundation/StringUtil.h"

std::string NSStringURLExtend::trim(std::string_view text) { return str::trimCharacters(text, " \t\r\n\v\f"); }

std::string NSStringURLExtend::stringByEncodeUrl(std::string_view text) {
    // Text with and without escapes gives the same result: "a b" and "a%20b" both become "a%20b".
    return OAURLEncodingAdditions::URLEncodedString(OAURLEncodingAdditions::URLDecodedString(text));
}

std::map<std::string, std::string> NSStringURLExtend::dictionaryByParseUrlFromSeparator(std::string_view text,
                                                                                      std::string_view separator) {
    std::map<std::string, std::string> params;
    const auto at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) return params;
    // Splitting before decoding keeps an escaped "%26" or "%3D" inside its value; "k=a=b" makes
    // three pieces and is skipped.
    for (const auto& part : str::components(text.substr(at + separator.size()), "&")) {
        const auto pieces = str::components(part, "=");
        if (pieces.size() != 2 || pieces[0].empty()) continue;
        // A pair with a broken escape is dropped rather than guessed at.
        auto key = str::percentDecode(pieces[0]);
        auto value = str::percentDecode(pieces[1]);
        if (!key || !value) continue;
        params[*key] = *value;
    }
    return params;
}
