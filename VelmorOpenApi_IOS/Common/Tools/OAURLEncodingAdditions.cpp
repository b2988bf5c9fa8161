/*
 * Wraps the string utility's percent coding; decoding hands back the input itself when
 * percentDecode yields nothing.
 */
#include "Common/Tools/OAURLEncodingAdditions.h"

#include "foundation/StringUtil.h"

std::string OAURLEncodingAdditions::URLEncodedString(std::string_view text) { return str::percentEncode(text); }

std::string OAURLEncodingAdditions::URLDecodedString(std::string_view text) {
    auto decoded = str::percentDecode(text);
    return decoded ? *decoded : std::string(text);
}
