/*
 * Reads and writes the device-lock values field by field, in wire order. The decoders stop at the
 * first read that fails and return false; fields read before that point keep their new values. The
 * encoders build a fresh buffer from the object's fields and check none of them, so the caller has
 * to fill them first.
 */
#include "tlv/DevLockTlvs.h"

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

bool Tlv_0x1_CommRsp::decodeValue(XloginTlvValueReader& value) {
    if (!value.u32(dwRetCode) || !value.u32(dwReason)) return false;
    // Logged before the texts are read, so both codes reach the log even when a later field is cut
    // short.
    XLOGIN_LOG(Info, "Retcode=%d, reason=%d", static_cast<int>(dwRetCode), static_cast<int>(dwReason));
    if (!value.text16(sErrorTitle) || !value.text16(sErrorMsg) || !value.u16(wErrorInfoType) ||
        !value.text16(sErrorInfo))
        return false;
    // A text can be read and still hold no value when its bytes are not text, hence value_or
    // before c_str.
    XLOGIN_LOG(Info, "Title=%s, Msg=%s, type=%u, url=%s", sErrorTitle.value_or("").c_str(),
               sErrorMsg.value_or("").c_str(), wErrorInfoType, sErrorInfo.value_or("").c_str());
    return true;
}

std::optional<Bytes> Tlv_0x2_AppInfo::encodeValue() const {
    Bytes value;
    appendU32(value, dwAppId);
    appendU32(value, dwSubAppId);
    // Key and GUID are byte blocks, the four fields after them texts; no tags separate them, so
    // the order of these calls is the format.
    appendBytes16(value, sLoginKey);
    appendBytes16(value, sGUID);
    appendText16(value, sAppName);
    appendText16(value, sSdkVersion);
    appendText16(value, sPlatform);
    appendText16(value, sOsVersion);
    return value;
}

bool Tlv_0x3_DevSetupInfo::decodeValue(XloginTlvValueReader& value) {
    return value.u32(dwDevSetup) && value.i8(cAllowSet) && value.text16(sProtectInfo) && value.text16(sWarnTitle) &&
           value.text16(sWarnMsg) && value.u16(wWarnInfoType) && value.text16(sWarnInfo);
}

bool Tlv_0x4_MbMobileInfo::decodeValue(XloginTlvValueReader& value) {
    if (!value.text16(sCountryCode) || !value.text16(sPhoneNo)) return false;
    if (!value.u32(dwMbPhoneStatus) || !value.u16(wAvailMsgCnt) || !value.u16(wTimeLimit)) return false;
    XLOGIN_LOG(Info, "status=%u, MsgCnt=%u, TimeLimit=%u", dwMbPhoneStatus, wAvailMsgCnt, wTimeLimit);
    return true;
}

std::optional<Bytes> Tlv_0x5_SmsConfig::encodeValue() const {
    XLOGIN_LOG(Info, "SmsAppID=%u", dwSmsAppId);
    Bytes value;
    appendU32(value, dwSmsAppId);
    return value;
}

std::optional<Bytes> Tlv_0x7_VerifySmsCode::encodeValue() const {
    Bytes value;
    appendText16(value, sSmsCode);
    return value;
}

bool Tlv_0xE_MbGuideInfo::decodeValue(XloginTlvValueReader& value) {
    // The type is read on its own so that it can be logged before the remaining three fields are
    // tried.
    if (!value.u16(wMbGuideType)) return false;
    XLOGIN_LOG(Info, "wMbGuideType=%u", wMbGuideType);
    return value.text16(sMbGuideMsg) && value.u16(wMbGuideInfoType) && value.text16(sMbGuideInfo);
}

bool Tlv_0xF_UnionVerifyInfo::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.text16(sUnionVerifyUrl);
    if (ok) XLOGIN_LOG(Info, "UnionVerifyUrl=%s", sUnionVerifyUrl.value_or("").c_str());
    return ok;
}
