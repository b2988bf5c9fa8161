#pragma once
// The body cipher of the login protocol: TEA with 16 rounds on 8-byte blocks
// in the library's chained mode. Plain stream: a head byte whose low three
// bits give the count p of fill bytes, p fill bytes, 2 salt bytes, the data
// and 7 zero bytes; cipher length = data length + 10 + p (10 to 17 more).
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/Bytes.h"

inline constexpr std::size_t kXloginTeaKeySize = 16;
inline constexpr std::size_t kXloginTeaOverhead = 17;

// Encrypts `length` bytes into `out`, which must hold length + 17 bytes;
// writes the cipher length through `outLength`. Fill and salt bytes come
// from the C pseudo-random generator, as the peers expect no more.
void teaEncrypt(const std::uint8_t* in, std::int32_t length, const std::uint8_t* key, std::uint8_t* out,
                std::int32_t* outLength);
// `inOutLength` gives the room of `out` on entry and the plain length on
// success. False for a length that is not a multiple of 8 or below 16, too
// little room, or a tail that does not decrypt to zeros.
bool teaDecrypt(const std::uint8_t* in, std::int32_t length, const std::uint8_t* key, std::uint8_t* out,
                std::int32_t* inOutLength);

// The same on byte buffers; a key of another size than 16 gives empty/false.
Bytes teaEncryptBytes(const Bytes& plain, const Bytes& key);
bool teaDecryptBytes(const Bytes& cipher, const Bytes& key, Bytes& plain);

// Single-block transforms (known-answer tests and the fill-source variant).
void teaEncryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out);
void teaDecryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out);

// Encryption with a given source of the head, fill and salt bytes (tests that
// need a fixed cipher text).
void teaEncryptWithFill(const std::uint8_t* in, std::int32_t length, const std::uint8_t* key, std::uint8_t* out,
                        std::int32_t* outLength, const std::function<std::uint8_t()>& fillByte);
