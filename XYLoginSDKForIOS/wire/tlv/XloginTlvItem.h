#pragma once
// What the login, QR-code and device-lock TLV families share: the tag, the
// framing (u16 tag, u16 value length, value) and the decode contract. A
// concrete class codes its value in encodeValue (request direction) and/or
// decodeValue (reply direction); the framing around them lives here.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "tlv/XloginProtocolBuff.h"
#include "tlv/XloginTlvValueReader.h"

inline constexpr std::size_t kXloginTlvMaxValue = 0xFFFF;

class XloginTlvItem : public NSObject, public XloginProtocolBuff {
public:
    XloginTlvItem() = default;
    explicit XloginTlvItem(std::uint16_t tag) : wTlvT(tag) {}

    std::uint16_t wTlvT = 0;
    void setWTlvT(std::uint16_t tag) { wTlvT = tag; }

    // Reads the u16 length and the value. Fails (-1) when the length cannot
    // be read or exceeds `left`, or when the value's fields run past it;
    // otherwise cursor and count end L bytes behind the length field.
    int decode(const std::uint8_t*& cursor, std::int32_t& left) override;
    // The tag, then (for a class with a value) the u16 length and the value;
    // -1 without writing for a value over 65,535 bytes.
    int encode(Bytes& out) const override;
    // "0x%x" of the tag.
    std::string getTlvTagString() const;

    // The value alone (no tag, no length); nullopt for a class that only
    // decodes.
    virtual std::optional<Bytes> encodeValue() const { return std::nullopt; }

protected:
    // Fields of the value, read in order; false when one runs past the value.
    // The default keeps nothing (the value is skipped).
    virtual bool decodeValue(XloginTlvValueReader& value) {
        (void)value;
        return true;
    }
    virtual void logDecodeLengthError(std::int32_t left, std::uint16_t length) const;
};
