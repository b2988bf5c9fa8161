#pragma once
// Reply TLVs the engine itself reads: the server's error, server time and
// the client's address, a log-upload request, the next servers, the login
// server to move to, and the switch and time-out of the notice report.
#include "tlv/XloginTlv.h"

class XloginTlv_0xa : public XloginTlvClass<XloginTlv_0xa> {
public:
    std::uint16_t wErrorVer = 0;
    std::uint16_t wErrorCode = 0;
    XloginText sErrorInfo;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x17 : public XloginTlvClass<XloginTlv_0x17> {
public:
    std::uint16_t wDataVer = 0;
    std::uint32_t dwTime = 0;
    std::uint32_t dwClientIP = 0;
    std::uint16_t wClientPort = 0;
    std::uint16_t wResvLen = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x150 : public XloginTlvClass<XloginTlv_0x150> {
public:
    std::uint32_t dwBitmap = 0;
    std::int8_t cNet = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x173 : public XloginTlvClass<XloginTlv_0x173> {
public:
    XloginText sBinHost;
    std::uint16_t wBinPort = 0;
    XloginText sHttpHost;
    std::uint16_t wHttpPort = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x140 : public XloginTlvClass<XloginTlv_0x140> {
public:
    std::uint16_t wDataVer = 0;
    XloginText sLoginHost;
    std::uint16_t vAvoviPort = 0;
    std::uint16_t wResvLen = 0;
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};

class XloginTlv_0x508 : public XloginTlvClass<XloginTlv_0x508> {
public:
    static constexpr std::int32_t kMinValueLength = 7;
    std::int8_t cFlag = 0;
    std::uint32_t dwTimeout = 0;  // milliseconds
    Bytes buf;
    bool canGetNoticeInfo() const { return cFlag != 0; }
    // Whole seconds of the time-out.
    int getOutTime() const { return static_cast<int>(dwTimeout / 1000); }
protected:
    bool decodeValue(XloginTlvValueReader& value) override;
};
