#pragma once
// Digest helpers on texts (category Common).
#include <string>
#include <string_view>

namespace NSString_Common {

// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string md5Str(std::string_view text);

}  // namespace NSString_Common
