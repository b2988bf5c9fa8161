#pragma once
// MD5 (RFC 1321) computed here rather than in libcrypto: the launch signs its
// first requests with it, and it is the only thing a start would otherwise
// load the library for (about three million instructions and 130 page faults
// of loading and relocating, on the main thread). A checksum of request
// envelopes and files, not a protection: nothing relies on MD5 for secrecy.
#include <array>
#include <cstdint>
#include <string_view>

class Md5 {
public:
    static std::array<std::uint8_t, 16> digest(std::string_view data);
};
