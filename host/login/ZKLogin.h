#pragma once
// The host's one way to the account-login library: password logins, logins
// with remembered or stored signatures, quick login through the IM app,
// picture codes, reset and sign-out. After a successful login it asks the
// open-id service for the player's open id and posts "LoginNotification"
// with the sign-in dictionary {"openid", "nickname", "url"}; failures post
// "LoginFailNotification" with {"errorMsg": text} or no object.
//
// The sign-in dictionary, the login dictionary and the tickets are
// credentials: they are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "XloginCallbackProtocol_v2.h"

class HTTPRequestOperation;
class HTTPRequestOperationManager;
class MemSig;
class NSURL;
class XloginSdk_v2;
class XloginUserInfo;
class ZKLoginDelegate;

inline constexpr const char* LoginNotification = "LoginNotification";
inline constexpr const char* LoginFailNotification = "LoginFailNotification";

class ZKLogin : public NSObject, public XloginCallbackProtocol_v2 {
public:
    // The signature types asked for in every login, exchange and query.
    static constexpr std::uint32_t kSigBitmap = 0x210A4;
    static constexpr const char* kLibraryVersion = "1.0.0.0";
    static constexpr std::int32_t kLibraryLogLevel = 5;
    static constexpr std::uint16_t kFaceImageType = 4;
    static constexpr std::uint32_t kQuickLoginSubAppId = 1;
    // The URL scheme the IM app calls back.
    static constexpr const char* kCallbackScheme = "helper";
    static constexpr const char* kOpenIdPath = "/wan/box/TrusteeshipWeiDuan/GetOpenId.php";
    // The open-id service: "gameAppsWebHost" with the scheme of the current
    // environment's "gameAppsWebScheme" (https in the production ones).
    static std::string openIdURL();

    // Made once, from any thread.
    static Ref<ZKLogin> sharedZKLogin();

    // The login app id ("loginAppId") and the open app id ("openAppId") of
    // the deployment settings; 0 / "" when missing.
    static std::uint32_t loginAppId();
    static std::string openAppId();

    // Creates and sets up the library instance when there is none; always true.
    bool createLoginSdk();
    // Starts a login; true when the library accepted the start.
    bool login(const std::string& account, const std::string& password);
    void changePicture();
    void checkPicture(const std::string& code);
    // The account of the login in progress; none when idle.
    std::optional<std::string> isLogining() const { return accountLogining_; }
    void cancel();
    // A login of the library's last account from stored signatures; the
    // account when it finished or started, none otherwise.
    std::optional<std::string> autoLogin();
    bool canQuickLogin();
    bool quickLogin();
    // Finishes a quick login from the IM app's callback URL. A URL of any
    // other scheme is ignored.
    void resolveQuickLoginResult(const NSURL& url);
    void reset();
    void logout();
    // POSTs the login dictionary to the open-id service.
    void getOpenId(const Value& loginDic);

    // Lower-case hex of the bytes, two characters per byte, no terminating
    // zero; convertLen() gives its length. Null for a null buffer.
    std::unique_ptr<char[]> convertByteArrayToHexArray(const std::uint8_t* bytes, std::int64_t length);
    std::int64_t convertLen() const { return convertLen_; }

    const std::vector<Ref<MemSig>>& sigs() const { return sigs_; }
    void setSigs(std::vector<Ref<MemSig>> sigs) { sigs_ = std::move(sigs); }
    const Ref<XloginUserInfo>& userInfo() const { return userInfo_; }
    void setUserInfo(Ref<XloginUserInfo> info) { userInfo_ = std::move(info); }
    // Held weakly: a released screen reads as no delegate.
    Ref<ZKLoginDelegate> loginDelegate() const { return loginDelegate_.lock(); }
    void setLoginDelegate(Weak<ZKLoginDelegate> delegate) { loginDelegate_ = std::move(delegate); }
    const std::optional<std::string>& lastLoginedUserCount() const { return lastLoginedUserCount_; }
    // The account the library signed in last (kept across sign-outs).
    std::optional<std::string> lastAccount();
    const Ref<XloginSdk_v2>& loginSdk() const { return m_loginSdk_; }
    // The last open-id request (finished once its reply was handled).
    const Ref<HTTPRequestOperation>& openIdOperation() const { return openIdOperation_; }

    // ---- library callbacks ----
    void loginSuccessSig_v2(const std::string& account, const std::vector<Ref<MemSig>>& sigs,
                            const Ref<XloginUserInfo>& baseInfo, std::int64_t tag) override;
    void loginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>& errInfo,
                        std::int64_t tag) override;
    void showPicture_v2(const std::string& account, const Bytes& picData, const std::string& wording,
                        std::int64_t tag) override;
    void quickLoginEnd_v2(const std::string& account, const std::string& url, std::int64_t tag) override;
    void quickLoginFailed_v2(const std::string& account, std::int32_t result, const Ref<XloginErrInfo>& errInfo,
                             std::int64_t tag) override;

    // ---- tests ----
    using SdkFactory = std::function<Ref<XloginSdk_v2>(const std::string& version)>;
    // How createLoginSdk makes the library instance (null: the real one).
    static void setLoginSdkFactory(SdkFactory factory);
    // A fresh shared instance (no library instance, no delegate).
    static void resetForTesting();

private:
    Weak<XloginCallbackProtocol_v2> callbackSelf();
    void notifyFailedWithoutInfo();
    Ref<HTTPRequestOperationManager> openIdClient();

    Ref<XloginSdk_v2> m_loginSdk_;
    std::int64_t convertLen_ = 0;
    std::optional<std::string> accountLogining_;
    std::vector<Ref<MemSig>> sigs_;
    Ref<XloginUserInfo> userInfo_;
    Weak<ZKLoginDelegate> loginDelegate_;
    std::optional<std::string> lastLoginedUserCount_;
    Ref<HTTPRequestOperationManager> openIdClient_;
    Ref<HTTPRequestOperation> openIdOperation_;
};
