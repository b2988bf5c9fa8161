#pragma once
// Reply TLVs of account, profile, open-platform ids, tickets and web keys,
// and the request TLV of the wanted face-image type. Keys, tokens and
// tickets are never logged.
#include <map>

#include "tlv/XloginTlv.h"
#include "tlv/XloginTlv_Buff.h"

class XloginTlv_0x113 : public XloginTlvClass<XloginTlv_0x113> {
public:
    std::uint32_t dwUin = 0;
    std::uint16_t wNameTag = 0;
    XloginText sName;  // ASCII
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x11a : public XloginTlvClass<XloginTlv_0x11a> {
public:
    std::uint16_t wFaceId = 0;
    std::uint8_t cAge = 0;
    std::uint8_t cGender = 0;
    XloginText sNickName;  // u8 count
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x166 : public XloginTlvClass<XloginTlv_0x166> {
public:
    std::uint8_t cImgType = 0;
    void setCImgType(std::uint8_t type) { cImgType = type; }
    std::optional<Bytes> encodeValue() const override { return Bytes{cImgType}; }
};

class XloginTlv_0x167 : public XloginTlvClass<XloginTlv_0x167> {
public:
    std::uint8_t cImgType = 0;
    std::uint8_t cImgFormat = 0;
    XloginText sImgUrl;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// openId, then the key bytes in the inherited acSigBuff.
class XloginTlv_0x125 : public XloginTlvClass<XloginTlv_0x125, XloginTlv_Buff> {
public:
    Bytes openId;
    std::optional<Bytes> encodeValue() const override { return std::nullopt; }
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x132 : public XloginTlvClass<XloginTlv_0x132> {
public:
    Bytes accessToken;
    std::uint32_t dwExpireTime = 0;
    Bytes openId;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x200 : public XloginTlvClass<XloginTlv_0x200> {
public:
    Bytes PF;
    Bytes PFKey;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x512 : public XloginTlvClass<XloginTlv_0x512> {
public:
    std::map<std::string, Bytes> pskeyDict;
    std::map<std::string, Bytes> pt4tokenDict;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x11f : public XloginTlvClass<XloginTlv_0x11f> {
public:
    std::uint32_t dwExchangeTime = 0;
    std::uint32_t dwPriority = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// Validity times of signature types, applied to the shared platform object.
class XloginTlv_0x138 : public XloginTlvClass<XloginTlv_0x138> {
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};
