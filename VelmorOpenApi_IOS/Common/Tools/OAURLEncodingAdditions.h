#pragma once
// Percent-encoding of texts for the library's URLs.
#include <string>
#include <string_view>

class OAURLEncodingAdditions {
public:
    // UTF-8, every byte but letters, digits and "-._~" as %XX (so
    // "!*'();:@&=+$,/?%#[]" and blanks are escaped).
    static std::string URLEncodedString(std::string_view text);
    // Every escape replaced; a text with a broken escape stays as it is.
    static std::string URLDecodedString(std::string_view text);
};
