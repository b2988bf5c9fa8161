/*
 * Reads fields from one TLV value without passing its end. Every read compares the size with left_
 * first, then moves pos_ and left_ together, so their sum stays at the end of the value. A failed
 * fixed-size read consumes nothing, but a counted read that fails on its body has already consumed
 * the count.
 */
#include "tlv/XloginTlvValueReader.h"

#include <utf8cpp/utf8.h>

#include "packet/XloginByteCursor.h"

bool XloginTlvValueReader::u8(std::uint8_t& out) {
    if (left_ < 1) return false;
    out = *pos_++;
    left_ -= 1;
    return true;
}

bool XloginTlvValueReader::i8(std::int8_t& out) {
    std::uint8_t value = 0;
    if (!u8(value)) return false;
    out = static_cast<std::int8_t>(value);
    return true;
}

bool XloginTlvValueReader::u16(std::uint16_t& out) {
    if (left_ < 2) return false;
    out = readU16At(pos_);
    pos_ += 2;
    left_ -= 2;
    return true;
}

bool XloginTlvValueReader::u32(std::uint32_t& out) {
    if (left_ < 4) return false;
    out = readU32At(pos_);
    pos_ += 4;
    left_ -= 4;
    return true;
}

bool XloginTlvValueReader::u64(std::uint64_t& out) {
    if (left_ < 8) return false;
    out = readU64At(pos_);
    pos_ += 8;
    left_ -= 8;
    return true;
}

bool XloginTlvValueReader::raw(std::size_t count, Bytes& out) {
    // left_ must not be negative here, as the cast would turn it into a huge size and pass the
    // check.
    if (count > static_cast<std::size_t>(left_)) return false;
    out.assign(pos_, pos_ + count);
    pos_ += count;
    left_ -= static_cast<std::int32_t>(count);
    return true;
}

bool XloginTlvValueReader::skip(std::size_t count) {
    if (count > static_cast<std::size_t>(left_)) return false;
    pos_ += count;
    left_ -= static_cast<std::int32_t>(count);
    return true;
}

bool XloginTlvValueReader::bytes16(Bytes& out) {
    // The && makes sure the count is read before raw uses it.
    std::uint16_t count = 0;
    return u16(count) && raw(count, out);
}

bool XloginTlvValueReader::text16(XloginText& out) {
    std::uint16_t count = 0;
    // A count of 5 with 3 bytes behind it fails here, before any text is touched.
    if (!u16(count) || count > left_) return false;
    // Badly encoded text gives nullopt but not a failure; the bytes are skipped all the same, so
    // the following fields stay readable.
    out = utf8Text(pos_, count);
    return skip(count);
}

bool XloginTlvValueReader::text8(XloginText& out) {
    std::uint8_t count = 0;
    if (!u8(count) || count > left_) return false;
    out = utf8Text(pos_, count);
    return skip(count);
}

bool XloginTlvValueReader::ascii16(XloginText& out) {
    std::uint16_t count = 0;
    if (!u16(count) || count > left_) return false;
    out = asciiText(pos_, count);
    return skip(count);
}

// Cannot fail: at the end of the value it returns empty bytes.
Bytes XloginTlvValueReader::rest() {
    Bytes out(pos_, pos_ + left_);
    pos_ += left_;
    left_ = 0;
    return out;
}

// A count of 0 gives an empty string and not nullopt, so callers can tell empty text from invalid
// text.
XloginText XloginTlvValueReader::utf8Text(const std::uint8_t* bytes, std::size_t count) {
    if (!utf8::is_valid(bytes, bytes + count)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes), count);
}

XloginText XloginTlvValueReader::asciiText(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (bytes[i] > 0x7f) return std::nullopt;
    // Built with an explicit count, so zero bytes inside the text are kept.
    return std::string(reinterpret_cast<const char*>(bytes), count);
}

// The count is in bytes, and a u16 can describe at most 65,535 of them, so the text must fit.
// "ios" is written as a count of 3 and its three bytes.
void appendText16(Bytes& out, const std::string& text) {
    appendU16(out, static_cast<std::uint16_t>(text.size()));
    appendBytes(out, text);
}

void appendBytes16(Bytes& out, const Bytes& bytes) {
    appendU16(out, static_cast<std::uint16_t>(bytes.size()));
    appendBytes(out, bytes);
}
