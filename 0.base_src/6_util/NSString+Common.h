#pragma once
// URL encoding and digests on texts (category Common).
#include <optional>
#include <string>
#include <string_view>

namespace NSString_Common {

// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string md5Str(std::string_view text);
// Percent-encoded as UTF-8; only A-Z a-z 0-9 - . _ ~ stay, so every one of
// "!*'();:@&=+$,/?%#[]" is escaped too (a space is %20).
std::string URLEncoding(std::string_view text);
// "+" read as a space, then percent escapes decoded as UTF-8; none for a
// malformed escape or bytes that are not UTF-8.
std::optional<std::string> URLDecoding(std::string_view text);

}  // namespace NSString_Common
