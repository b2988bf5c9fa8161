/*
 * Each type holds the fields of one TLV value and plugs into the common TLV base through
 * XloginTlvClass. A type overrides either encodeValue, for a value to be sent, or decodeValue, for
 * one that was received, and none here overrides both. The fields are public and unchecked: an
 * encoder writes what they hold at the time of the call, and a decoder fills them in place.
 */
#pragma once
// TLVs of the verification steps: picture, SMS code, computational challenge
// and web verification, in requests and replies. Typed codes and digests are
// never logged.
#include "tlv/XloginTlv.h"

// An object nobody touched still encodes to a full value, with 1, 1, 0 and 1 in the order of the
// fields.
class XloginTlv_0x107 : public XloginTlvClass<XloginTlv_0x107> {
public:
    std::uint16_t wPicType = 1;
    std::uint8_t cCapType = 1;
    std::uint16_t wPicSize = 0;
    std::uint8_t cPicRetType = 1;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x17a : public XloginTlvClass<XloginTlv_0x17a> {
public:
    std::uint32_t dwSmsAppId = 0;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x197 : public XloginTlvClass<XloginTlv_0x197> {
public:
    std::uint8_t ucMobileType = 0;
    std::optional<Bytes> encodeValue() const override;
};

// A plain string rather than an XloginText: a code that was not set goes out as a zero count, not
// as an absent value.
class XloginTlv_0x17c : public XloginTlvClass<XloginTlv_0x17c> {
public:
    std::string sSmsCode;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x198 : public XloginTlvClass<XloginTlv_0x198> {
public:
    std::uint8_t ucVerifyType = 0;
    std::optional<Bytes> encodeValue() const override;
};

// Both texts are written even when empty, so the second can be found behind the count of the
// first.
class XloginTlv_0x180 : public XloginTlvClass<XloginTlv_0x180> {
public:
    std::string sCountryCode;
    std::string sPhone;
    std::optional<Bytes> encodeValue() const override;
};

// An empty sMS2 encodes to an empty value, which differs from the nullopt an encoder could return.
class XloginTlv_0x184 : public XloginTlvClass<XloginTlv_0x184> {
public:
    Bytes sMS2;  // the value as it is, without a count of its own
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x191 : public XloginTlvClass<XloginTlv_0x191> {
public:
    std::uint8_t cCanWebVerify = 0;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x123 : public XloginTlvClass<XloginTlv_0x123> {
public:
    // Sent in this order, not alphabetically. The u16 count before each can state at most 65535
    // bytes.
    Bytes G, N, Y, X;
    std::uint32_t dwCalTime = 0;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x126 : public XloginTlvClass<XloginTlv_0x126> {
public:
    std::uint16_t wVer = 0;
    Bytes randData;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// The number is absent when its bytes are not valid UTF-8, which is not the same as an empty text;
// test it before use.
class XloginTlv_0x129 : public XloginTlvClass<XloginTlv_0x129> {
public:
    std::uint32_t dwTimeout = 0;
    std::uint32_t dwHoldTime = 0;
    XloginText phoneNo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// Fields keep their defaults or earlier contents from the point where decoding failed, so read
// them only after a successful decode.
class XloginTlv_0x178 : public XloginTlvClass<XloginTlv_0x178> {
public:
    XloginText sCountryCode;
    XloginText sPhoneNo;
    std::uint32_t dwMbPhoneStatus = 0;
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x179 : public XloginTlvClass<XloginTlv_0x179> {
public:
    XloginText sUnionVerifyUrl;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};
