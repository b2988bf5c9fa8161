#pragma once
// Stateless byte routines of the login library: MD5, random bytes and random
// texts, the Base64 encoder into a caller buffer, and the decoder of the
// URL-safe Base64 variant carried in scanned QR-code links.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// MD5 (RFC 1321) of `length` input bytes into 16 output bytes.
void md5Digest(std::uint8_t* out16, const std::uint8_t* in, std::size_t length);

// Fills the buffer from the system's secure random source; if that fails,
// with letters and digits drawn from the C pseudo-random generator.
std::uint8_t* randomBytes(std::uint8_t* buffer, std::size_t count);
// Letters and digits only (no terminator added).
std::uint8_t* randomAlnumString(std::uint8_t* buffer, std::size_t count);
// Decimal digits only (no terminator added).
std::uint8_t* randomDigitString(std::uint8_t* buffer, std::size_t count);

// Standard padded Base64 followed by a zero byte. `inOutLength` gives the
// room on entry and the characters written on return; 0 and nothing written
// when the room is below 4 * ceil(length / 3) + 1.
void base64EncodeBytes(const std::uint8_t* in, std::size_t length, char* out, std::size_t* inOutLength);

// URL-safe variant ("*" or a blank for 62, "-" for 63, "_" ends the text);
// characters outside the alphabet are skipped. `inOutLength` gives the room
// on entry and the bytes written on return; a zero byte follows them.
// -1 for a room below length + 1 or a misplaced "_", else 0.
int base64UrlDecodeBytes(const char* in, std::size_t length, std::uint8_t* out, std::size_t* inOutLength);

// Only the secure source, with no fallback: false (and the buffer left
// unspecified) when it fails. For secrets and codes a peer must not guess.
bool secureRandomBytes(std::uint8_t* buffer, std::size_t count);
// `count` characters of the alphabet, each drawn uniformly from the secure
// source; none when it fails.
std::optional<std::string> secureRandomText(std::size_t count, std::string_view alphabet);

// The source of randomBytes, replaceable so tests can make it fail.
using XloginSecureRandomSource = bool (*)(std::uint8_t* buffer, std::size_t count);
void setXloginSecureRandomSource(XloginSecureRandomSource source);  // nullptr: the system's
