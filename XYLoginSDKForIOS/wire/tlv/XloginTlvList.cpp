/*
 * Reads and writes counted lists of TLVs. Decoding reads each tag itself, asks the factory for an
 * object and lets that object consume its length and value, so cursor and left pass from item to
 * item. The three factory functions select the TLV family.
 */
#include "tlv/XloginTlvList.h"

#include "packet/XloginByteCursor.h"
#include "tlv/DevLockTlv_Factory.h"
#include "tlv/QRCodeTlvFactory.h"
#include "tlv/XloginTlvFactory.h"
#include "util/XloginLog.h"

bool XloginTlvList::decode(const std::uint8_t*& cursor, std::int32_t& left, const Factory& factory,
                           std::vector<Ref<XloginTlvItem>>& items) {
    if (!cursor || left < 2) return false;
    std::uint16_t count = readU16At(cursor);
    cursor += 2;
    left -= 2;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (left < 2) return false;
        std::uint16_t tag = readU16At(cursor);
        cursor += 2;
        left -= 2;
        auto item = factory(tag);
        // A null item ends the decode, as nothing else here could step over its value.
        if (!item || item->decode(cursor, left) != 0) {
            XLOGIN_LOG(Error, "tlv: 0x%x decode fail.", tag);
            return false;
        }
        // Stored only after a full decode, so a failed item never enters the list.
        items.push_back(std::move(item));
    }
    return true;
}

bool XloginTlvList::decode(const Bytes& list, const Factory& factory, std::vector<Ref<XloginTlvItem>>& items) {
    // Larger sizes would not fit the signed 32-bit count.
    if (list.size() > 0x7fffffffu) return false;
    const std::uint8_t* cursor = list.data();
    std::int32_t left = static_cast<std::int32_t>(list.size());
    // Bytes behind the last counted item do not make this fail.
    return decode(cursor, left, factory, items);
}

std::optional<Bytes> XloginTlvList::encode(const std::vector<Ref<XloginTlvItem>>& items) {
    if (items.size() > 0xFFFF) return std::nullopt;
    Bytes out;
    // The count goes first, so one failing item discards the whole buffer. An empty list encodes
    // as just a count of 0.
    appendU16(out, static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items)
        if (!item || item->encode(out) != 0) return std::nullopt;
    return out;
}

XloginTlvList::Factory XloginTlvList::loginFactory() {
    return [](std::uint16_t tag) -> Ref<XloginTlvItem> { return XloginTlvFactory::initTlvWithTag(tag); };
}

XloginTlvList::Factory XloginTlvList::qrCodeFactory() {
    return [](std::uint16_t tag) -> Ref<XloginTlvItem> { return QRCodeTlvFactory::initTlvWithTag(tag); };
}

XloginTlvList::Factory XloginTlvList::devLockFactory() {
    return [](std::uint16_t tag) -> Ref<XloginTlvItem> { return DevLockTlv_Factory::initTlvWithTag(tag); };
}
