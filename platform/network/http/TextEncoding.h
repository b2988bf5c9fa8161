#pragma once
// Reply bodies in the charset a server names, read as UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace textencoding {

// The bytes converted from `charset` ("gbk", "iso-8859-1", ...) to UTF-8.
// UTF-8, ASCII and an empty or unknown charset give the bytes unchanged;
// nullopt when the bytes are not valid in the named charset.
std::optional<std::string> toUtf8(std::string_view bytes, const std::string& charset);

}  // namespace textencoding
