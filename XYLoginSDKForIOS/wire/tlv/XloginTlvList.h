#pragma once
// A list of TLV items: a u16 count, then the items. Decoding asks a family
// factory for each tag's class and stops at the first item that fails.
#include <cstdint>
#include <functional>
#include <vector>

#include "tlv/XloginTlvItem.h"

class XloginTlvList {
public:
    using Factory = std::function<Ref<XloginTlvItem>(std::uint16_t tag)>;

    // True when the count and every item were read; the items decoded before
    // a failure stay in `items`. Cursor and count move with what was read.
    static bool decode(const std::uint8_t*& cursor, std::int32_t& left, const Factory& factory,
                       std::vector<Ref<XloginTlvItem>>& items);
    static bool decode(const Bytes& list, const Factory& factory, std::vector<Ref<XloginTlvItem>>& items);
    // The count and each item's encoding; nullopt when an item cannot be
    // framed or there are more than 65,535 items.
    static std::optional<Bytes> encode(const std::vector<Ref<XloginTlvItem>>& items);

    static Factory loginFactory();
    static Factory qrCodeFactory();
    static Factory devLockFactory();
};
