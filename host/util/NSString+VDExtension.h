#pragma once
// Trimming, decoding of "\u" escapes and gzip compression of texts
// (category VDExtension).
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace NSString_VDExtension {

// Without white space and line breaks at both ends.
std::string trim(std::string_view text);
// The text with its "\uXXXX" escapes (and the other backslash escapes of a
// quoted property-list text) decoded, and every "\r\n" written out as
// backslash-r-backslash-n turned into a line feed; none when the text does
// not decode (a dangling backslash, an escaped quote).
std::optional<std::string> decodeUnicode(std::string_view text);
// Gzip data (best compression) of the text's UTF-8 bytes; none for an empty
// text or a stream error.
std::optional<Bytes> compressGZip(std::string_view text);

}  // namespace NSString_VDExtension
