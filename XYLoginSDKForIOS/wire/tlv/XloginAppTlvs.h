#pragma once
// Request TLVs that name the asking application, the client and library
// versions, the tickets wanted (for this and other applications) and the web
// domains whose keys are wanted.
#include <array>
#include <map>

#include "tlv/XloginTlv.h"

class XloginTlv_0x100 : public XloginTlvClass<XloginTlv_0x100> {
public:
    std::uint16_t wDBBufVer = 0;
    std::uint32_t dwSSOVer = 0;
    std::uint32_t dwAppID = 0;
    std::uint32_t dwSubAppID = 1;
    std::uint32_t dwAppClientVer = 0;
    std::uint32_t dwGetSig = 0xC0;
    void setDwGetSig(std::uint32_t bitmap) { dwGetSig = bitmap; }
    void setDwAppID(std::uint32_t appid) { dwAppID = appid; }
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x18 : public XloginTlvClass<XloginTlv_0x18> {
public:
    std::uint16_t wPingVer = 0;
    std::uint32_t dwSSOVer = 0;
    std::uint32_t dwAppID = 0;
    std::uint32_t dwAppClientVer = 0;
    std::uint32_t dwUin = 0;
    std::uint16_t wRedirectCount = 0;
    std::uint16_t wResvLen = 0;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x116 : public XloginTlvClass<XloginTlv_0x116> {
public:
    static constexpr std::size_t kMaxAppids = 10;
    std::uint8_t cVer = 0;
    std::uint32_t dwMiscBitmap = 0x7FFFC;
    std::uint32_t dwGetAppSig = 0;
    // At most 10; a larger count is written as 10.
    std::uint8_t cAppidNum = 0;
    // An index past the list is ignored (reads give 0).
    void setAdwAppidList(std::uint32_t appid, std::uint32_t index);
    std::uint32_t adwAppidWithIndex(std::uint32_t index) const;
    std::optional<Bytes> encodeValue() const override;

private:
    std::array<std::uint32_t, kMaxAppids> adwAppidList_{};
};

class XloginTlv_0x142 : public XloginTlvClass<XloginTlv_0x142> {
public:
    std::uint16_t wIDVer = 0;
    std::string sIdentifier;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x148 : public XloginTlvClass<XloginTlv_0x148> {
public:
    std::string sAppName;
    std::uint32_t dwSSOVer = 0;
    std::uint32_t dwAppId = 0;
    std::uint32_t dwSubAppId = 0;
    std::string sAppVer;
    std::string sAppSig;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x177 : public XloginTlvClass<XloginTlv_0x177> {
public:
    std::uint8_t cTlvVer = 1;
    std::uint32_t dwBuildTime = 0;
    std::string sBuildVer;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x201 : public XloginTlvClass<XloginTlv_0x201> {
public:
    std::string sPlatform;
    std::string sInstallSource;
    std::string sAcountSys;
    std::string sUserDef;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x511 : public XloginTlvClass<XloginTlv_0x511> {
public:
    // Domain text to its flag (the low 8 bits are sent).
    std::map<std::string, std::uint32_t> domainDict;
    void setDict(std::map<std::string, std::uint32_t> domains);
    std::optional<Bytes> encodeValue() const override;
};
