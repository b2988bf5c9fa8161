/*
 * Codes and decodes a mixed set of login values, one small method for each tag. Encoders build a
 * new buffer and write list counts ahead of the entries; decoders consume the reader in wire order
 * and return false at the first missing piece, with earlier fields already changed. Some replies
 * carry blocks that are read only to be passed over, and they still have to be complete. The
 * wording and domain-key replies fill maps, which differ in whether old entries survive a new
 * decoding.
 */
#include "tlv/XloginCatalogueTlvs.h"

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

std::optional<Bytes> XloginTlv_0x2::encodeValue() const {
    Bytes value;
    appendU16(value, wPicSigVer);
    appendText16(value, sCode);
    appendBytes16(value, acEncryptKey);
    return value;
}

std::optional<Bytes> XloginTlv_0x8::encodeValue() const {
    Bytes value;
    appendU16(value, wTimeZoneVer);
    appendU32(value, dwLocaleID);
    appendU16(value, wTimeZoneOffsetMin);
    return value;
}

std::optional<Bytes> XloginTlv_0x127::encodeValue() const {
    Bytes value;
    appendU16(value, wVer);
    appendText16(value, msgCode);
    appendBytes16(value, randData);
    return value;
}

std::optional<Bytes> XloginTlv_0x128::encodeValue() const {
    Bytes value;
    appendU16(value, wVer);
    // The seven flags go out as single bytes in exactly this order, which is the only thing that
    // identifies them.
    for (std::uint8_t flag : {cNewInstall, cReadGuid, cGuidChg, cGUIDSrc, cReadFailFlag, cDevChgFlag, cResvFlag})
        appendU8(value, flag);
    appendText16(value, deviceType);
    appendBytes16(value, guid);
    appendU16(value, 0);
    return value;
}

std::optional<Bytes> XloginTlv_0x147::encodeValue() const {
    // Limits both texts to kMaxTextBytes bytes, counted as bytes and not as characters; shorter
    // texts pass unchanged. The fields themselves keep their full length.
    std::string version = sAppVer.substr(0, kMaxTextBytes);
    std::string signature = sAppSig.substr(0, kMaxTextBytes);
    Bytes value;
    appendU32(value, dwAppVerID);
    appendText16(value, version);
    appendText16(value, signature);
    return value;
}

std::optional<Bytes> XloginTlv_0x168::encodeValue() const {
    // Entries are gathered apart because the count stands in front of them and is known only after
    // the unsuitable ones are left out.
    Bytes entries;
    std::uint16_t count = 0;
    for (const auto& guid : guidArray) {
        // The value states one size for all entries, so a GUID of another length would shift those
        // after it. Of three GUIDs with sizes 16, 15 and 16, two are sent: count 2, size 16 and 32
        // bytes, 36 in all.
        if (guid.size() != 16) continue;
        appendBytes(entries, guid);
        ++count;
    }
    Bytes value;
    appendU16(value, count);
    appendU16(value, 16);
    appendBytes(value, entries);
    return value;
}

std::optional<Bytes> XloginTlv_0x16b::encodeValue() const {
    Bytes value;
    // Counted in a u16, so the list must stay within 65535 domains. Order and duplicates are sent
    // as they stand.
    appendU16(value, static_cast<std::uint16_t>(domainArray.size()));
    for (const auto& domain : domainArray) appendText16(value, domain);
    return value;
}

std::optional<Bytes> XloginTlv_0x185::encodeValue() const { return Bytes{cVer, cFlag}; }

bool XloginTlv_0x105::decodeValue(XloginTlvValueReader& value) {
    return value.bytes16(acSig) && value.bytes16(acPicData);
}

bool XloginTlv_0x118::decodeValue(XloginTlvValueReader& value) {
    std::uint8_t count = 0;
    // The count is compared with the bytes left because the next line reads straight from the
    // reader's position, without a check by the reader itself.
    if (!value.u32(dwFlag) || !value.u8(count) || count > value.left()) return false;
    sName = XloginTlvValueReader::asciiText(value.position(), count);
    // Moves past the name, which asciiText looked at through a pointer only.
    return value.skip(count);
}

bool XloginTlv_0x11d::decodeValue(XloginTlvValueReader& value) {
    // The key has a fixed 16 bytes and no length in front, unlike the signature after it.
    return value.u32(dwAppid) && value.raw(16, acSigKey) && value.bytes16(acSig);
}

bool XloginTlv_0x122::decodeValue(XloginTlvValueReader& value) {
    Bytes ignored;
    // The fifth block is dropped, but a value that lacks it is rejected.
    return value.bytes16(G) && value.bytes16(N) && value.bytes16(Y) && value.bytes16(S) && value.bytes16(ignored);
}

bool XloginTlv_0x130::decodeValue(XloginTlvValueReader& value) {
    // Evaluation from left to right matters here: wResvLen must be read before skip uses it. If it
    // says 8 and only 5 bytes remain, decoding fails.
    return value.u16(wDataVer) && value.u32(dwTime) && value.u32(dwClientIP) && value.u16(wClientPort) &&
           value.u16(wResvLen) && value.skip(wResvLen);
}

bool XloginTlv_0x146::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.u16(wErrorVer) && value.u16(wErrorCode) && value.text16(sErrorTitle) && value.text16(sErrorMsg) &&
              value.u16(wErrorInfoType) && value.text16(sErrorInfo);
    // Logged only when the whole value was read, so a cut-off reply leaves no code in the log.
    if (ok) XLOGIN_LOG(Info, "0x146 wErrorCode=%u", wErrorCode);
    return ok;
}

bool XloginTlv_0x149::decodeValue(XloginTlvValueReader& value) {
    return value.u16(wTipsType) && value.text16(sTipsTitle) && value.text16(sTipsContent) && value.text16(sOtherInfo);
}

const std::string& xloginWordingNeedPic() {
    // Built once on first use and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::string wording =
        "ZK安全中心温馨提示：有人频繁尝试登录您的帐号，为了阻止软件自动尝试，请您填写验证码。";
    return wording;
}

bool XloginTlv_0x165::decodeValue(XloginTlvValueReader& value) {
    std::uint32_t count = 0;
    if (!value.u32(count)) return false;
    // A count of zero is a valid reply: the built-in wording then takes the place of the one the
    // server did not send.
    if (count == 0) {
        picWordings["pic_reason"] = xloginWordingNeedPic();
        return true;
    }
    // An entry is a u8 key length, the key, a u32 text length and the text. The map is not emptied
    // beforehand, so wordings from an earlier decoding remain unless their key comes again.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t keyCount = 0;
        Bytes key, text;
        std::uint32_t textCount = 0;
        if (!value.u8(keyCount) || keyCount > kMaxWordingCount || !value.raw(keyCount, key)) return false;
        // The length is a u32 from the wire, so it is held to kMaxWordingCount before any bytes
        // are taken. One entry over the limit ends the decoding, though earlier entries stay in
        // the map.
        if (!value.u32(textCount) || textCount > kMaxWordingCount || !value.raw(textCount, text)) return false;
        auto keyText = XloginTlvValueReader::utf8Text(key.data(), key.size());
        auto valueText = XloginTlvValueReader::utf8Text(text.data(), text.size());
        // An entry whose key or text is not valid UTF-8 is left out without failing the rest; its
        // bytes are already consumed, so the next entry lines up.
        if (keyText && valueText) picWordings[*keyText] = *valueText;
    }
    return true;
}

bool XloginTlv_0x16c::decodeValue(XloginTlvValueReader& value) {
    // Starts from an empty table, so a failed decoding leaves only the entries read before the
    // failure, not the old ones.
    pskeyDic.clear();
    std::uint16_t count = 0;
    if (!value.u16(count)) return false;
    for (std::uint16_t i = 0; i < count; ++i) {
        XloginText domain;
        Bytes key;
        if (!value.text16(domain) || !value.bytes16(key)) return false;
        // The last entry of a repeated domain wins. An empty key is stored too, so finding a
        // domain here does not prove that it has key bytes.
        if (domain) pskeyDic[*domain] = std::move(key);
    }
    return true;
}

bool XloginTlv_0x17b::decodeValue(XloginTlvValueReader& value) {
    return value.u16(wAvailMsgCnt) && value.u16(wTimeLimit);
}

bool XloginTlv_0x17d::decodeValue(XloginTlvValueReader& value) {
    return value.u16(wMbGuideType) && value.text16(sMbGuideMsg) && value.u16(wMbGuideInfoType) &&
           value.text16(sMbGuideInfo);
}

bool XloginTlv_0x182::decodeValue(XloginTlvValueReader& value) {
    // Takes 5 bytes, a u8 and two u16 values.
    return value.u8(cVer) && value.u16(wMsgCnt) && value.u16(wTimeOut);
}

// Both are signed bytes, so 0xFF arrives as -1.
bool XloginTlv_0x186::decodeValue(XloginTlvValueReader& value) { return value.i8(cVer) && value.i8(cFlag); }

bool XloginTlv_0x196::decodeValue(XloginTlvValueReader& value) {
    return value.u8(ucBackMobileState) && value.text16(sCountryCode) && value.text16(sBakMobile);
}

bool XloginTlv_0x199::decodeValue(XloginTlvValueReader& value) {
    // Both blocks are raw bytes and must be present, though either may be empty.
    return value.bytes16(openId) && value.bytes16(payToken);
}
