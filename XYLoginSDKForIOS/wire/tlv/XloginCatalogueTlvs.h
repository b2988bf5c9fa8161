/*
 * Declares value codecs for one direction each: a request class overrides encodeValue, a reply
 * class overrides decodeValue, and the inherited encode and decode put the tag and length around
 * them. Callers fill the public fields before encode, or read them once decode has returned 0.
 * Encoding a reply class writes its bare tag, because the root's encodeValue returns nullopt;
 * decoding a request class skips the value and leaves its fields as they were. No class here sets
 * its own tag: an object starts with tag 0 until the factory or setWTlvT assigns one.
 */
#pragma once
// Login TLVs of the catalogue: captcha answer, locale, SMS-login code, device
// GUID facts, app version, GUID list, domain list and version flag in
// requests; captcha picture, names, app signature, challenge, server time,
// error, tips, SMS counters, guidance, password flag, back-up phone and open
// id in replies. Each class codes one direction; the other is the root's.
#include <map>
#include <vector>

#include "tlv/XloginTlv.h"

// ---- requests ----

class XloginTlv_0x2 : public XloginTlvClass<XloginTlv_0x2> {
public:
    std::uint16_t wPicSigVer = 0;
    std::string sCode;  // the captcha answer; never logged
    Bytes acEncryptKey;
    // Returns the value without tag or length; encode() calls it and adds both, so an override
    // must not write them itself.
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x8 : public XloginTlvClass<XloginTlv_0x8> {
public:
    std::uint16_t wTimeZoneVer = 0;
    std::uint32_t dwLocaleID = 0;
    // Unsigned, so a negative offset stored here wraps modulo 65,536: -300 becomes 65236.
    std::uint16_t wTimeZoneOffsetMin = 0;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x127 : public XloginTlvClass<XloginTlv_0x127> {
public:
    std::uint16_t wVer = 0;
    std::string msgCode;  // the SMS code; never logged
    Bytes randData;
    std::optional<Bytes> encodeValue() const override;
};

// XloginTlvFactory returns this class already filled from the device facts, whereas copy() gives
// one with default fields. As there is no decodeValue, decoding into a filled object keeps those
// facts.
class XloginTlv_0x128 : public XloginTlvClass<XloginTlv_0x128> {
public:
    std::uint16_t wVer = 0;
    std::uint8_t cNewInstall = 0, cReadGuid = 0, cGuidChg = 0, cGUIDSrc = 0, cReadFailFlag = 0, cDevChgFlag = 0,
                 cResvFlag = 0;
    std::string deviceType;
    Bytes guid;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x147 : public XloginTlvClass<XloginTlv_0x147> {
public:
    // The limit counts bytes and not characters: sixteen two-byte UTF-8 characters already fill
    // it. The fields themselves keep the full text.
    static constexpr std::size_t kMaxTextBytes = 32;
    std::uint32_t dwAppVerID = 0;
    std::string sAppVer;
    std::string sAppSig;
    // Each text is cut to its first 32 bytes when written.
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x168 : public XloginTlvClass<XloginTlv_0x168> {
public:
    // Because other sizes are left out, fewer entries can be written than the vector holds.
    std::vector<Bytes> guidArray;  // only entries of exactly 16 bytes are written
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x16b : public XloginTlvClass<XloginTlv_0x16b> {
public:
    std::vector<std::string> domainArray;
    // Replaces the whole list and does not append. The parameter is taken by value, so a caller
    // that passes a temporary or a moved vector avoids a copy.
    void setArray(std::vector<std::string> domains) { domainArray = std::move(domains); }
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x185 : public XloginTlvClass<XloginTlv_0x185> {
public:
    std::uint8_t cVer = 0;
    std::uint8_t cFlag = 0;
    std::optional<Bytes> encodeValue() const override;
};

// ---- replies ----

class XloginTlv_0x105 : public XloginTlvClass<XloginTlv_0x105> {
public:
    Bytes acSig;
    Bytes acPicData;
protected:
    // Protected because it needs a reader already limited to this value; outside callers go
    // through decode(), which reads the length and sets that limit.
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x118 : public XloginTlvClass<XloginTlv_0x118> {
public:
    std::uint32_t dwFlag = 0;
    XloginText sName;  // ASCII, u8 count
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x11d : public XloginTlvClass<XloginTlv_0x11d> {
public:
    std::uint32_t dwAppid = 0;
    // Empty in a new object, so check the decode result before using it as a key.
    Bytes acSigKey;  // exactly 16 bytes
    Bytes acSig;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x122 : public XloginTlvClass<XloginTlv_0x122> {
public:
    Bytes G, N, Y, S;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// Has the same five fields as XloginTlv_0x17 but is a separate class, so a cast to one does not
// match the other.
class XloginTlv_0x130 : public XloginTlvClass<XloginTlv_0x130> {
public:
    std::uint16_t wDataVer = 0;
    std::uint32_t dwTime = 0;
    std::uint32_t dwClientIP = 0;
    std::uint16_t wClientPort = 0;
    std::uint16_t wResvLen = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x146 : public XloginTlvClass<XloginTlv_0x146> {
public:
    std::uint16_t wErrorVer = 0;
    std::uint16_t wErrorCode = 0;
    // XloginText can be null: the reader's text calls store nullopt for badly encoded bytes and
    // still report success. Test it before use even after a good decode.
    XloginText sErrorTitle;
    XloginText sErrorMsg;
    std::uint16_t wErrorInfoType = 0;
    XloginText sErrorInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x149 : public XloginTlvClass<XloginTlv_0x149> {
public:
    std::uint16_t wTipsType = 0;
    XloginText sTipsTitle;
    XloginText sTipsContent;
    XloginText sOtherInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x165 : public XloginTlvClass<XloginTlv_0x165> {
public:
    static constexpr std::size_t kMaxWordingCount = 131;
    // A map holds one text per key and iterates in key order, so the order of the reply is not
    // kept.
    std::map<std::string, std::string> picWordings;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x16c : public XloginTlvClass<XloginTlv_0x16c> {
public:
    // The values are raw bytes and not text, so they carry no promise of being valid UTF-8 or free
    // of zero bytes.
    std::map<std::string, Bytes> pskeyDic;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x17b : public XloginTlvClass<XloginTlv_0x17b> {
public:
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x17d : public XloginTlvClass<XloginTlv_0x17d> {
public:
    std::uint16_t wMbGuideType = 0;
    XloginText sMbGuideMsg;
    std::uint16_t wMbGuideInfoType = 0;
    XloginText sMbGuideInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x182 : public XloginTlvClass<XloginTlv_0x182> {
public:
    std::uint8_t cVer = 0;
    std::uint16_t wMsgCnt = 0;
    std::uint16_t wTimeOut = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x186 : public XloginTlvClass<XloginTlv_0x186> {
public:
    // Signed, unlike the fields of XloginTlv_0x185: a wire byte of 0xff is read as -1.
    std::int8_t cVer = 0;
    std::int8_t cFlag = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x196 : public XloginTlvClass<XloginTlv_0x196> {
public:
    std::uint8_t ucBackMobileState = 0;
    XloginText sCountryCode;
    XloginText sBakMobile;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x199 : public XloginTlvClass<XloginTlv_0x199> {
public:
    Bytes openId;
    Bytes payToken;  // a credential; never logged
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

// The default captcha prompt (message key "kWordingNeedPic").
const std::string& xloginWordingNeedPic();
