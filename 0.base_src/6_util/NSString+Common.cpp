/*
 * Thin wrappers for digests and URL escapes on texts.
 */
#include "6_util/NSString+Common.h"

#include "6_util/OVStrUtil.h"
#include "foundation/StringUtil.h"

namespace NSString_Common {

std::string md5Str(std::string_view text) { return OVStrUtil::md5Str(text); }

std::string URLEncoding(std::string_view text) { return str::percentEncode(text); }

std::optional<std::string> URLDecoding(std::string_view text) {
    // Plus signs are replaced before decoding so that an escaped one survives: "a+b%2Bc" gives "a
    // b+c".
    return str::percentDecode(str::replace(text, "+", " "));
}

}  // namespace NSString_Common
