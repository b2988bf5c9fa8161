/*
 * Declares one field holder for each device-lock tag that has its own layout. Reply classes
 * override decodeValue, which is protected, so the base class drives the reading; request classes
 * override encodeValue and send whatever the public fields hold at that moment. The copy they
 * inherit from DevLockTlvClass makes a default object and carries over the tag alone, not the
 * field values. None of the classes sets its own tag, so whoever creates one must do it.
 */
#pragma once
// TLVs of the device-lock commands (tags 0x1 to 0xF in their own space).
// The typed SMS code and the login key are never logged.
#include "tlv/DevLockTlv_base.h"

class Tlv_0x1_CommRsp : public DevLockTlvClass<Tlv_0x1_CommRsp> {
public:
    std::uint32_t dwRetCode = 0;
    std::uint32_t dwReason = 0;
    // Behaves like an optional string: empty until decoded, and still empty if the bytes received
    // are not text.
    XloginText sErrorTitle;
    XloginText sErrorMsg;
    std::uint16_t wErrorInfoType = 0;
    XloginText sErrorInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class Tlv_0x2_AppInfo : public DevLockTlvClass<Tlv_0x2_AppInfo> {
public:
    std::uint32_t dwAppId = 0;
    std::uint32_t dwSubAppId = 0;
    // Raw bytes, written as a block; the std::string fields below are written as texts.
    Bytes sLoginKey;
    Bytes sGUID;
    std::string sAppName;
    std::string sSdkVersion;
    std::string sPlatform;
    std::string sOsVersion;
    std::optional<Bytes> encodeValue() const override;
};

class Tlv_0x3_DevSetupInfo : public DevLockTlvClass<Tlv_0x3_DevSetupInfo> {
public:
    std::uint32_t dwDevSetup = 0;
    // Signed, so a received byte of 0xFF reads as -1, not 255.
    std::int8_t cAllowSet = 0;
    XloginText sProtectInfo;
    XloginText sWarnTitle;
    XloginText sWarnMsg;
    std::uint16_t wWarnInfoType = 0;
    XloginText sWarnInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class Tlv_0x4_MbMobileInfo : public DevLockTlvClass<Tlv_0x4_MbMobileInfo> {
public:
    XloginText sCountryCode;
    XloginText sPhoneNo;
    std::uint32_t dwMbPhoneStatus = 0;
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class Tlv_0x5_SmsConfig : public DevLockTlvClass<Tlv_0x5_SmsConfig> {
public:
    std::uint32_t dwSmsAppId = 0;
    std::optional<Bytes> encodeValue() const override;
};

class Tlv_0x6_SmsInfo : public DevLockTlvClass<Tlv_0x6_SmsInfo> {
public:
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override {
        // Needs 4 bytes, two for each number; with only 2 present the first field is already
        // changed when the result is false.
        return value.u16(wAvailMsgCnt) && value.u16(wTimeLimit);
    }
};

class Tlv_0x7_VerifySmsCode : public DevLockTlvClass<Tlv_0x7_VerifySmsCode> {
public:
    // Set this before encoding; an empty code is not refused.
    std::string sSmsCode;
    std::optional<Bytes> encodeValue() const override;
};

class Tlv_0xE_MbGuideInfo : public DevLockTlvClass<Tlv_0xE_MbGuideInfo> {
public:
    std::uint16_t wMbGuideType = 0;
    XloginText sMbGuideMsg;
    std::uint16_t wMbGuideInfoType = 0;
    XloginText sMbGuideInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class Tlv_0xF_UnionVerifyInfo : public DevLockTlvClass<Tlv_0xF_UnionVerifyInfo> {
public:
    XloginText sUnionVerifyUrl;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};
