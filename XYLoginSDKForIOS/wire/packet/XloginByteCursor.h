#pragma once
// Big-endian readers and writers over a byte cursor with an optional counter
// (bytes left for readers, room left for writers), and hexadecimal helpers.
//
// A cursor always knows the real end of its buffer, so an operation never
// reads or writes past it, whatever counter is or is not given. A counter
// narrows it further; without one the operation assumes the default room of
// its kind (see each function). A failed operation moves neither the cursor
// nor the counter unless said otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Bytes.h"

struct XloginReadCursor {
    const std::uint8_t* pos = nullptr;
    const std::uint8_t* end = nullptr;

    XloginReadCursor() = default;
    XloginReadCursor(const std::uint8_t* data, std::size_t size) : pos(data), end(data + size) {}
    explicit XloginReadCursor(const Bytes& bytes) : pos(bytes.data()), end(bytes.data() + bytes.size()) {}
    std::size_t remaining() const { return pos && end > pos ? static_cast<std::size_t>(end - pos) : 0; }
};

struct XloginWriteCursor {
    std::uint8_t* pos = nullptr;
    std::uint8_t* end = nullptr;

    XloginWriteCursor() = default;
    XloginWriteCursor(std::uint8_t* data, std::size_t size) : pos(data), end(data + size) {}
    std::size_t room() const { return pos && end > pos ? static_cast<std::size_t>(end - pos) : 0; }
};

// Readers: 0 on success, negative on failure.
int bufGetU8(XloginReadCursor& cursor, std::int32_t* counter, std::uint8_t& out);    // assumes 1
int bufGetU16(XloginReadCursor& cursor, std::int32_t* counter, std::uint16_t& out);  // assumes 2
int bufGetU32(XloginReadCursor& cursor, std::int32_t* counter, std::uint32_t& out);  // assumes 4
// -2 when a counter below 8 is given; -1 when the buffer itself is short.
int bufGetU64(XloginReadCursor& cursor, std::int32_t* counter, std::uint64_t& out);
// A u16 length n, then n bytes into `out` of `outSize` bytes: copies n bytes
// when n < outSize, else outSize - 1, always followed by a zero byte; the
// cursor moves past the whole field. -1 when the length cannot be read, -2
// when n exceeds the bytes left (the two length bytes stay consumed).
int bufGetLenString(XloginReadCursor& cursor, std::int32_t* counter, char* out, std::size_t outSize);

// Writers: 0 on success, negative on failure (nothing written).
int bufPutU8(XloginWriteCursor& cursor, std::int32_t* room, std::uint8_t value);    // assumes 100
int bufPutU16(XloginWriteCursor& cursor, std::int32_t* room, std::uint16_t value);  // assumes 100
int bufPutU32(XloginWriteCursor& cursor, std::int32_t* room, std::uint32_t value);  // assumes 100
int bufPutU64(XloginWriteCursor& cursor, std::int32_t* room, std::uint64_t value);  // -2 when room < 8
int bufPutBytes(XloginWriteCursor& cursor, std::int32_t* room, const std::uint8_t* bytes,
                std::size_t count);  // assumes 5000; -2 when short

// Appending writers for growable buffers.
void appendU8(Bytes& out, std::uint8_t value);
void appendU16(Bytes& out, std::uint16_t value);
void appendU32(Bytes& out, std::uint32_t value);
void appendU64(Bytes& out, std::uint64_t value);
void appendBytes(Bytes& out, const Bytes& bytes);
void appendBytes(Bytes& out, std::string_view bytes);
// Overwrites a u16 already in the buffer (counts and lengths written late).
void patchU16(Bytes& out, std::size_t offset, std::uint16_t value);
std::uint16_t readU16At(const std::uint8_t* p);
std::uint32_t readU32At(const std::uint8_t* p);
std::uint64_t readU64At(const std::uint8_t* p);

// Hexadecimal helpers; each call returns its own text (no shared buffers).
// Reads pairs of hex digits (a last single digit alone) into at most
// `count` bytes; stops at the first character that is not a hex digit.
// Returns the number of bytes written.
std::size_t hexStringToBytes(std::string_view text, std::uint8_t* out, std::size_t count);
// "%02X" per byte from `offset`, at most 2,047 bytes shown.
std::string bytesToHexText(const std::uint8_t* bytes, std::size_t offset, std::size_t length);
std::string bytesToHexText(const Bytes& bytes);
// Lines of 16 bytes: "%04hX: " then "%02X" with " - " after the 4th and 12th
// byte, " | " after the 8th, a line break after the 16th, a blank after the
// others; at most 10,239 characters.
std::string hexDumpString(const std::uint8_t* bytes, std::size_t length);
