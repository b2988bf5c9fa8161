/*
 * Codes the QR-code request values and reads the two replies that carry a number and an ASCII
 * text. For tags 22 and 31, fillFromPlatform copies values from the shared platform object into
 * the fields, and encoding later works from those copies. A platform change after the fill is
 * therefore not sent unless the fill is repeated.
 */
#include "tlv/QRCodeTlvs.h"

#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "util/XloginLog.h"

bool QRCodeTlv_2::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.u16(wStatus) && value.ascii16(sBuf);
    if (ok) XLOGIN_LOG(Info, "sBuf=%s", sBuf.value_or("").c_str());
    return ok;
}

bool QRCodeTlv_4::decodeValue(XloginTlvValueReader& value) {
    return value.u16(wAccountType) && value.ascii16(sAccount);
}

void QRCodeTlv_22::fillFromPlatform() {
    auto& platform = XyloginPlatformInfo::shared();
    dwSSOVer = platform.xyloginBigVer;
    // Overwrites an earlier setDwSubAppID, so call that setter after the fill. dwAppID is left
    // alone and has to be set separately.
    dwSubAppID = 1;
    guid = platform.guid;
    sAppName = platform.appMainBundleIndentify;
    sAppVer = platform.appBundleShortVersionString;
    sAppSig = platform.appMainBundleIndentify;
    XLOGIN_LOG(Info, "init tlv 22.appSig=%s", sAppSig.c_str());
}

Bytes QRCodeTlv_22::getV() const {
    Bytes value;
    appendU32(value, dwSSOVer);
    appendU32(value, dwAppID);
    appendU32(value, dwSubAppID);
    // Added without a length in front, unlike the texts that follow, so the size of guid decides
    // where sAppName begins.
    appendBytes(value, guid);
    appendText16(value, sAppName);
    appendText16(value, sAppVer);
    appendText16(value, sAppSig);
    return value;
}

std::optional<Bytes> QRCodeTlv_27::encodeValue() const {
    Bytes value;
    for (std::uint32_t field : {qrParams.dwQRMicro, qrParams.dwQRVersion, qrParams.dwQRSize, qrParams.dwQRMargin,
                                qrParams.dwQRdpi, qrParams.dwQREcLevel, qrParams.dwQRHint})
        appendU32(value, field);
    appendBytes16(value, resvBuf);
    return value;
}

void QRCodeTlv_29::setAdwAppidList(std::uint32_t appid, std::uint32_t index) {
    // An index of 10 or more is dropped silently. The list's length is not updated here: the
    // caller sets cAppidNum itself.
    if (index < kMaxAppids) adwAppidList_[index] = appid;
}

std::uint32_t QRCodeTlv_29::adwAppidWithIndex(std::uint32_t index) const {
    return index < kMaxAppids ? adwAppidList_[index] : 0;
}

Bytes QRCodeTlv_29::getV() const {
    // The same limited count is written and used by the loop, so the number sent matches the ids
    // and the array is not overrun. With cAppidNum 12 the count is 10 and the value takes
    // 1+4+4+1+40 = 50 bytes.
    std::uint8_t count = cAppidNum < kMaxAppids ? cAppidNum : static_cast<std::uint8_t>(kMaxAppids);
    Bytes value;
    appendU8(value, cVer);
    appendU32(value, dwMiscBitmap);
    appendU32(value, dwGetAppSig);
    appendU8(value, count);
    for (std::uint8_t i = 0; i < count; ++i) appendU32(value, adwAppidList_[i]);
    return value;
}

void QRCodeTlv_31::fillFromPlatform() {
    auto& platform = XyloginPlatformInfo::shared();
    sOs = platform.osName;
    sOsVer = platform.iosVer;
    sNetDetail = platform.crtCarrierName;
    sAddr = "";
    wNetInfo = static_cast<std::uint16_t>(platform.netState);
    XLOGIN_LOG(Info, "init tlv 31");
}

std::optional<Bytes> QRCodeTlv_31::encodeValue() const {
    Bytes value;
    appendU8(value, cIsRoot);
    appendText16(value, sOs);
    appendText16(value, sOsVer);
    appendU16(value, 0);
    appendText16(value, sNetDetail);
    appendText16(value, sAddr);
    appendU16(value, 0);
    return value;
}
