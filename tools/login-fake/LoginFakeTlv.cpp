/*
 * Writes and searches counted tag-length-value lists; value() walks them item by item and checks
 * each length against the bytes left before it copies.
 */
#include "LoginFakeTlv.h"

#include "packet/XloginByteCursor.h"

Bytes LoginFakeTlv::item(std::uint16_t tag, const Bytes& value) {
    Bytes out;
    appendU16(out, tag);
    // The length field holds 16 bits, so a value must stay within 65535 bytes.
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
    return out;
}

Bytes LoginFakeTlv::list(const std::vector<Bytes>& items) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) appendBytes(out, item);
    return out;
}

std::optional<Bytes> LoginFakeTlv::value(const Bytes& list, std::uint16_t tag) {
    if (list.size() < 2) return std::nullopt;
    std::size_t at = 2;
    for (std::uint16_t left = readU16At(list.data()); left > 0 && at + 4 <= list.size(); --left) {
        const std::uint16_t itemTag = readU16At(list.data() + at);
        const std::size_t length = readU16At(list.data() + at + 2);
        // With one item of 3 bytes the list needs 2 + 4 + 3 = 9 bytes; cut to 8, it gives nullopt.
        if (at + 4 + length > list.size()) return std::nullopt;
        if (itemTag == tag) return Bytes(list.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                         list.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
        at += 4 + length;
    }
    return std::nullopt;
}
