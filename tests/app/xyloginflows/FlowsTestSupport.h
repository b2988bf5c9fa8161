#pragma once
// Small helpers shared by the login-library tests above the wire.
#include <initializer_list>
#include <string_view>

#include "core/Bytes.h"
#include "packet/XloginByteCursor.h"

namespace flowstest {
inline Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A u8 count and the bytes.
inline Bytes shortBytes(const Bytes& bytes) {
    Bytes out{static_cast<std::uint8_t>(bytes.size())};
    appendBytes(out, bytes);
    return out;
}

// A u16 count and the bytes.
inline Bytes longBytes(const Bytes& bytes) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(bytes.size()));
    appendBytes(out, bytes);
    return out;
}

inline Bytes text16(std::string_view text) { return longBytes(bytesOf(text)); }

// A TLV item: u16 tag, u16 length, value.
inline Bytes tlv(std::uint16_t tag, const Bytes& value) {
    Bytes out;
    appendU16(out, tag);
    appendBytes(out, longBytes(value));
    return out;
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) appendBytes(out, part);
    return out;
}
}  // namespace flowstest
