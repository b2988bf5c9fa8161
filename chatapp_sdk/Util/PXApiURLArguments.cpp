/*
 * Percent-encodes and decodes text for URLs. The encoders differ in which characters they leave as
 * they are, and both decoders turn "+" into a space before they touch the escapes.
 */
#include "Util/PXApiURLArguments.h"

#include "foundation/StringUtil.h"

namespace {

// What a URL may hold as it stands: the unreserved and reserved characters
// and "%" (an escape already made).
constexpr std::string_view kPxLegalURLMarks = ":/?#[]@!$&'()*+,;=%";

std::string pxPlusAsSpace(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '+') c = ' ';
    return out;
}

}  // namespace

std::string PXApiURLArguments::pxApi_stringByEscapingForURLArgument(std::string_view text) {
    return str::percentEncode(text);
}

std::string PXApiURLArguments::pxApi_stringByEscapingForURLArgumentOnly(std::string_view text) {
    // "#", "[" and "]" are missing from this list, so they are escaped here although
    // escapeIllegalURLCharacters keeps them.
    return str::percentEncode(text, ";/?:@=&$+!*'(),%");
}

std::string PXApiURLArguments::pxApi_stringByEncodeUrl(std::string_view text) {
    std::string out;
    for (const char c : str::percentEncode(text)) {
        // percentEncode leaves "~" alone, so it is replaced by hand.
        if (c == '~')
            out += "%7E";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> PXApiURLArguments::pxApi_stringByUnescapingFromURLArgument(std::string_view text) {
    // The order matters: "a+b%2Bc" gives "a b+c", while decoding first would turn the escaped plus
    // into a space too.
    return str::percentDecode(pxPlusAsSpace(text));
}

std::optional<std::string> PXApiURLArguments::pxApi_stringByEncodeByJsonAndUrlEncode(std::string_view text) {
    const std::string spaced = pxPlusAsSpace(text);
    std::string out;
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        // "\x41" becomes "%41" and then "A"; a backslash at the very end is copied.
        if (spaced[i] == '\\' && i + 1 < spaced.size() && (spaced[i + 1] == 'x' || spaced[i + 1] == 'X')) {
            out += '%';
            ++i;
        } else {
            out += spaced[i];
        }
    }
    return str::percentDecode(out);
}

std::string PXApiURLArguments::escapeIllegalURLCharacters(std::string_view text) {
    return str::percentEncode(text, kPxLegalURLMarks);
}
