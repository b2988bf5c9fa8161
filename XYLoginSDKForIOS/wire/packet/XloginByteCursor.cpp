/*
 * Reads and writes big-endian integers, byte runs and length-prefixed strings, and turns bytes
 * into hex text and back. The cursor functions check an optional caller's counter as well as the
 * real buffer before they touch memory, then advance the cursor and lower the counter together;
 * they return 0 or a negative code. The append and patch functions work on growing buffers
 * instead: a caller can append a zero field, add its content and patch the field afterwards. The
 * fixed-offset readers do no bounds check of their own.
 */
#include "packet/XloginByteCursor.h"

#include <cstdio>
#include <cstring>

namespace {
// The bytes an operation may use: the counter (or the assumed default) capped
// by the real room of the buffer.
bool xloginCursorHas(std::size_t real, const std::int32_t* counter, std::int32_t assumed, std::size_t need) {
    // Without a counter the assumed default is the limit, even if the buffer has more. The sign is
    // tested before the cast, as a negative counter would otherwise become a huge allowance.
    std::int64_t allowed = counter ? *counter : assumed;
    if (allowed < 0 || static_cast<std::uint64_t>(allowed) < need) return false;
    return real >= need;
}

void xloginLowerCounter(std::int32_t* counter, std::size_t used) {
    // The cast cannot overflow: callers have already checked that used does not exceed the
    // counter.
    if (counter) *counter -= static_cast<std::int32_t>(used);
}

// Each step shifts the earlier bytes up, so 0x12 0x34 gives 0x1234. The width may be at most 8.
std::uint64_t xloginReadBigEndian(const std::uint8_t* p, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | p[i];
    return value;
}

// Fills from the last byte backwards, taking the lowest byte of the value each time; bits beyond
// the width are dropped.
void xloginWriteBigEndian(std::uint8_t* p, std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = static_cast<std::uint8_t>(value & 0xff);
        value >>= 8;
    }
}

int xloginHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// The assumed limit of the integer readers equals their own width, so without a counter only the
// real buffer decides. On failure cursor, counter and out stay unchanged.
int bufGetU8(XloginReadCursor& cursor, std::int32_t* counter, std::uint8_t& out) {
    if (!xloginCursorHas(cursor.remaining(), counter, 1, 1)) return -1;
    out = *cursor.pos++;
    xloginLowerCounter(counter, 1);
    return 0;
}

int bufGetU16(XloginReadCursor& cursor, std::int32_t* counter, std::uint16_t& out) {
    if (!xloginCursorHas(cursor.remaining(), counter, 2, 2)) return -1;
    out = static_cast<std::uint16_t>(xloginReadBigEndian(cursor.pos, 2));
    cursor.pos += 2;
    xloginLowerCounter(counter, 2);
    return 0;
}

int bufGetU32(XloginReadCursor& cursor, std::int32_t* counter, std::uint32_t& out) {
    if (!xloginCursorHas(cursor.remaining(), counter, 4, 4)) return -1;
    out = static_cast<std::uint32_t>(xloginReadBigEndian(cursor.pos, 4));
    cursor.pos += 4;
    xloginLowerCounter(counter, 4);
    return 0;
}

int bufGetU64(XloginReadCursor& cursor, std::int32_t* counter, std::uint64_t& out) {
    // Unlike the narrower readers, this tells the causes apart: -2 for a counter that is too low,
    // -1 for a buffer that is too short.
    if (counter && *counter < 8) return -2;
    if (cursor.remaining() < 8) return -1;
    out = xloginReadBigEndian(cursor.pos, 8);
    cursor.pos += 8;
    xloginLowerCounter(counter, 8);
    return 0;
}

int bufGetLenString(XloginReadCursor& cursor, std::int32_t* counter, char* out, std::size_t outSize) {
    std::uint16_t length = 0;
    if (bufGetU16(cursor, counter, length) != 0) return -1;
    // The counter has already been lowered by the 2 length bytes. Without one, outSize is the
    // limit, so a longer string is refused rather than cut.
    std::int64_t allowed = counter ? *counter : static_cast<std::int64_t>(outSize);
    // On -2 the length field has been consumed: the cursor stands 2 bytes further and the counter
    // is 2 lower.
    if (length > allowed || length > cursor.remaining()) return -2;
    if (out && outSize > 0) {
        // Room is kept for the terminator. With a large enough counter, a 10-byte string and
        // outSize 8, 7 bytes are copied plus the zero, yet the cursor moves on by 10 and the
        // result is 0.
        std::size_t copied = length < outSize ? length : outSize - 1;
        std::memcpy(out, cursor.pos, copied);
        out[copied] = '\0';
    }
    cursor.pos += length;
    xloginLowerCounter(counter, length);
    return 0;
}

int bufPutU8(XloginWriteCursor& cursor, std::int32_t* room, std::uint8_t value) {
    // The assumed 100 bytes apply to each call separately, so without a counter only the real room
    // limits the integer writers.
    if (!xloginCursorHas(cursor.room(), room, 100, 1)) return -1;
    *cursor.pos++ = value;
    xloginLowerCounter(room, 1);
    return 0;
}

int bufPutU16(XloginWriteCursor& cursor, std::int32_t* room, std::uint16_t value) {
    if (!xloginCursorHas(cursor.room(), room, 100, 2)) return -1;
    xloginWriteBigEndian(cursor.pos, value, 2);
    cursor.pos += 2;
    xloginLowerCounter(room, 2);
    return 0;
}

int bufPutU32(XloginWriteCursor& cursor, std::int32_t* room, std::uint32_t value) {
    if (!xloginCursorHas(cursor.room(), room, 100, 4)) return -1;
    xloginWriteBigEndian(cursor.pos, value, 4);
    cursor.pos += 4;
    xloginLowerCounter(room, 4);
    return 0;
}

int bufPutU64(XloginWriteCursor& cursor, std::int32_t* room, std::uint64_t value) {
    // As in bufGetU64, -2 means the counter and -1 the buffer.
    if (room && *room < 8) return -2;
    if (cursor.room() < 8) return -1;
    xloginWriteBigEndian(cursor.pos, value, 8);
    cursor.pos += 8;
    xloginLowerCounter(room, 8);
    return 0;
}

int bufPutBytes(XloginWriteCursor& cursor, std::int32_t* room, const std::uint8_t* bytes, std::size_t count) {
    // Without a counter, one call writes at most 5000 bytes. A lack of room gives -2 here,
    // whichever limit was hit.
    if (!xloginCursorHas(cursor.room(), room, 5000, count)) return -2;
    // The guard allows a null source for an empty run, which memcpy would not.
    if (count > 0) std::memcpy(cursor.pos, bytes, count);
    cursor.pos += count;
    xloginLowerCounter(room, count);
    return 0;
}

void appendU8(Bytes& out, std::uint8_t value) { out.push_back(value); }
void appendU16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
void appendU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
void appendU64(Bytes& out, std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
// The source must not be out itself, as a container cannot insert its own range.
void appendBytes(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
void appendBytes(Bytes& out, std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
void patchU16(Bytes& out, std::size_t offset, std::uint16_t value) {
    // An offset without two existing bytes is ignored silently; the buffer is never extended.
    // Patching 3 at offset 2 sets those bytes to 00 03.
    if (offset + 2 > out.size()) return;
    out[offset] = static_cast<std::uint8_t>(value >> 8);
    out[offset + 1] = static_cast<std::uint8_t>(value);
}
// The caller must make sure that the bytes exist, as unpackResponsePackage does by testing the
// body size first.
std::uint16_t readU16At(const std::uint8_t* p) { return static_cast<std::uint16_t>(xloginReadBigEndian(p, 2)); }
std::uint32_t readU32At(const std::uint8_t* p) { return static_cast<std::uint32_t>(xloginReadBigEndian(p, 4)); }
std::uint64_t readU64At(const std::uint8_t* p) { return xloginReadBigEndian(p, 8); }

// Stops at the first character that is not a hex digit and returns the bytes written so far; a
// pair with a bad second digit writes nothing. "12G4" gives one byte, and "0x12" gives none
// because of the x.
std::size_t hexStringToBytes(std::string_view text, std::uint8_t* out, std::size_t count) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size() && written < count; i += 2) {
        int high = xloginHexDigit(text[i]);
        if (high < 0) break;
        // A lone last digit becomes a byte of its own value: "ABC" gives AB 0C.
        if (i + 1 >= text.size()) {
            out[written++] = static_cast<std::uint8_t>(high);
            break;
        }
        int low = xloginHexDigit(text[i + 1]);
        if (low < 0) break;
        out[written++] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return written;
}

std::string bytesToHexText(const std::uint8_t* bytes, std::size_t offset, std::size_t length) {
    static constexpr std::size_t kHexTextMaxBytes = 2047;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    if (!bytes) return text;
    // Longer input is cut silently to 2047 bytes, or 4094 characters. The length counts from the
    // offset, so offset + length must lie within the input.
    std::size_t shown = length < kHexTextMaxBytes ? length : kHexTextMaxBytes;
    text.reserve(shown * 2);
    for (std::size_t i = 0; i < shown; ++i) {
        std::uint8_t b = bytes[offset + i];
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

std::string bytesToHexText(const Bytes& bytes) { return bytesToHexText(bytes.data(), 0, bytes.size()); }

std::string hexDumpString(const std::uint8_t* bytes, std::size_t length) {
    static constexpr std::size_t kHexDumpMaxChars = 10239;
    std::string dump;
    char piece[16];
    // A full row takes 60 characters, so the limit is reached in the 171st row, long before the
    // four-digit offset could wrap.
    for (std::size_t i = 0; i < length && dump.size() < kHexDumpMaxChars; ++i) {
        std::size_t column = i % 16;
        if (column == 0) {
            std::snprintf(piece, sizeof piece, "%04hX: ", static_cast<unsigned short>(i));
            dump += piece;
        }
        std::snprintf(piece, sizeof piece, "%02X", bytes[i]);
        dump += piece;
        if (column == 3 || column == 11) dump += " - ";
        else if (column == 7) dump += " | ";
        else if (column == 15) dump += "\n";
        else dump += " ";
    }
    // The loop tests the size before adding a byte, so the last piece can overshoot; this cuts the
    // dump to the exact limit.
    if (dump.size() > kHexDumpMaxChars) dump.resize(kHexDumpMaxChars);
    return dump;
}
