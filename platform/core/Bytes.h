/*
 * Converts between text and byte vectors; two helpers copy, the third only views.
 */
#pragma once
// Byte buffers (the platform's data objects).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string toString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// Borrows the buffer: the view dangles once `bytes` is destroyed or reallocates.
inline std::string_view asStringView(const Bytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
