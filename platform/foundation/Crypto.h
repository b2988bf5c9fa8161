#pragma once
// Digests, HMAC, random bytes and UUIDs (OpenSSL 3 EVP underneath; MD5 is
// computed by foundation/Md5, see there).
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Bytes.h"

class Crypto {
public:
    // Lower-case hexadecimal digests (32, 40 and 64 characters).
    static std::string md5Hex(std::string_view data);
    static std::string sha1Hex(std::string_view data);
    static std::string sha256Hex(std::string_view data);

    static Bytes md5(std::string_view data);
    static Bytes sha1(std::string_view data);
    static Bytes sha256(std::string_view data);
    static Bytes hmacSha256(std::string_view key, std::string_view data);

    // Cryptographically strong random bytes.
    static Bytes randomBytes(std::size_t count);
    // `byteCount` of them in hexadecimal: tokens, session and open ids.
    static std::string randomHex(std::size_t byteCount, bool upper = false);
    // A random (version 4) UUID, upper-case 8-4-4-4-12 like the platform's.
    static std::string uuidString();
};
