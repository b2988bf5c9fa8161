#pragma once
// A login TLV whose value is one UTF-8 text (tag 0x112, the account name or
// phone number). Invalid UTF-8 decodes to an absent text.
#include "tlv/XloginTlv.h"

class XloginTlv_String : public XloginTlvClass<XloginTlv_String> {
public:
    XloginTlv_String() = default;
    explicit XloginTlv_String(std::uint16_t tag, std::string text = {}) : sString(std::move(text)) { wTlvT = tag; }

    XloginText sString;
    void setSString(std::string text) { sString = std::move(text); }

    std::optional<Bytes> encodeValue() const override { return toBytes(sString.value_or("")); }

protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        Bytes bytes = value.rest();
        sString = XloginTlvValueReader::utf8Text(bytes.data(), bytes.size());
        return true;
    }
};
