/*
 * Codes the request values that describe the application and what it asks for. Each encoder
 * appends its fields in a fixed order to a new buffer, and since no inner tags mark the fields,
 * swapping two calls would change their meaning for the receiver. Lists are preceded by their
 * count. Fields are not checked for being filled in, so unset ones go out with their defaults.
 */
#include "tlv/XloginAppTlvs.h"

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

std::optional<Bytes> XloginTlv_0x100::encodeValue() const {
    Bytes value;
    // One u16 and five u32 fields make a value of 22 bytes.
    appendU16(value, wDBBufVer);
    appendU32(value, dwSSOVer);
    appendU32(value, dwAppID);
    appendU32(value, dwSubAppID);
    appendU32(value, dwAppClientVer);
    appendU32(value, dwGetSig);
    XLOGIN_LOG(Trace, "dwAppID = %u dwSubAppID = %u dwGetSig = %u", dwAppID, dwSubAppID, dwGetSig);
    return value;
}

std::optional<Bytes> XloginTlv_0x18::encodeValue() const {
    Bytes value;
    appendU16(value, wPingVer);
    appendU32(value, dwSSOVer);
    appendU32(value, dwAppID);
    appendU32(value, dwAppClientVer);
    appendU32(value, dwUin);
    appendU16(value, wRedirectCount);
    // This fixed zero ends the value, which is 22 bytes long: three u16 and four u32 fields.
    appendU16(value, 0);
    return value;
}

void XloginTlv_0x116::setAdwAppidList(std::uint32_t appid, std::uint32_t index) {
    // An accepted id is sent only if cAppidNum also covers its index; this setter does not raise
    // that count.
    if (index < kMaxAppids) adwAppidList_[index] = appid;
}

std::uint32_t XloginTlv_0x116::adwAppidWithIndex(std::uint32_t index) const {
    return index < kMaxAppids ? adwAppidList_[index] : 0;
}

std::optional<Bytes> XloginTlv_0x116::encodeValue() const {
    // Limits the count to the array's size, for the number written and for the loop alike. With
    // cAppidNum 3 the value has 10 fixed bytes and 12 of ids, 22 in all; with 200 it sends 10 ids.
    std::uint8_t count = cAppidNum < kMaxAppids ? cAppidNum : static_cast<std::uint8_t>(kMaxAppids);
    Bytes value;
    appendU8(value, cVer);
    appendU32(value, dwMiscBitmap);
    appendU32(value, dwGetAppSig);
    appendU8(value, count);
    for (std::uint8_t i = 0; i < count; ++i) appendU32(value, adwAppidList_[i]);
    return value;
}

std::optional<Bytes> XloginTlv_0x142::encodeValue() const {
    Bytes value;
    appendU16(value, wIDVer);
    appendText16(value, sIdentifier);
    return value;
}

std::optional<Bytes> XloginTlv_0x148::encodeValue() const {
    Bytes value;
    appendText16(value, sAppName);
    appendU32(value, dwSSOVer);
    appendU32(value, dwAppId);
    appendU32(value, dwSubAppId);
    appendText16(value, sAppVer);
    appendText16(value, sAppSig);
    return value;
}

std::optional<Bytes> XloginTlv_0x177::encodeValue() const {
    Bytes value;
    appendU8(value, cTlvVer);
    appendU32(value, dwBuildTime);
    appendText16(value, sBuildVer);
    return value;
}

std::optional<Bytes> XloginTlv_0x201::encodeValue() const {
    Bytes value;
    appendText16(value, sPlatform);
    appendText16(value, sInstallSource);
    appendText16(value, sAcountSys);
    appendText16(value, sUserDef);
    return value;
}

void XloginTlv_0x511::setDict(std::map<std::string, std::uint32_t> domains) {
    // Replaces the earlier domains entirely; nothing is merged.
    domainDict = std::move(domains);
    XLOGIN_LOG(Info, "setDomainArray domain cnt:%zu", domainDict.size());
}

std::optional<Bytes> XloginTlv_0x511::encodeValue() const {
    Bytes value;
    // The count is a u16, so the table must not hold more than 65535 domains.
    appendU16(value, static_cast<std::uint16_t>(domainDict.size()));
    // The map is sorted by domain, so the same set gives the same bytes in whatever order it was
    // filled.
    for (const auto& [domain, flag] : domainDict) {
        // Only the low byte travels: a flag of 0x101 is sent as 0x01.
        appendU8(value, static_cast<std::uint8_t>(flag & 0xff));
        appendText16(value, domain);
    }
    return value;
}
