#pragma once
// Base64 (RFC 4648, standard alphabet, padded) and hexadecimal texts of bytes.
#include <optional>
#include <string>
#include <string_view>

#include "core/Bytes.h"

std::string base64Encode(std::string_view bytes);
// Strict like the platform's decoder without options: nullopt on any
// character outside the alphabet (white space included), a length that is
// not a multiple of 4 (so the padding must be there), misplaced padding or
// stray bits after the last byte.
std::optional<Bytes> base64Decode(std::string_view text);

// The URL-safe alphabet of RFC 4648 ("-" and "_" for "+" and "/"), padded
// with "=", and its strict decoder (which refuses "+" and "/").
std::string base64URLEncode(std::string_view bytes);
std::optional<Bytes> base64URLDecode(std::string_view text);

// The value of one character of the standard alphabet; -1 for any other.
int base64DigitValue(char c);

std::string hexEncode(std::string_view bytes, bool upper = false);
// Either case; nullopt on an odd length or a non-hex character.
std::optional<Bytes> hexDecode(std::string_view text);
