/*
 * Frames every TLV: decode reads the length and hands decodeValue a reader limited to that many
 * bytes, and encode puts the tag and length before what encodeValue returns. The caller of decode
 * has already consumed the tag.
 */
#include "tlv/XloginTlvItem.h"

#include <cstdio>

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

int XloginTlvItem::decode(const std::uint8_t*& cursor, std::int32_t& left) {
    if (!cursor || left < 2) return -1;
    std::uint16_t length = readU16At(cursor);
    cursor += 2;
    left -= 2;
    // With 5 bytes left and a length of 4, only 3 remain behind the length field, so this fails.
    if (length > left) {
        logDecodeLengthError(left, length);
        return -1;
    }
    XloginTlvValueReader value(cursor, length);
    // Moves past the whole value before decoding it, so fields unknown to the class cannot
    // misalign the next item.
    cursor += length;
    left -= length;
    return decodeValue(value) ? 0 : -1;
}

int XloginTlvItem::encode(Bytes& out) const {
    auto value = encodeValue();
    if (value && value->size() > kXloginTlvMaxValue) {
        XLOGIN_LOG(Error, "tlv 0x%x value of %zu bytes cannot be framed", wTlvT, value->size());
        return -1;
    }
    XLOGIN_LOG(Trace, "******************* encode tlv 0x%x(%d) ********************", wTlvT, wTlvT);
    appendU16(out, wTlvT);
    // An empty value still writes a length of 0; nullopt writes no length at all.
    if (value) {
        appendU16(out, static_cast<std::uint16_t>(value->size()));
        appendBytes(out, *value);
    }
    return 0;
}

std::string XloginTlvItem::getTlvTagString() const {
    char text[12];
    std::snprintf(text, sizeof text, "0x%x", wTlvT);
    return text;
}

void XloginTlvItem::logDecodeLengthError(std::int32_t left, std::uint16_t length) const {
    XLOGIN_LOG(Error, "length error,piLen=%d,wTlvL=%d", left, length);
}
