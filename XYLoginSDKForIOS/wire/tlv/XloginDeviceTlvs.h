#pragma once
// Request TLVs of device and network facts: OS and carrier, the kind of
// server connection, the Wi-Fi network (a digest of the access point's
// address and the network name) and one device flag.
#include "tlv/XloginTlv.h"

class XloginTlv_0x124 : public XloginTlvClass<XloginTlv_0x124> {
public:
    std::string sOs;
    std::string sOsVer;
    std::string sNetDetail;
    std::string sAddr;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x141 : public XloginTlvClass<XloginTlv_0x141> {
public:
    std::uint16_t wDataVer = 0;
    std::string sOperator;  // "Unknown" is sent for an empty one
    std::uint16_t wNetType = 0;
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x202 : public XloginTlvClass<XloginTlv_0x202> {
public:
    static constexpr std::size_t kMaxSsidBytes = 32;
    std::string sBssid;
    std::string sSsid;
    // Parts split at ":" and "-", one-character parts get a leading "0",
    // joined with ":" and lower-cased.
    static std::string standardFormateMAC(const std::string& address);
    std::optional<Bytes> encodeValue() const override;
};

class XloginTlv_0x153 : public XloginTlvClass<XloginTlv_0x153> {
public:
    std::uint16_t wDevFlag = 0;
    std::optional<Bytes> encodeValue() const override;
};
