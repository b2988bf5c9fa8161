#pragma once
// The login protocol engine's TLV stores, set-up and reset, the protection
// of requests (A1 ticket, inner TLV 0x144, back signature 0x172, body
// protection and framing) and the decoding of a reply's TLV list into the
// stores; the connection to the login server through the socket adapter,
// the request builders of the login family, the reply reading and the
// re-sends after network errors. Runs on one serial queue (the main queue
// unless one is set); takes no locks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MemSig.h"
#include "packet/XloginPkgHead.h"
#include "protocol/XloginNetStat.h"
#include "protocol/XloginReplyOutcome.h"
#include "tlv/XloginTlv.h"
#include "transport/SocketNetworkAdapterProtocol.h"

class DispatchQueue;
class XloginProtocolDelegate;
class XloginTlv_0x150;
class XloginRequestBody;
class SocketNetworkAdapter;

class XloginProtocol : public SocketNetworkAdapterProtocol {
public:
    using TlvStore = std::map<std::string, Ref<XloginTlv>>;
    using SigStore = std::map<std::string, std::map<std::string, Ref<XloginTlv>>>;
    static constexpr std::uint16_t kSubCmdQuickLogin = 13;

    // The delegate is not owned and must outlive the engine (or be cleared).
    XloginProtocol(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                   XloginProtocolDelegate* delegate);
    ~XloginProtocol() override;

    bool resetProtocol();
    void setDelegate(XloginProtocolDelegate* delegate) { delegate_ = delegate; }

    // ---- stores ----
    bool addBasicTlv(const Ref<XloginTlv>& tlv);
    Ref<XloginTlv> basicTlvByTag(std::uint16_t tag) const;
    const std::map<std::string, Ref<XloginTlv>>* sigTlvDictByTag(std::uint16_t tag) const;
    const TlvStore& basicInfoTlvList() const { return basicInfoTlvList_; }
    const SigStore& reslutSigTlvList() const { return reslutSigTlvList_; }

    void setSrcAppid(std::uint32_t srcAppid, std::uint32_t srcSubAppid, std::uint32_t dstAppid,
                     std::uint32_t dstSubAppid);
    void setOtherAppidList(const std::vector<std::uint32_t>& appids, std::uint32_t bitmap);
    void setPkgHeadUin(std::uint32_t uin);
    std::uint32_t pkgHeadUin() const { return pkgHead_->pkgUin(); }
    XloginPkgHead& pkgHead() { return *pkgHead_; }

    // ---- request protection ----
    // The A1 ticket of a password: fills the record ("TGTGT", app id, cipher,
    // 16-byte key) and sets A1_Key. False without TLV 0x100.
    bool genTGTGTbyPasswd(const Bytes& passwordMd5, std::uint64_t uin, std::int32_t flag, MemSig& out,
                          std::uint32_t sigSrc, std::uint64_t mUin, const std::optional<std::string>& name);
    bool addEcdhBackSig();
    // TLV 0x144 under the record's key, made once per sign-in.
    bool genEncryptBody_0x144(const MemSig& keyRecord, std::uint16_t subCmd);
    // Encrypts the body (share key, or a fresh body key once a back
    // signature is held) and appends the whole packet; -1 when it would not
    // fit the packet's 16-bit length.
    int geneECDHReqPkg(const Bytes& body, Bytes& packet);

    // ---- requests ----
    // The password login (sub-command 9): the body's TLVs in their order,
    // protected and framed into `packet`; keeps the retry arguments and sets
    // A1_Key. 0, or 4 when a TLV it needs is missing (nothing is built).
    // Sending is the transport's.
    int buildLoginWithPasswd(const MemSig& a1, const std::optional<Bytes>& noPicSig, std::uint8_t loginFlag,
                             Bytes& packet);
    static constexpr std::uint16_t kSubCmdPasswordLogin = 9;
    static constexpr std::uint8_t kLoginFlagSmsVerify = 32;

    // ---- connection ----
    // 0 connected or connecting, 1 the connect could not start, 5 no server.
    int connectToRemortServer();
    void disconnect();
    // Logs the app identities the requests carry (0x100, 0x142, 0x147, 0x148).
    void printAppid() const;
    // A fixed server (host type 20); without a host the lists choose again.
    bool setServerIp(const std::optional<std::string>& host, std::uint16_t port);
    void setProtocolDispatchQueue(std::shared_ptr<DispatchQueue> queue);
    SocketNetworkAdapter* socketAdapter() const { return socketAdapter_.get(); }
    double timeOut() const { return timeOut_; }
    const XloginNetStat& stInfo() const { return stInfo_; }
    int retryTimes() const { return retryTimes_; }
    const std::optional<std::string>& nowHost() const { return nowHost_; }
    std::uint16_t nowPort() const { return nowPort_; }

    // ---- the builders of the login family: 0 sent, 4 a TLV it needs is
    // missing (nothing sent), 5 no connection could be started ----
    int loginWithPasswd(const MemSig& a1, const std::optional<Bytes>& noPicSig, std::uint8_t loginFlag);
    int checkPic();
    int refreshPic();
    int nameToUin();
    int exchangeSig(const MemSig& tgt);
    int exchangeSigWithNoPicSig(const MemSig& a1, const std::optional<Bytes>& noPicSig);
    int checkChallenge(std::uint32_t calUsedMs);
    int checkSmsCode();
    int refreshSmsCode();
    int exchangeSigByD2(const MemSig& tgt, const MemSig& d2);
    int quickLogin(const MemSig& a1, const std::optional<Bytes>& noPicSig);
    int checkSmsVerifyLoginAccount();
    int checkSmsVerifyLoginCode();
    int refreshSmsVerifyLoginCode();
    int negotiateSecGUID();

    // ---- socket events (the adapter's delegate calls) ----
    void onSocketDidReadData(SocketNetworkAdapter& adapter, const Bytes& data, long tag) override;
    void onSocketDidDisconnectWithError(SocketNetworkAdapter& adapter, const Ref<NSError>& error) override;
    void onSocketDidDisconnect(SocketNetworkAdapter& adapter) override;
    void onSocketDidConnectToHost(SocketNetworkAdapter& adapter, const std::string& host,
                                  std::uint16_t port) override;

    // ---- notice report of a failed sign-in ----
    using NoticeItems = std::vector<std::pair<std::string, Bytes>>;
    // The time-out in seconds of the one notice request of a sign-in (the
    // reply's TLV 0x508, at most XloginHttpRequest::kMaxTimeoutSeconds), or 0.
    int canGetNoticeInfo();
    void noticeInfoAdd0x2(NoticeItems& items) const;
    void noticeInfoAdd0x8(NoticeItems& items) const;
    void noticeInfoAdd0x200(NoticeItems& items, bool isTimeout, std::uint32_t errorCode) const;
    bool haveGetNoticeInfo() const { return haveGetNoticeInfo_; }
    void setHaveGetNoticeInfo(bool value) { haveGetNoticeInfo_ = value; }

    // ---- reply follow-ups ----
    // Hands the next server that the stored reply TLVs name to the lists.
    void updateIPList();
    // The bound phone of a device-lock SMS check; false without 0x174 and 0x178.
    bool onDevLockSmsCheck(XloginDevLockPhone& phone) const;

    // ---- replies ----
    // Decodes a reply's TLV list into the stores; false at the first item
    // that cannot be read (items before it stay stored).
    bool decodeTlvList(const std::uint8_t*& cursor, std::int32_t& left);

    // The first 16 reply bytes: the count of bytes still to read, or nullopt
    // for a package error (wrong start byte, unreadable head).
    std::optional<std::size_t> readReplyHead(const Bytes& head16);
    // The rest of the reply: end byte, decryption under the share key and
    // then the body key, sub-command, reply code and TLV list, and the
    // action its code asks for. A package error gives failed 6.
    XloginReplyOutcome handleReplyRest(const Bytes& rest);
    std::uint8_t cReplyCode() const { return cReplyCode_; }
    int replyCodeActionType() const { return replyCodeActionType_; }

    const Bytes& sKey() const { return sKey_; }
    const Bytes& A1_Key() const { return A1_Key_; }
    void setA1Key(Bytes key) { A1_Key_ = std::move(key); }
    int nowFunction = 0;

private:
    using BodyFill = std::function<bool(XloginRequestBody&)>;
    // The request frame every builder shares; `before` runs right after
    // the connection check (the builders that remember their arguments).
    int sendRequest(int opCode, std::uint16_t subCmd, const char* service, const BodyFill& fill,
                    const std::function<void()>& before = nullptr);
    // Protects and frames the body, writes it and asks for the reply head.
    int writeRequest(const Bytes& body);
    bool decodeReply(const Bytes& rest);
    void actOnDecodedReply();
    void fetchNotice(NoticeItems items, int timeout, Ref<XloginTlv_0x150> t150);
    void finishReply(const std::optional<XloginReplyOutcome>& notice, const Ref<XloginTlv_0x150>& t150);
    void recvPkgError(std::size_t length);
    void networkInfoReport(std::int16_t result, const std::optional<std::string>& errorText);
    void endRequest();
    void reportFailure(int result, std::uint16_t code, const char* message);
    void deliver(const XloginReplyOutcome& outcome);
    bool resend();
    void uploadRequestedLogs(std::uint32_t bitmap, std::int8_t net);
    void ensureAdapter();
    void placeBasicTlvs(std::uint16_t clientVer, std::uint32_t pubNo);
    bool decodeItem(std::uint16_t tag, const std::uint8_t*& cursor, std::int32_t& left, Ref<XloginTlv>& out);
    bool decodeNestedList(const Bytes& value);
    bool openTicketBag(const Bytes& value);
    void applyDa2Rule();

    Ref<XloginPkgHead> pkgHead_;
    XloginProtocolDelegate* delegate_ = nullptr;
    TlvStore basicInfoTlvList_;
    SigStore reslutSigTlvList_;
    std::uint32_t dwSrcSigAppid_ = 0, dwSrcSigSubAppid_ = 0, dwDstSigAppid_ = 0, dwDstSigSubAppid_ = 0;
    Bytes sKey_;
    Bytes A1_Key_;
    XloginReplyOutcome packageError();
    XloginReplyOutcome actOnReply(std::uint8_t replyCode, const std::optional<XloginReplyOutcome>& notice = std::nullopt);

    std::uint8_t cReplyCode_ = 0;
    int replyCodeActionType_ = 0;
    bool da2Mark_ = false;
    // The password login's arguments, kept for its re-send.
    Bytes retryA1Sig_, retryA1Key_;
    std::optional<Bytes> retryNoPicSig_;
    std::uint8_t cRetryFlag_ = 0;

    Ref<SocketNetworkAdapter> socketAdapter_;
    std::shared_ptr<DispatchQueue> processQueue_;
    double timeOut_ = 10;
    XloginNetStat stInfo_;
    double startTime_ = 0;
    int retryTimes_ = 0;
    std::optional<std::string> nowHost_;
    std::uint16_t nowPort_ = 0;
    bool haveGetNoticeInfo_ = false;
    std::uint64_t noticeGeneration_ = 0;
    // Expires with the engine, so that late blocks find it gone.
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
    // The exchanges' arguments, kept for their re-sends.
    std::optional<std::pair<Bytes, Bytes>> retrySig_, retrySig2_;  // ticket bytes and key
    std::optional<Bytes> retryData_;
};
