#pragma once
// The public interface object of the account-login library.
//
// Every operation runs synchronously on the library's one serial run queue
// and then returns; outcomes reach the request's delegate later, always on
// the main queue. Delegates are held weakly. Under the interface lies the
// process-wide sign-in core (XloginSdk): a second interface object makes a
// new core that reports to it, and destroying an interface detaches it from
// the core, so that no callback reaches a freed object.
//
// Password sign-in (flag 1 text, flag 3 and 32 key bytes, flag 7 the
// remembered password signature), the picture-code steps, the SMS-verified
// sign-in of a phone number and the ticket exchange from stored tickets run
// against the login server. The queries
// answer from the library's stored tickets.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "MemSig.h"
#include "XloginCallbackProtocol_v2.h"
#include "XloginErrInfo.h"
#include "XloginUserInfo.h"

class DispatchQueue;
class NSURL;
class XloginSdk;
class XloginSdk_v2Relay;

// Results of the operations that start something.
inline constexpr std::int32_t kXloginResultOk = 0;
inline constexpr std::int32_t kXloginResultNoConnection = 5;
inline constexpr std::int32_t kXloginResultBusy = 6;
inline constexpr std::int32_t kXloginResultWrongPasswordKind = 16;
inline constexpr std::int32_t kXloginResultBadData = 17;
inline constexpr std::int32_t kXloginResultNoAccount = 22;

// Login flags.
inline constexpr std::int32_t kXloginFlagPassword = 1;
inline constexpr std::int32_t kXloginFlagStoredSig = 7;
inline constexpr std::int32_t kXloginFlagSmsVerify = 32;

// The IM app's quick-login URL scheme.
inline constexpr const char* kXloginQuickLoginScheme = "xyloginmzk";

// A password text (flag 1), the bytes of a stored signature (other flags) or
// none.
using XloginPassword = std::variant<std::monostate, std::string, Bytes>;

class XloginSdk_v2 : public NSObject {
public:
    // initWithBasicInfo_v2: the library instance with its run queue.
    explicit XloginSdk_v2(std::string version);
    ~XloginSdk_v2() override;

    const std::string& version() const { return version_; }

    virtual void setLogLevel(std::int32_t level);
    std::int32_t logLevel() const;
    virtual void setFaceImgType(std::uint16_t type);
    std::uint16_t faceImgType() const;

    // ---- settings and queries of the shared state ----
    // Seconds a connection to the login server may take.
    void setXyloginTimeout(std::uint16_t seconds);
    // Every request goes to this server (a test environment; the user is
    // told so). Without a host the lists' fixed server stays as it is.
    void setRemortServer(const std::optional<std::string>& host, std::uint16_t port);
    // 1033 English, 1028 traditional Chinese, others simplified; 0 keeps it.
    void setLanguage(std::int32_t localeId);
    // Whether the host can show a web verification page (sent with every sign-in).
    void setCanWebVerify(std::uint8_t canWebVerify);
    // The app group the host's extensions share tickets through.
    void setExtensionShareGroupId(const std::string& groupId);
    std::optional<std::string> extensionShareGroupId() const;
    std::vector<std::string> loginUserHistory();
    std::optional<Bytes> ksid();
    // The device's time corrected by the server's, in seconds.
    std::uint32_t serverTime();
    // The reply code of the last exchange, and the action it called for.
    std::uint8_t serverReplyErrorCode();
    std::int32_t serverReplyErrorActionType();
    bool isNameAccount(const std::string& account);
    // Forgets the account's tickets; its remembered password stays.
    bool switchUser_v2(const std::string& account);
    Bytes guid() const;
    // The first 16 GUID bytes as 32 upper-case hex digits.
    std::string guidString() const;
    // Failed starts and failure callbacks since the last success.
    std::uint32_t dwFailedCount() const;
    // A fresh key agreement with the login server's point: 0, the agreement's
    // negative code, or -20 when an output is missing (nothing written).
    std::int32_t initECDHShareKey(Bytes* shareKey, Bytes* cliPubKey, std::uint32_t* cliPubKeyLen);

    // ---- delegates ----
    // The delegate of requests that name none (held weakly); also the
    // default process's.
    void setLoginDelegate(Weak<XloginCallbackProtocol_v2> delegate);
    void setLoginDelegate(Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag);

    // ---- stored-ticket queries ----
    std::vector<Ref<MemSig>> getMemOpenSig_v2(const std::string& account, const std::vector<std::uint32_t>& appids);
    // One ticket per domain found, named by the domain.
    std::vector<Ref<MemSig>> getMemSKeySig_v2(const std::string& account, const std::vector<std::string>& domains);
    // None when the account holds no such tickets.
    std::optional<std::vector<Ref<MemSig>>> getMemPT4Token(const std::string& account,
                                                           const std::vector<std::string>& domains);
    // Issue time plus the validity of type 0x120, as 32 bits, is still ahead.
    static bool checkLocalSKeyValid(const MemSig& sig);
    // The server's no-password flag of the account: true when it has a password.
    bool IsUserSetPasswd(const std::string& account);
    void SetUserHasPasswd(const std::string& account);
    void SetUserPasswdTest(const std::string& account, std::uint32_t flag);
    // Asks the next sign-ins for the domains' tickets (SKEY, PT4TOKEN);
    // with checkExpired only for those not valid yet. False when neither
    // kind is asked for or the domain list is full.
    bool addDomain(const std::string& account, const std::vector<std::string>& domains, bool getPskey,
                   bool getPt4token, bool checkExpired);
    bool addSKeyDomain(const std::string& domain);
    void clearSKeyDomainList();
    void clearPT4TokenDomainList();
    // Removes the account's ticket of that name and app id (for SKEY and
    // PT4TOKEN the account's SKEY as well); always true.
    bool clearSig(const std::string& account, std::uint32_t appid, const std::string& name);
    bool clearPSkeySig(const std::string& account, std::uint32_t appid);
    bool clearPT4Token(const std::string& account, std::uint32_t appid);

    // ---- local queries (no network) ----
    virtual std::optional<std::string> lastLoginUser();
    virtual bool hasPasswordSig_v2(const std::string& account);
    virtual void clearPasswordSig_v2(const std::string& account);
    virtual bool clearUserLoginData_v2(const std::string& account);
    // The tickets of the account and app id; empty when there are none.
    virtual std::vector<Ref<MemSig>> getMemUserSig_v2(const std::string& account, std::uint32_t appid,
                                                      std::uint32_t sigBitmap);
    // True when the account is empty, holds no "TGT" of the app id, or it expired.
    virtual bool isNeedLoginWithPasswd_v2(const std::string& account, std::uint32_t appid);
    // True when an unexpired "TGT" of the app id is stored and no stored
    // ticket of the app id has expired.
    virtual bool checkLocalSigValid_v2(const std::string& account, std::uint32_t appid, std::uint32_t sigType);
    virtual Ref<XloginUserInfo> getBasicUserInfo_v2(const std::string& account);

    // ---- logins (outcome through the delegate) ----
    // 0 when started, kXloginResultNoAccount for an empty account,
    // kXloginResultWrongPasswordKind when the password's kind does not fit
    // the flag (flag 1 takes a text, the others bytes or none).
    virtual std::int32_t getUserSigAndBasicInfoByLogin_v2(const std::string& account, std::uint32_t appid,
                                                          std::uint32_t sigBitmap, const XloginPassword& password,
                                                          std::int32_t loginFlag,
                                                          Weak<XloginCallbackProtocol_v2> delegate);
    // Tickets of the app id in exchange for the account's stored ones (the
    // remembered password ticket, else a "TGT" of the chosen source app id):
    // 0 started, kXloginResultNoAccount for an empty account,
    // kXloginResultBusy while the process is busy, 16 when nothing stored
    // can be exchanged.
    virtual std::int32_t getUserSigAndBasicInfoByExchage_v2(const std::string& account, std::uint32_t appid,
                                                            std::uint32_t sigBitmap,
                                                            Weak<XloginCallbackProtocol_v2> delegate);
    // The full form: source app id (0 chooses), destination app id, further
    // app ids (at most 10 are used); tag null runs on the default process,
    // else on a new one whose tag is written through `tag`.
    std::int32_t getUserSigAndBasicInfoByExchage_v2(const std::string& account, std::uint32_t byAppid,
                                                    std::uint32_t forAppid, std::uint32_t sigBitmap,
                                                    const std::vector<std::uint32_t>& otherAppids,
                                                    Weak<XloginCallbackProtocol_v2> delegate, std::int64_t* tag);
    // The same in a new process whose tag is written through `tag`.
    std::int32_t getUserSigAndBasicInfoByLogin_v2(const std::string& account, std::uint32_t appid,
                                                  std::uint32_t sigBitmap, const XloginPassword& password,
                                                  std::int32_t loginFlag, Weak<XloginCallbackProtocol_v2> delegate,
                                                  std::int64_t* tag);
    // Exchange with a TGT and a D2 ticket that the owner of the proxy
    // channel hands over; tag null runs on the default process, else on a
    // new one whose tag is written through `tag`. 16 for a name account or a
    // missing ticket.
    std::int32_t getUserSigAndBasicInfoByProxy_v2(const Ref<MemSig>& tgt, const Ref<MemSig>& d2,
                                                  const std::string& account, std::uint32_t appid,
                                                  std::uint32_t sigBitmap,
                                                  const std::vector<std::uint32_t>& otherAppids,
                                                  Weak<XloginCallbackProtocol_v2> delegate, std::int64_t* tag = nullptr);
    // A password sign-in of the default process for the app id, bitmap and
    // further app ids of its last request; the result as the core gives it.
    std::int32_t loginWithPasswd_v2(const std::string& account, const XloginPassword& password,
                                    std::int32_t loginFlag, Weak<XloginCallbackProtocol_v2> delegate);
    // Open-platform tickets: an exchange for the open platform's app id with
    // the open app id as sub app id (restored afterwards); tag as for the
    // exchange.
    static constexpr std::uint32_t kXloginOpenPlatformAppid = 715019303;
    std::int32_t getOpenSig_v2(const std::string& account, std::uint32_t byAppid, std::uint32_t openAppid,
                               std::uint32_t sigBitmap, Weak<XloginCallbackProtocol_v2> delegate,
                               std::int64_t* tag = nullptr);
    // Jump login: the account's TGT of the app id as data for another app of
    // the publisher on this device (none when there is no such ticket), and a
    // sign-in from such data (0 started, kXloginResultNoConnection when it
    // cannot be read, kXloginResultBusy, or the core's code).
    std::optional<Bytes> getJumpLoginBuff_v2(const std::string& account, std::uint32_t appid);
    // With a tag pointer, in a new process whose tag is written back.
    std::int32_t getUserSigAndBasicInfoByJump_v2(const Bytes& jumpData, const std::string& account,
                                                 std::uint32_t appid, std::uint32_t sigBitmap,
                                                 const std::vector<std::uint32_t>& otherAppids,
                                                 Weak<XloginCallbackProtocol_v2> delegate,
                                                 std::int64_t* tag = nullptr);
    virtual void refreshPictureData_v2(Weak<XloginCallbackProtocol_v2> delegate);
    virtual void checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate);
    // Answers to the picture prompt of the process with the tag: 0 sent,
    // kXloginResultBusy when that process is not waiting for one (idle, or
    // a request still on the wire).
    std::int32_t refreshPictureData_v2(Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag);
    std::int32_t checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate,
                                         std::int64_t tag);
    // Answers to the SMS-code prompt of the process with the tag (0 sent,
    // kXloginResultBusy when it is not waiting for one).
    std::int32_t refreshSmsCode_v2(std::uint32_t smsAppId, std::uint8_t mobileType,
                                   Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag = 0);
    std::int32_t checkSmsCodeAndLogin_v2(const std::string& code, std::uint8_t verifyType,
                                         Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag = 0);
    // Answer to the web verification prompt of the process with the tag:
    // the ticket text the page returned (0 sent, kXloginResultBusy when that
    // process is not waiting for one).
    std::int32_t checkWebVerifyAndLogin_v2(const std::string& sig, Weak<XloginCallbackProtocol_v2> delegate,
                                           std::int64_t tag = 0);
    // ---- the SMS-verified sign-in of a phone number ----
    // Starts it on the default process (6 while that one is busy), or, with
    // a tag pointer, on the default process for -1 (0 is written back) or a
    // new one whose tag is written back.
    std::int32_t checkSmsVerifyLoginAccount_v2(const std::string& phone, std::uint32_t appid,
                                               Weak<XloginCallbackProtocol_v2> delegate, std::int64_t* tag = nullptr);
    // A new code, and the code the user typed (6 when the process is not
    // there or has a step on the wire).
    std::int32_t refreshSmsVerifyLoginCode_v2(Weak<XloginCallbackProtocol_v2> delegate, std::int64_t tag = 0);
    std::int32_t checkSmsVerifyLoginCode_v2(const std::string& code, Weak<XloginCallbackProtocol_v2> delegate,
                                            std::int64_t tag = 0);
    // The sign-in once the code was accepted (or after an SMS-verified
    // registration): 6 when no such step left its key behind.
    std::int32_t getUserSigAndBasicInfoBySmsVerifyLoginReg_v2(const std::string& account, std::uint32_t appid,
                                                              std::uint32_t sigBitmap,
                                                              Weak<XloginCallbackProtocol_v2> delegate,
                                                              std::int64_t* tag = nullptr);
    virtual bool resetLoginProcess_v2(std::int64_t tag);
    // The process-wide core; none before the first interface object.
    static std::shared_ptr<XloginSdk> globalXyloginSdk();

    // ---- quick login through the IM app ----
    virtual bool canQuickLogin_v2(const std::string& scheme);
    // Makes a fresh key pair and opens the IM app with a request naming the
    // scheme; false on a zero app id, an empty scheme or a key failure.
    virtual bool quickLogin_v2(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme);
    // The same with the granting app: 1 the IM app, 2 the chat app, 3 the
    // social-space app (others: false).
    bool quickLogin_v2(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme, std::int32_t useApp);
    // Reads the granting app's reply: 0 with the action (1 granted, 2
    // cancelled) and the account number, the reply's own failure code, or
    // kXloginResultBadData when the data cannot be read. A reply is read
    // only for the pending request, by the scheme it named, and once: the
    // key pair of the request is dropped afterwards, so a replayed or
    // forged URL fails. The granted ticket becomes the account's remembered
    // password signature; the device GUID stays this device's.
    virtual std::int32_t quickLoginResult_v2(const NSURL& url, std::int32_t& outAction, std::uint64_t& outUin);

    // The accounts that apps of this device signed in for the IM app (the
    // shared account list); none without a list. Deleting answers 0 or the
    // list's negative code.
    std::optional<std::vector<Ref<XloginUserInfo>>> readUserListFromPasteboard_v2();
    std::int32_t deleteUserFromPasteboard_v2(const std::string& account);

    // ---- granting quick login to another app ----
    // Starts the exchange for the request URL another app opened this app
    // with, for the signed-in account (its remembered password signature is
    // traded). The tag of the new process is written through `tag`; the
    // delegate (else none) gets quickLoginEnd_v2 with the reply URL to open,
    // or quickLoginFailed_v2. 0 started; 16 bad arguments, or a request whose
    // scheme is not a registered app's or that carries no usable key of its
    // own; 17 no context for the tag; else the core's code (5 no remembered
    // password signature, 6 busy).
    std::int32_t quickLoginStart_v2(const NSURL& requestUrl, const std::string& account,
                                    const std::string& sourceApplication, Weak<XloginCallbackProtocol_v2> delegate,
                                    std::int64_t* tag);
    // The user refused: the delegate gets quickLoginEnd_v2 with the cancel
    // URL for the asking app (on the main queue). 0, or 16 on bad arguments
    // or a scheme that no installed app registered.
    std::int32_t quickLoginCancelled_v2(const NSURL& requestUrl, Weak<XloginCallbackProtocol_v2> delegate,
                                        std::int64_t* tag);

    // The icon, advertisement picture and profile script addresses of a
    // quick-login partner app: "IconUrl", "AdImgUrl", "ProfileUrl" under the
    // image host ("xyloginQuickLoginImageHost"), in the folder "test" for the
    // test account ("xyloginQuickLoginTestAccount"), else "app", then the
    // bundle id with "." as "/".
    static std::map<std::string, std::string> getQuickLoginAdUrl(const std::string& account,
                                                                 const std::string& bundleId);
    // Reads a partner's Base64 account buffer (u16 count, then items of u16
    // type, u16 length and body; type 2 the account number and name, type 1
    // a result code) into `info`: 0, the buffer's non-zero result code, or -1
    // when it is cut short, not Base64 or longer than 2024 bytes.
    static std::int32_t getQuickLoginBuffInfo_Partner_v2(const std::string& base64, XloginUserInfo& info);

    // ---- ticket store (what a completed sign-in leaves behind) ----
    // Keeps the tickets and facts of a signed-in account in the library's
    // ticket store and makes it the last signed-in account.
    // The password ticket, when given, is kept encrypted as the remembered
    // password signature.
    void storeLoginResult(const std::string& account, const std::vector<Ref<MemSig>>& sigs,
                          const Ref<XloginUserInfo>& info, const Ref<MemSig>& passwordTicket,
                          const std::optional<Bytes>& noPicSig = std::nullopt);
    // The public key of the pending quick login as Base64 (DER); "" when none.
    std::string quickLoginPublicKey() const;

private:
    // Runs the block on the library's serial queue and waits for it.
    template <class F>
    auto onQueue(F&& block) -> decltype(block());
    // Runs a step answer on the process with the tag: its delegate, if
    // given, takes over the request's callbacks.
    // A start the core refused counts as a failure.
    std::int32_t countedStart(std::int32_t result);
    template <class Answer>
    std::int32_t answerStep(std::int64_t tag, const Weak<XloginCallbackProtocol_v2>& delegate, Answer answer);

    std::string version_;
    std::shared_ptr<DispatchQueue> queue_;
    std::shared_ptr<XloginSdk_v2Relay> relay_;
    mutable std::mutex mutex_;
    std::int32_t logLevel_ = 0;
    std::optional<std::string> extensionShareGroupId_;
    std::uint16_t faceImgType_ = 0;
};
