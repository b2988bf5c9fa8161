#pragma once
// Reads the fields of one TLV value against the value's own count, so that no
// field runs past the value (and no value past its list).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"

// A text as decoded: absent when its bytes are not valid in its encoding.
using XloginText = std::optional<std::string>;

class XloginTlvValueReader {
public:
    XloginTlvValueReader(const std::uint8_t* value, std::int32_t length) : pos_(value), left_(length) {}

    std::int32_t left() const { return left_; }
    const std::uint8_t* position() const { return pos_; }

    bool u8(std::uint8_t& out);
    bool i8(std::int8_t& out);
    bool u16(std::uint16_t& out);
    bool u32(std::uint32_t& out);
    bool u64(std::uint64_t& out);
    bool raw(std::size_t count, Bytes& out);
    bool skip(std::size_t count);
    // u16 count + bytes.
    bool bytes16(Bytes& out);
    // u16 count + UTF-8 text (absent when invalid).
    bool text16(XloginText& out);
    // u8 count + UTF-8 text.
    bool text8(XloginText& out);
    // u16 count + ASCII text.
    bool ascii16(XloginText& out);
    // Everything left of the value.
    Bytes rest();

    static XloginText utf8Text(const std::uint8_t* bytes, std::size_t count);
    static XloginText asciiText(const std::uint8_t* bytes, std::size_t count);

private:
    const std::uint8_t* pos_;
    std::int32_t left_;
};

// Writers of the value conventions: a text or byte string as a u16 count and
// its bytes; an absent text counts as empty.
void appendText16(Bytes& out, const std::string& text);
void appendBytes16(Bytes& out, const Bytes& bytes);
