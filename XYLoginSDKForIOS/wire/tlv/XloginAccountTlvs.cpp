/*
 * Decodes the account and ticket replies into the fields of their objects, apart from the validity
 * times, which go straight into the shared platform object. Reads are chained in wire order and
 * end at the first failure, leaving what was already read in place. The two table-like replies,
 * 0x512 and 0x138, start with an entry count and work entry by entry, so a cut-off value can be
 * partly applied.
 */
#include "tlv/XloginAccountTlvs.h"

#include "platforminfo/XyloginPlatformInfo.h"
#include "util/XloginLog.h"

bool XloginTlv_0x113::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.u32(dwUin) && value.u16(wNameTag) && value.ascii16(sName);
    if (ok) XLOGIN_LOG(Trace, "0x113 uin=%u", dwUin);
    return ok;
}

bool XloginTlv_0x11a::decodeValue(XloginTlvValueReader& value) {
    // The nickname uses the text read with a u8 count, so it cannot be longer than 255 bytes.
    return value.u16(wFaceId) && value.u8(cAge) && value.u8(cGender) && value.text8(sNickName);
}

bool XloginTlv_0x167::decodeValue(XloginTlvValueReader& value) {
    return value.u8(cImgType) && value.u8(cImgFormat) && value.text16(sImgUrl);
}

bool XloginTlv_0x125::decodeValue(XloginTlvValueReader& value) {
    return value.bytes16(openId) && value.bytes16(acSigBuff);
}

bool XloginTlv_0x132::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.bytes16(accessToken) && value.u32(dwExpireTime) && value.bytes16(openId);
    if (ok) XLOGIN_LOG(Trace, "openid len=%zu", openId.size());
    return ok;
}

bool XloginTlv_0x200::decodeValue(XloginTlvValueReader& value) { return value.bytes16(PF) && value.bytes16(PFKey); }

bool XloginTlv_0x512::decodeValue(XloginTlvValueReader& value) {
    // Emptied first so that decoding again does not mix old domains with new ones.
    pskeyDict.clear();
    pt4tokenDict.clear();
    std::uint16_t count = 0;
    if (!value.u16(count)) return false;
    XLOGIN_LOG(Trace, "0x512 DomainCnt=%u", count);
    for (std::uint16_t i = 0; i < count; ++i) {
        XloginText domain;
        Bytes pskey, token;
        // All three parts are read before the domain is judged, so that skipping an entry leaves
        // the reader at the start of the next one.
        if (!value.text16(domain) || !value.bytes16(pskey) || !value.bytes16(token)) return false;
        if (!domain) continue;  // no usable key for a domain that is not text
        // A later entry of a domain replaces the earlier one in both tables.
        pskeyDict.erase(*domain);
        // Erasing matters because empty values are not stored. If a domain comes first with key K1
        // and token T1, then with an empty key and token T2, it ends with T2 and no key.
        pt4tokenDict.erase(*domain);
        if (!pskey.empty()) pskeyDict[*domain] = std::move(pskey);
        if (!token.empty()) pt4tokenDict[*domain] = std::move(token);
        XLOGIN_LOG(Info, "Domain=%s left=%d", domain->c_str(), value.left());
    }
    return true;
}

bool XloginTlv_0x11f::decodeValue(XloginTlvValueReader& value) {
    std::uint16_t ignored = 0;
    // The closing u16 must be present for the decoding to succeed, but its value is dropped.
    return value.u32(dwExchangeTime) && value.u32(dwPriority) && value.u16(ignored);
}

bool XloginTlv_0x138::decodeValue(XloginTlvValueReader& value) {
    std::uint32_t count = 0;
    if (!value.u32(count)) return false;
    auto& platform = XyloginPlatformInfo::shared();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t type = 0;
        std::uint32_t time = 0, ignored = 0;
        if (!value.u16(type) || !value.u32(time) || !value.u32(ignored)) return false;
        // Sets only the times that differ from the stored ones. Earlier entries stay applied in
        // memory if a later one is cut short.
        if (platform.sigVailidateBySigType(type) != time) platform.setSigVailidateTime(time, type);
    }
    // Reached only when all entries were read; it runs even if no time changed.
    platform.writeSigTimeToFile();
    return true;
}
