#pragma once
// The core of the login library: owns the process manager, starts the
// password sign-in and the picture-code steps on a process, maps the
// engine's immediate values to the library's result codes and turns the
// engine's outcomes into the result receiver's callbacks (success after
// the tickets are stored, failures, prompts). Every operation and every
// engine event runs on the one run queue; the core takes no lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "signin/UserLoginProcessManager.h"
#include "signin/XloginQuickLoginGrant.h"
#include "signin/XloginSelfCallBackProcotol.h"

class DispatchQueue;
class NSURL;
class XloginQuickLoginRequester;
class XloginCallbackProtocol;
class XloginErrInfo;
class XloginUserInfo;
class XyloginPlatformData;
class XloginTlv_0x122;
struct XloginChallengeAnswer;

// Results of the core's operations.
inline constexpr std::int32_t kXloginCoreSent = 0;
inline constexpr std::int32_t kXloginCoreDone = 1;
inline constexpr std::int32_t kXloginCoreUndecodable = 5;
inline constexpr std::int32_t kXloginCoreBusy = 6;
inline constexpr std::int32_t kXloginCoreNotStartable = 16;
inline constexpr std::int32_t kXloginCoreResetByCaller = 18;
inline constexpr std::int32_t kXloginCoreNoConnection = 19;

using XloginPasswordArg = std::variant<std::monostate, std::string, Bytes>;

class XloginSdk : public XloginSelfCallBackProcotol, public std::enable_shared_from_this<XloginSdk> {
public:
    // The delegate is the result receiver of every process (not owned).
    XloginSdk(const std::string& appVersion, std::uint32_t clientType, XloginCallbackProtocol* delegate);
    ~XloginSdk() override;

    // The run queue: the engine's events and every state change run on it.
    void setSdkDispatchQueue(std::shared_ptr<DispatchQueue> queue);
    // No engine event and no callback reaches any receiver afterwards.
    void detach();
    // The receiver hears nothing more (its owner is going away).
    void detachReceiver(XloginCallbackProtocol* receiver) { manager_->forgetReceiver(receiver); }

    // ---- settings ----
    void setLanguage(std::int32_t localeId);
    void setFaceImgType(std::uint16_t type);
    // TLV 0x107 of the next requests: picture type, captcha type, picture return type.
    void setClientPicInfo(std::uint16_t picType, std::uint8_t capType, std::uint8_t picRetType);
    // A domain whose tickets (flag 1 SKEY, 2 PT4TOKEN) sign-ins ask for;
    // false for an empty one or when 20 are kept already.
    bool addDomain(const std::optional<std::string>& domain, std::uint8_t flag);
    // The fixed server (host type 20) instead of the lists; the user is told
    // that a test environment is in use.
    void setRemortServer(const std::optional<std::string>& host, std::uint16_t port);
    void setXyloginTimeout(std::uint16_t seconds);
    // The keychain's ksid as "<0a1b2c3d 4e5f...>"; "<>" without one.
    std::string ksidString();
    void clearKsid();
    void setLoginSubAppid(std::uint32_t subAppid) { manager_->dwTmpSubAppid = subAppid; }
    void backupSubAppid() { manager_->dwLastSubAppid = manager_->dwTmpSubAppid; }
    void restoreSubAppid() { manager_->dwTmpSubAppid = manager_->dwLastSubAppid; }
    // The result receiver of the next process handed out.
    void setDelegate(XloginCallbackProtocol* receiver);
    // The reply code, and its action type, of the last reply the core handled.
    std::uint8_t serverReplyErrorCode();
    int serverReplyErrorActionType();

    // ---- password sign-in; tag null: the default process, else an idle
    // one whose tag is written back ----
    std::int32_t loginWithPasswd(const std::string& account, std::uint32_t appid, const XloginPasswordArg& password,
                                 std::uint32_t bitmap, std::int32_t loginFlag, std::int64_t* tag = nullptr);
    std::int32_t __loginWithPasswd(UserLoginProcess& process, const std::string& account, std::uint32_t appid,
                                   const XloginPasswordArg& password, std::uint32_t bitmap, std::int32_t loginFlag,
                                   std::uint32_t from);

    // ---- ticket exchange from the account's stored tickets: source app id
    // 0 chooses one; with other app ids (bitmap 1024) the "exchg" record is
    // opened here. Tag null: the default process, else an idle one whose
    // tag is written back ----
    std::int32_t loginByExchangeSig(const std::string& account, std::uint32_t byAppid, std::uint32_t forAppid,
                                    std::uint32_t bitmap,
                                    const std::optional<std::vector<std::uint32_t>>& otherAppids = std::nullopt,
                                    std::int64_t* tag = nullptr);
    std::int32_t __loginByExchangeSig(UserLoginProcess& process, const std::string& account, std::uint32_t byAppid,
                                      std::uint32_t forAppid, std::uint32_t bitmap, std::uint32_t from,
                                      const std::optional<std::vector<std::uint32_t>>& otherAppids = std::nullopt);

    // ---- exchange by a TGT and a D2 ticket the caller hands over (a number
    // account only; 16 otherwise) ----
    std::int32_t loginByExchangeSig(const Ref<MemSig>& tgt, const Ref<MemSig>& d2, const std::string& account,
                                    std::uint32_t appid, std::uint32_t bitmap,
                                    const std::vector<std::uint32_t>& otherAppids, std::int64_t* tag = nullptr);
    std::int32_t __loginByExchangeSig(UserLoginProcess& process, const Ref<MemSig>& tgt, const Ref<MemSig>& d2,
                                      const std::string& account, std::uint32_t appid, std::uint32_t bitmap,
                                      std::uint32_t from);

    // ---- jump login: an account's TGT of one app id as a buffer enciphered
    // with the device GUID, and an exchange started from such a buffer
    // (5 when it does not decode; the stored record is then untouched) ----
    std::optional<Bytes> userSigBuff(const std::string& account, std::uint32_t appid);
    std::int32_t loginByExchangeSig(const Bytes& jumpBuff, const std::string& account, std::uint32_t appid,
                                    std::uint32_t bitmap, const std::vector<std::uint32_t>& otherAppids,
                                    std::int64_t* tag = nullptr);

    // ---- answers to a picture prompt on the process with the tag ----
    std::int32_t refreshPictureData(const std::string& account, std::int64_t tag = 0);
    std::int32_t checkPictureAndLogin(const std::string& account, const std::string& code, std::int64_t tag = 0);
    // ---- answer to a web verification prompt: the ticket the page gave ----
    std::int32_t checkWebVerifyAndLogin(const std::string& account, const Bytes& sig, std::int64_t tag = 0);
    std::int32_t __checkWebVerifyAndLogin(UserLoginProcess& process, const Bytes& sig);
    // ---- answers to an SMS-code prompt ----
    std::int32_t refreshSmsCode(const std::string& account, std::uint32_t smsAppId, std::uint8_t mobileType,
                                std::int64_t tag = 0);
    std::int32_t checkSmsCodeAndLogin(const std::string& account, const std::string& code, std::uint8_t verifyType,
                                      std::int64_t tag = 0);

    // ---- quick login through the IM app: the asking side's pending request,
    // and the granting side (tag written back) ----
    XloginQuickLoginRequester& quickLoginRequester() { return *quickRequester_; }
    std::int32_t quickLoginStart(const NSURL& url, const std::string& account, const std::string& sourceApplication,
                                 const XloginQuickLoginClaim& claimed, std::int64_t* tag);
    std::int32_t quickLoginCancelled(const NSURL& url, const XloginQuickLoginClaim& claimed, std::int64_t* tag);
    // ---- the SMS-verified sign-in: a phone number signs in with an SMS
    // code. The account check takes the default process for tag -1 (written
    // back as 0), else a new idle one whose tag is written back ----
    std::int32_t checkSmsVerifyLoginAccount(const std::string& phone, std::uint32_t appid, std::int64_t* tag);
    // 6 when the process with the tag has a request on the wire or does not exist.
    std::int32_t refreshSmsVerifyLoginCode(const std::string& account, std::int64_t tag = 0);
    std::int32_t checkSmsVerifyLoginCode(const std::string& account, const std::string& code, std::int64_t tag = 0);

    // ---- secure GUID: derives it from the salt and seed of the last reply
    // and files TLV 0x401; false when the reply named only one of them ----
    bool negotiateSecGUID(UserLoginProcess& process);

    // 0 unknown tag, else 1 (a running sign-in is ended).
    std::int32_t resetLoginProcess(std::int64_t tag = 0);
    std::int32_t __resetLoginProcess__(UserLoginProcess& process);

    // ---- stored data of one account ----
    bool isNeedLoginWithPasswd(const std::string& account, std::uint32_t appid);
    Ref<XloginUserInfo> getBasicUserInfo(const std::string& account);
    std::int32_t clearUserLoginData(const std::string& account);

    // The engine's immediate value as a library result; 0 marks the process in process.
    static std::int32_t returnValue(int value, UserLoginProcess& process);
    // The dotted-quad version text as the word the requests carry ("3.1.0.12"
    // → bytes 03 01 00 0C in memory order); 0 for other texts.
    static std::uint32_t versionWord(const std::string& appVersion);
    static bool isNameAccount(const std::string& account);

    UserLoginProcessManager& manager() { return *manager_; }
    UserLoginProcess* tmpProcess() const { return tmpProcess_; }

    // ---- engine results ----
    void processOutcome(UserLoginProcess& process, const XloginReplyOutcome& outcome) override;

    // The server asks for a computed answer (TLV 0x122): the search runs
    // on the search queue (the global queue unless set), never on the run
    // queue, so no caller waits for it; the answer is sent from the run
    // queue afterwards, unless the sign-in was reset meanwhile.
    void caculateChallenge(UserLoginProcess& process);
    void setChallengeSearchQueue(std::shared_ptr<DispatchQueue> queue) { challengeQueue_ = std::move(queue); }

private:
    friend class XloginQuickLoginGrant;
    void challengeSearched(UserLoginProcess& process, const Ref<XloginTlv_0x122>& challenge,
                           const XloginChallengeAnswer& answer);
    void challengeFailed(UserLoginProcess& process, std::int32_t code);
    void protocolLoginSuccess(UserLoginProcess& process);
    void nameToUinSucceeded(UserLoginProcess& process);
    void protocolLoginFailed(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo);
    void protocolLoginError(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo);
    void __loginFailed(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo);
    void protocolShowPicture(UserLoginProcess& process);
    void protocolInputSmsCode(UserLoginProcess& process, const XloginReplyOutcome& outcome);
    void protocolNegotiateSecGUID(UserLoginProcess& process);
    void protocolInputSmsCodeBySmsVerifyLogin(UserLoginProcess& process);
    void protocolSmsCodeSuccessBySmsVerifyLogin(UserLoginProcess& process);
    // A successful reply of an SMS-verified step (states 10, 11, 12).
    void smsVerifyStepSucceeded(UserLoginProcess& process);
    void smsVerifyLoginFailed(UserLoginProcess& process, std::int32_t result, const Ref<XloginErrInfo>& errInfo);
    void saveSmsVerifyName(UserLoginProcess& process);
    // The process with the tag unless a request of it is on the wire.
    UserLoginProcess* smsVerifyProcess(std::int64_t tag);
    void prepareRequest(UserLoginProcess& process);
    // The process with the tag when it waits for the caller's answer, else none.
    UserLoginProcess* waitingProcess(std::int64_t tag);
    // Sends the answer's request and records it as a step of the sign-in.
    std::int32_t sendAnswer(UserLoginProcess& process, int engineValue);
    static Ref<XloginErrInfo> errInfoFrom(const XloginReplyOutcome& outcome);
    static Ref<XloginErrInfo> loginFailedErrInfo(std::uint16_t code);

    static XyloginPlatformData& platform();
    std::unique_ptr<UserLoginProcessManager> manager_;
    std::unique_ptr<XloginQuickLoginRequester> quickRequester_;
    UserLoginProcess* tmpProcess_ = nullptr;
    std::shared_ptr<DispatchQueue> runQueue_;
    std::shared_ptr<DispatchQueue> challengeQueue_;
    bool detached_ = false;
    std::uint8_t lastReplyCode_ = 0;
    int lastReplyActionType_ = 0;
};
