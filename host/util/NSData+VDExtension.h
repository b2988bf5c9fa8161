#pragma once
// Decompression of gzip or zlib data back to text (category VDExtension).
#include <optional>
#include <string>

#include "core/Bytes.h"

namespace NSData_VDExtension {

// The decompressed bytes as UTF-8 text; none for empty data, data that is
// not a complete gzip or zlib stream, or bytes that are not UTF-8.
std::optional<std::string> decompressGZip(const Bytes& data);

}  // namespace NSData_VDExtension
