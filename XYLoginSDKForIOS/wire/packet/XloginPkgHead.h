#pragma once
// The packet head of the login and transfer commands: the 25-byte client
// head written into requests, the 13-byte server head read from replies.
#include <cstdint>

#include "core/NSObject.h"
#include "tlv/XloginProtocolBuff.h"

inline constexpr std::uint16_t kXloginCmdLogin = 0x810;
inline constexpr std::uint16_t kXloginCmdTransfer = 0x812;
inline constexpr std::size_t kXloginClientHeadSize = 25;
inline constexpr std::size_t kXloginServerHeadSize = 13;

struct XloginServerPkgHead {
    std::uint16_t wVersion = 0;
    std::uint16_t wCommand = 0;
    std::uint16_t wSeq_num = 0;
    std::uint32_t dwUin = 0;
    std::uint16_t wFlag = 0;
    std::uint8_t cRetryTimes = 0;
};

class XloginPkgHead : public NSObject, public XloginProtocolBuff {
public:
    // cCmdVer 0.
    static Ref<XloginPkgHead> initWithVer(std::uint16_t version, std::uint32_t pubNo, std::uint32_t clientType);
    // cCmdVer 7 (key-agreement bodies).
    static Ref<XloginPkgHead> initWithVerWithEcdh(std::uint16_t version, std::uint32_t pubNo, std::uint32_t clientType);

    bool resetHead();
    // Appends the 25 client-head bytes.
    int encode(Bytes& out) const override;
    // Reads the 13 server-head bytes; -1 as soon as one field is short.
    int decode(const std::uint8_t*& cursor, std::int32_t& left) override;

    void setPkgUin(std::uint32_t uin) { dwUin_ = uin; }
    std::uint32_t pkgUin() const { return dwUin_; }
    void setPkgCmd(std::uint16_t command) { wCommand_ = command; }
    std::uint16_t pkgCmd() const { return wCommand_; }
    void setCmdVer(std::uint8_t version) { cCmdVer_ = version; }
    std::uint8_t cmdVer() const { return cCmdVer_; }
    std::uint16_t version() const { return wVersion_; }
    const XloginServerPkgHead& serverHead() const { return server_; }

private:
    std::uint16_t wVersion_ = 0;
    std::uint16_t wCommand_ = kXloginCmdLogin;
    std::uint16_t wSeq_num_ = 0;
    std::uint32_t dwUin_ = 0;
    std::uint8_t cExtVer_ = 3;
    std::uint8_t cCmdVer_ = 0;
    std::uint8_t cRetryTimes_ = 0;
    std::uint32_t dwClientType_ = 0;
    std::uint32_t dwPubNo_ = 0;
    std::uint32_t dwInstanceID_ = 0;
    XloginServerPkgHead server_;
};
