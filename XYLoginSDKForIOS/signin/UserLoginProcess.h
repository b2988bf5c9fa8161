#pragma once
// One sign-in of one account from its start to its final result: the
// protocol engine, the temporary tickets and app ids of the sign-in, its
// login state and the process log record. Runs on the run queue.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "MemSig.h"
#include "core/Bytes.h"
#include "log/XloginProcessLogBook.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginProtocolDelegate.h"

class DispatchQueue;
class XloginCallbackProtocol;
class XloginSelfCallBackProcotol;

// Login states of a process.
enum XloginLoginState : std::int32_t {
    kXloginStateNone = 0,
    kXloginStatePassword = 1,
    kXloginStateNameToUin = 2,
    kXloginStateExchange = 3,
    kXloginStateExchangeByD2 = 6,
    kXloginStateQuickLogin = 9,
    // The SMS-verified sign-in: account checked, code sent again, code checked.
    kXloginStateSmsVerifyAccount = 10,
    kXloginStateSmsVerifyRefresh = 11,
    kXloginStateSmsVerifyCode = 12,
};

// Operation codes of the last request.
enum XloginCltFunction : std::int32_t {
    kXloginFunctionLoginWithPasswd = 1,
    kXloginFunctionCheckPic = 2,
    kXloginFunctionRefreshPic = 3,
    kXloginFunctionNameToUin = 4,
    kXloginFunctionExchangeSig = 5,
    kXloginFunctionExchangeSigA1 = 6,
    kXloginFunctionCheckChallenge = 7,
    kXloginFunctionExchangeSigD2 = 10,
    kXloginFunctionCheckSms = 8,
    kXloginFunctionRefreshSms = 9,
    kXloginFunctionQuickLogin = 11,
    kXloginFunctionSmsVerifyAccount = 12,
    kXloginFunctionSmsVerifyCode = 13,
    kXloginFunctionSmsVerifyRefresh = 14,
    kXloginFunctionNegotiateSecGUID = 15,
};

class UserLoginProcess : public XloginProtocolDelegate {
public:
    UserLoginProcess(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                     XloginSelfCallBackProcotol* theDelegate);
    ~UserLoginProcess() override;
    UserLoginProcess(const UserLoginProcess&) = delete;
    UserLoginProcess& operator=(const UserLoginProcess&) = delete;

    void resetLoginProcess();

    // ---- requests: the engine's immediate value ----
    int loginWithPasswd(const std::optional<Bytes>& noPicSig, std::uint8_t loginFlag);
    int checkPic();
    int refreshPic();
    int nameToUin();
    int checkSmsCode();
    int refreshSmsCode();
    int exchangeSig(const MemSig& tgt);
    int exchangeSigWithNoPicSig(const MemSig& a1, const std::optional<Bytes>& noPicSig);
    int checkChallenge(std::uint32_t calUsedMs);
    int exchangeSigByD2(const MemSig& tgt, const MemSig& d2);
    int quickLogin(const MemSig& a1, const std::optional<Bytes>& noPicSig);
    int checkSmsVerifyLoginAccount();
    int checkSmsVerifyLoginCode();
    int refreshSmsVerifyLoginCode();
    int negotiateSecGUID();

    XloginProtocol& protocol() { return *xloginProtocol_; }
    XloginProcessLogBook& logBook() { return logBook_; }
    void disconnect() { xloginProtocol_->disconnect(); }
    void setProtocolDispatchQueue(std::shared_ptr<DispatchQueue> queue);
    void setTheDelegate(XloginSelfCallBackProcotol* delegate) { theDelegate_ = delegate; }

    // ---- XloginProtocolDelegate ----
    int isEcdhBack() const override { return isEcdhBack_; }
    Bytes ecdhBackSig() const override { return ecdhBackSig_; }
    void setEcdhBackSig(const Bytes& sig) override;
    void resetEcdhBackSig();
    int iLoginState() const override { return iLoginState_; }
    // The server's no-password flag of the account, kept in the configuration.
    void protocolSetPwdFlag(std::int8_t flag) override;
    // The hosts a request tried, with their errors, as "retry%d" →
    // {"hostname", "port", "error"}; emptied by a reset.
    void protocolRetryHost(int retry, const std::string& host, std::uint16_t port, long error) override;
    const std::map<std::string, std::map<std::string, std::string>>& retryHost() const { return retryHost_; }
    void networkInfo(const XloginNetStat& stat) override { logBook_.networkInfo(stat); }
    void protocolReplyOutcome(const XloginReplyOutcome& outcome) override;
    // The reply's server tips, as an alert.
    void protocolShowTips(const XloginTlv_0x149& tips) override;
    // A day whose log file the server asked for is uploaded.
    void uploadLogWithDay(const std::string& day) override;
    void protocolRemoveSig(const std::string& name, std::uint32_t uin, std::uint32_t appid) override;

    std::uint32_t dwProcessIndex() const { return dwProcessIndex_; }
    std::int32_t nowCltFunction() const { return nowCltFunction_; }
    // Changes at every reset: work begun before a reset can tell that the
    // sign-in it belonged to is over.
    std::uint64_t resetGeneration() const { return resetGeneration_; }
    std::int8_t pwdFlag() const { return pwdFlag_; }

    // Sign-in in progress.
    std::string tmpUserAccount;
    bool hasNewTGTGT = false;
    Ref<MemSig> tmpTGTGT = New<MemSig>();
    Bytes tmpNoPicSig;
    // A text for login flag 1, bytes for the others; never logged.
    std::variant<std::monostate, std::string, Bytes> tmpUserPasswd;
    std::uint32_t dwTmpBitmap = 0;
    std::int32_t tmpflag = 0;
    std::uint32_t dwTmpAppid = 0;
    std::uint32_t dwTmpSubAppid = 1;
    std::uint32_t dwTmpByAppid = 0;
    std::int32_t iLoginStateValue() const { return iLoginState_; }
    void setILoginState(std::int32_t state) { iLoginState_ = state; }
    std::int32_t iInProcess = 0;
    bool isInUse = false;
    // Not owned: the relay of the public interface.
    XloginCallbackProtocol* sdkDelegate = nullptr;

private:

    std::int32_t iLoginState_ = kXloginStateNone;
    std::unique_ptr<XloginProtocol> xloginProtocol_;
    XloginSelfCallBackProcotol* theDelegate_ = nullptr;
    XloginProcessLogBook logBook_;
    std::uint32_t dwProcessIndex_ = 0;
    std::int32_t nowCltFunction_ = 0;
    std::uint32_t isEcdhBack_ = 0;
    Bytes ecdhBackSig_;
    std::int8_t pwdFlag_ = 0;
    std::uint64_t resetGeneration_ = 0;
    std::map<std::string, std::map<std::string, std::string>> retryHost_;
};
