/*
 * Drives sign-in through the XloginSdk_v2 library, behind one shared wrapper. A password, a stored
 * signature or a quick-login reply starts an exchange, and the library answers through the
 * callbacks at the end. Success keeps the signatures and sends the TGT ticket in hex to the
 * open-id service, whose reply is posted as LoginNotification; the failure callback posts
 * LoginFailNotification and tells the delegate. accountLogining_ marks the exchange under way, and
 * reset() cancels only when it is set. The library object is made on demand by createLoginSdk(),
 * which login(), autoLogin() and quickLogin() call first.
 */
#include "login/ZKLogin.h"

#include <mutex>

#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "login/ZKLoginDelegate.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/JSONRequestSerializer.h"
#include "network/http/JSONResponseSerializer.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "storage/NSError.h"
#include "util/NSDictionary+VDExtension.h"
#include "XloginSdk_v2.h"

namespace {
constexpr const char* kZKLoginLogTag = "ZKLogin";

// Guards the shared wrapper and the factory. It is not recursive, so ZKLogin's constructor must
// not call sharedZKLogin() or setLoginSdkFactory().
std::mutex gSharedMutex;
// Made on first use: no static initialiser at start.
Ref<ZKLogin>& zkLoginShared() {
    static Ref<ZKLogin> shared;
    return shared;
}
ZKLogin::SdkFactory& zkLoginFactory() {
    static ZKLogin::SdkFactory factory;
    return factory;
}

// The "TGT" ticket among the signatures: the last one when there are several.
Ref<MemSig> lastTgt(const std::vector<Ref<MemSig>>& sigs) {
    Ref<MemSig> found;
    for (const auto& sig : sigs) {
        if (sig && sig->sigName == "TGT") found = sig;
    }
    return found;
}

std::string namesOf(const std::vector<Ref<MemSig>>& sigs) {
    std::string names;
    for (const auto& sig : sigs) {
        if (!sig) continue;
        if (!names.empty()) names += ",";
        names += sig->sigName;
    }
    return names;
}
}  // namespace

Ref<ZKLogin> ZKLogin::sharedZKLogin() {
    std::lock_guard lock(gSharedMutex);
    if (!zkLoginShared()) zkLoginShared() = New<ZKLogin>();
    return zkLoginShared();
}

// Takes effect when a wrapper next creates its library object; one already made is kept. An empty
// factory means the real library.
void ZKLogin::setLoginSdkFactory(SdkFactory factory) {
    std::lock_guard lock(gSharedMutex);
    zkLoginFactory() = std::move(factory);
}

void ZKLogin::resetForTesting() {
    std::lock_guard lock(gSharedMutex);
    zkLoginShared() = nullptr;
}

std::uint32_t ZKLogin::loginAppId() {
    const std::string text = DeploymentSettings::shared().string("loginAppId");
    return str::wholeNumber<std::uint32_t>(text).value_or(0);
}

std::string ZKLogin::openAppId() { return DeploymentSettings::shared().string("openAppId"); }

Weak<XloginCallbackProtocol_v2> ZKLogin::callbackSelf() {
    // Weak, because the wrapper owns the library object: a strong reference held there would keep
    // both alive.
    return Weak<XloginCallbackProtocol_v2>(selfRef<ZKLogin>());
}

bool ZKLogin::createLoginSdk() {
    if (!m_loginSdk_) {
        SdkFactory factory;
        {
            // Copied under the lock but called outside it, so a factory may itself use
            // sharedZKLogin() without deadlock. It must return an object, as the lines below call
            // it.
            std::lock_guard lock(gSharedMutex);
            factory = zkLoginFactory();
        }
        m_loginSdk_ = factory ? factory(kLibraryVersion) : New<XloginSdk_v2>(kLibraryVersion);
        m_loginSdk_->setLogLevel(kLibraryLogLevel);
        m_loginSdk_->setFaceImgType(kFaceImageType);
    }
    return true;
}

// Returns whether the exchange was started, not whether sign-in succeeded; that comes through the
// callbacks. reset() runs first, so an earlier attempt is cancelled before accountLogining_ names
// the new one.
bool ZKLogin::login(const std::string& account, const std::string& password) {
    createLoginSdk();
    reset();
    // An empty password asks for the remembered one. If the library remembers none, the empty text
    // goes on to the password call below.
    if (password.empty() && m_loginSdk_->hasPasswordSig_v2(account)) {
        const auto stored = m_loginSdk_->getMemUserSig_v2(account, loginAppId(), kSigBitmap);
        // A remembered password without a usable signature: the login data is dropped and
        // accountLogining_ stays empty, as no exchange began.
        if (stored.empty() || !stored.front()) {
            m_loginSdk_->clearUserLoginData_v2(account);
            return false;
        }
        const auto result = m_loginSdk_->getUserSigAndBasicInfoByLogin_v2(
            account, loginAppId(), kSigBitmap, stored.front()->sig, kXloginFlagStoredSig, callbackSelf());
        accountLogining_ = account;
        return result == kXloginResultOk;
    }
    const auto result = m_loginSdk_->getUserSigAndBasicInfoByLogin_v2(account, loginAppId(), kSigBitmap, password,
                                                                      kXloginFlagPassword, callbackSelf());
    // Set even when the library refuses, so the next reset() also calls cancel() for this attempt.
    accountLogining_ = account;
    return result == kXloginResultOk;
}

void ZKLogin::changePicture() {
    createLoginSdk();
    m_loginSdk_->refreshPictureData_v2(callbackSelf());
}

void ZKLogin::checkPicture(const std::string& code) {
    createLoginSdk();
    m_loginSdk_->checkPictureAndLogin_v2(code, callbackSelf());
}

void ZKLogin::cancel() {
    if (m_loginSdk_) m_loginSdk_->resetLoginProcess_v2(0);
}

// A returned account does not yet mean a finished sign-in. With a valid local signature everything
// is done on return; otherwise the name is returned while a renewal is still running, and the
// callbacks bring its end. nullopt means there is no usable stored account or the renewal did not
// start.
std::optional<std::string> ZKLogin::autoLogin() {
    createLoginSdk();
    const auto account = m_loginSdk_->lastLoginUser();
    if (!account || m_loginSdk_->isNeedLoginWithPasswd_v2(*account, loginAppId())) return std::nullopt;
    if (m_loginSdk_->checkLocalSigValid_v2(*account, loginAppId(), kSigBitmap)) {
        // Filled before the post, so observers and the delegate find the data in place. This path
        // makes no open-id request, and its notification carries no object.
        sigs_ = m_loginSdk_->getMemUserSig_v2(*account, loginAppId(), kSigBitmap);
        userInfo_ = m_loginSdk_->getBasicUserInfo_v2(*account);
        Log::debug(kZKLoginLogTag, "stored signatures: " + namesOf(sigs_));
        NSNotificationCenter::defaultCenter().post(LoginNotification);
        if (auto delegate = loginDelegate()) delegate->onLoginSuccess(userInfo_);
        return account;
    }
    const auto result = m_loginSdk_->getUserSigAndBasicInfoByLogin_v2(*account, loginAppId(), kSigBitmap,
                                                                      std::monostate{}, kXloginFlagStoredSig,
                                                                      callbackSelf());
    if (result != kXloginResultOk) return std::nullopt;
    accountLogining_ = account;
    return account;
}

bool ZKLogin::canQuickLogin() {
    createLoginSdk();
    return m_loginSdk_->canQuickLogin_v2(kCallbackScheme);
}

bool ZKLogin::quickLogin() {
    createLoginSdk();
    reset();
    // Only starts the exchange with the IM app; the answer returns as a URL through AppDelegate to
    // resolveQuickLoginResult().
    return m_loginSdk_->quickLogin_v2(loginAppId(), kQuickLoginSubAppId, kCallbackScheme);
}

void ZKLogin::notifyFailedWithoutInfo() {
    if (auto delegate = loginDelegate()) delegate->onLoginFailed(nullptr);
}

void ZKLogin::resolveQuickLoginResult(const NSURL& url) {
    // Only the IM app's reply to our own scheme may start an exchange.
    if (str::lowercase(url.scheme()) != kCallbackScheme) {
        Log::warning(kZKLoginLogTag, "ignored a URL that is not a quick-login reply");
        return;
    }
    // action starts at 0, so a call that leaves it unset fails the test for 1. Without a library
    // object the reply counts as bad data.
    std::int32_t action = 0;
    std::uint64_t uin = 0;
    const std::int32_t result =
        m_loginSdk_ ? m_loginSdk_->quickLoginResult_v2(url, action, uin) : kXloginResultBadData;
    if (result != kXloginResultOk || action != 1) {
        notifyFailedWithoutInfo();
        return;
    }
    const std::string account = std::to_string(uin);
    if (m_loginSdk_->getUserSigAndBasicInfoByExchage_v2(account, loginAppId(), kSigBitmap, callbackSelf()) !=
        kXloginResultOk) {
        notifyFailedWithoutInfo();
        return;
    }
    accountLogining_ = account;
}

void ZKLogin::reset() {
    sigs_.clear();
    userInfo_ = nullptr;
    if (accountLogining_) {
        cancel();
        accountLogining_.reset();
    }
}

void ZKLogin::logout() {
    // The signed-in account's tickets and remembered password go too, also
    // after a completed sign-in: otherwise the next launch signs in silently.
    // The account name stays, so the form can offer it again.
    std::optional<std::string> account = accountLogining_;
    // Chosen before the members are cleared. The user record wins over a pending name: with
    // accountLogining_ "1001" and dwUserUin 2002, the data of 2002 is cleared.
    if (userInfo_) account = std::to_string(userInfo_->dwUserUin);
    if (!account) account = lastAccount();
    accountLogining_.reset();
    if (m_loginSdk_ && account && !account->empty()) {
        m_loginSdk_->clearUserLoginData_v2(*account);
        m_loginSdk_->clearPasswordSig_v2(*account);
    }
    Log::debug(kZKLoginLogTag, "sign-out");
    sigs_.clear();
    userInfo_ = nullptr;
}

std::optional<std::string> ZKLogin::lastAccount() {
    createLoginSdk();
    return m_loginSdk_ ? m_loginSdk_->lastLoginUser() : std::nullopt;
}

// Writes two lowercase digits per byte, high half first: 0A F3 gives "0af3" and convertLen_ 4. The
// buffer has no terminating zero, so its length must be read from convertLen_ before the next
// conversion overwrites it. Null bytes or a negative length give nullptr.
std::unique_ptr<char[]> ZKLogin::convertByteArrayToHexArray(const std::uint8_t* bytes, std::int64_t length) {
    if (!bytes || length < 0) return nullptr;
    static constexpr char kDigits[] = "0123456789abcdef";
    auto out = std::make_unique<char[]>(static_cast<std::size_t>(length) * 2);
    for (std::int64_t i = 0; i < length; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    convertLen_ = length * 2;
    return out;
}

Ref<HTTPRequestOperationManager> ZKLogin::openIdClient() {
    if (!openIdClient_) {
        openIdClient_ = New<HTTPRequestOperationManager>();
        openIdClient_->setRequestSerializer(JSONRequestSerializer::serializer());
        auto response = JSONResponseSerializer::serializer();
        // A JSON body is accepted under these labels; the serializer refuses a content type
        // outside the set.
        response->setAcceptableContentTypes(
            std::set<std::string>{"application/json", "text/html", "text/json", "text/javascript"});
        openIdClient_->setResponseSerializer(response);
    }
    return openIdClient_;
}

std::string ZKLogin::openIdURL() {
    // The ticket must not travel in the clear where the service offers TLS:
    // the scheme is the environment's setting, https when it names none.
    std::string scheme = OVAppConstant::sharedInstance().value("gameAppsWebScheme");
    if (scheme.empty()) scheme = "https";
    return scheme + "://" + DeploymentSettings::shared().string("gameAppsWebHost") + kOpenIdPath;
}

void ZKLogin::getOpenId(const Value& loginDic) {
    const std::string url = openIdURL();
    // reset() and logout() drop userInfo_, so unless something else holds the record, a late reply
    // finds this weak reference empty and posts nothing for an account already left.
    Weak<XloginUserInfo> heldInfo = userInfo_;
    openIdOperation_ = openIdClient()->POST(
        url, loginDic,
        [heldInfo](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto reply = std::dynamic_pointer_cast<ValueObject>(object);
            auto info = heldInfo.lock();
            if (!reply || !reply->value.is_object() || !info) return;
            // The body is JSON text inside the JSON reply and needs a second parse:
            // {"body":"{\"openId\":\"abc\"}"} yields openid "abc". Text that does not parse
            // becomes a null Value and ends at the object check.
            auto body = reply->value.find("body");
            if (body == reply->value.end() || !body->is_string()) return;
            const Value parsed = JsonReader::parse(body->get_ref<const std::string&>()).value_or(Value());
            if (!parsed.is_object()) {
                Log::warning(kZKLoginLogTag, "open-id reply body is not a dictionary");
                return;
            }
            Value signIn = Value::object();
            signIn["openid"] = NSDictionary_VDExtension::stringValueForKey(parsed, "openId", "", NSDictionary_VDExtension::kStringUnchanged);
            signIn["nickname"] = info->sNickName;
            signIn["url"] = info->sFaceUrl.value_or("");
            NSNotificationCenter::defaultCenter().post(LoginNotification, New<ValueObject>(std::move(signIn)));
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
            Log::warning(kZKLoginLogTag, "open-id request failed: " + (error ? error->localizedDescription() : std::string()));
        });
}

// ---- library callbacks ----

void ZKLogin::loginSuccessSig_v2(const std::string&, const std::vector<Ref<MemSig>>& sigs,
                                 const Ref<XloginUserInfo>& baseInfo, std::int64_t) {
    sigs_ = sigs;
    userInfo_ = baseInfo;
    Log::debug(kZKLoginLogTag, "signatures: " + namesOf(sigs));
    const Ref<MemSig> tgt = lastTgt(sigs);
    accountLogining_.reset();
    if (!tgt) {
        NSNotificationCenter::defaultCenter().post(LoginFailNotification);
        return;
    }
    auto hex = convertByteArrayToHexArray(tgt->sig.data(), static_cast<std::int64_t>(tgt->sig.size()));
    Value loginDic = Value::object();
    loginDic["uin"] = std::to_string(baseInfo ? baseInfo->dwUserUin : 0u);
    loginDic["appId"] = openAppId();
    loginDic["sig"] = std::string(hex.get(), static_cast<std::size_t>(convertLen_));
    getOpenId(loginDic);
    // Holds the account text despite its name; it is no count.
    if (m_loginSdk_) lastLoginedUserCount_ = m_loginSdk_->lastLoginUser();
    // Called without waiting for the open-id reply that posts LoginNotification.
    if (auto delegate = loginDelegate()) delegate->onLoginSuccess(baseInfo);
}

void ZKLogin::loginFailed_v2(const std::string&, std::int32_t, const Ref<XloginErrInfo>& errInfo, std::int64_t) {
    Weak<ZKLogin> weak = selfRef<ZKLogin>();
    // The failure is handled on the main queue; the weak reference lets the wrapper go away before
    // the block runs.
    DispatchQueue::main()->async([weak, errInfo] {
        auto self = weak.lock();
        if (!self) return;
        Value failure = Value::object();
        // No info gives the fixed text, info with a message gives that message, and info without
        // one leaves errorMsg out.
        if (!errInfo) {
            failure["errorMsg"] = "登录失败";
        } else if (errInfo->sErrorMsg) {
            failure["errorMsg"] = *errInfo->sErrorMsg;
        }
        NSNotificationCenter::defaultCenter().post(LoginFailNotification, New<ValueObject>(std::move(failure)));
        // Cleared before the delegate is told, so a retry begun in onLoginFailed() keeps its own
        // mark.
        self->accountLogining_.reset();
        if (auto delegate = self->loginDelegate()) delegate->onLoginFailed(errInfo);
    });
}

void ZKLogin::showPicture_v2(const std::string&, const Bytes& picData, const std::string& wording, std::int64_t) {
    if (auto delegate = loginDelegate()) delegate->showPicture(picData, wording);
}

// Logged only, like the failure below: the outcome of a quick login is taken from the reply URL in
// resolveQuickLoginResult().
void ZKLogin::quickLoginEnd_v2(const std::string&, const std::string&, std::int64_t) {
    Log::debug(kZKLoginLogTag, "quick login ended");
}

void ZKLogin::quickLoginFailed_v2(const std::string&, std::int32_t result, const Ref<XloginErrInfo>&, std::int64_t) {
    Log::debug(kZKLoginLogTag, "quick login failed: " + std::to_string(result));
}
