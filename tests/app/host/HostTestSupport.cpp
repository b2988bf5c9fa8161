/*
 * Puts the application's shared objects back to a clean state between tests and stands in for the
 * login library. A fixture writes the settings and installs a factory; when the login wrapper
 * builds its library, the factory stores the new recorder in a handle the test already holds. From
 * then on the recorder's overrides append the operation and its arguments as texts to one call
 * list, and those with a result return scripted values. No override starts real work or calls a
 * delegate back, so tests play the library's replies themselves.
 */
#include "HostTestSupport.h"

#include "support/servers/HttpTestServer.h"

#include "device/toast/ToastCenter.h"
#include "foundation/NSURL.h"
#include "login/ZKLogin.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBar.h"

namespace hosttest {

namespace {
// The lambda runs during static initialization, so the hook is registered before any test body
// runs and no fixture has to ask for it.
const bool registered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        UITabBar::resetAppearanceForTesting();
        Reachability::shared()->resetForTesting();
        // Reloading drops what useHostSettings wrote, so the ids and the probe host have to be set
        // again for each test.
        DeploymentSettings::shared().reload();
        OVAppConstant::sharedInstance().reset();
        OVSession::sharedInstance()->resetForTesting();
        // Clearing the factory also lets go of the handle its lambda captured, so a later test
        // cannot fill an earlier test's handle.
        ZKLogin::setLoginSdkFactory(nullptr);
        ZKLogin::resetForTesting();
        ToastCenter::resetForTesting();
    });
    return true;
}();

// The prefix keeps the kind of password visible in the recorded text: the string "pw" becomes
// "text:pw", while the same characters held as Bytes become "bytes:pw". A password holding neither
// gives "none".
std::string passwordText(const XloginPassword& password) {
    if (auto* text = std::get_if<std::string>(&password)) return "text:" + *text;
    if (auto* bytes = std::get_if<Bytes>(&password)) return "bytes:" + toString(*bytes);
    return "none";
}
}  // namespace

// Returns copies in call order, so later calls don't change a result already taken. The name must
// be the recorded one, such as "login" or "exchange", not the method's; an unknown name simply
// gives an empty list.
std::vector<SdkCall> RecordingLoginSdk::callsNamed(const std::string& name) const {
    std::vector<SdkCall> found;
    for (const auto& call : calls) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

// Mentioning the registration flag counts as a use, which keeps compilers from warning about an
// unused constant.
void RecordingLoginSdk::record(std::string name, std::vector<std::string> args) {
    (void)registered;
    calls.push_back({std::move(name), std::move(args)});
}

// This and setFaceImgType also pass the value on to the base class; the other overrides stop at
// recording and answering.
void RecordingLoginSdk::setLogLevel(std::int32_t level) {
    record("setLogLevel", {std::to_string(level)});
    XloginSdk_v2::setLogLevel(level);
}

void RecordingLoginSdk::setFaceImgType(std::uint16_t type) {
    record("setFaceImgType", {std::to_string(type)});
    XloginSdk_v2::setFaceImgType(type);
}

std::optional<std::string> RecordingLoginSdk::lastLoginUser() {
    record("lastLoginUser");
    return lastUser;
}

bool RecordingLoginSdk::hasPasswordSig_v2(const std::string& account) {
    record("hasPasswordSig", {account});
    return passwordSig;
}

void RecordingLoginSdk::clearPasswordSig_v2(const std::string& account) { record("clearPasswordSig", {account}); }

bool RecordingLoginSdk::clearUserLoginData_v2(const std::string& account) {
    record("clearUserLoginData", {account});
    return true;
}

std::vector<Ref<MemSig>> RecordingLoginSdk::getMemUserSig_v2(const std::string& account, std::uint32_t appid,
                                                             std::uint32_t sigBitmap) {
    record("getMemUserSig", {account, std::to_string(appid), std::to_string(sigBitmap)});
    return storedSigs;
}

bool RecordingLoginSdk::isNeedLoginWithPasswd_v2(const std::string& account, std::uint32_t appid) {
    record("isNeedLoginWithPasswd", {account, std::to_string(appid)});
    return needPassword;
}

bool RecordingLoginSdk::checkLocalSigValid_v2(const std::string& account, std::uint32_t appid,
                                              std::uint32_t sigType) {
    record("checkLocalSigValid", {account, std::to_string(appid), std::to_string(sigType)});
    return sigValid;
}

Ref<XloginUserInfo> RecordingLoginSdk::getBasicUserInfo_v2(const std::string& account) {
    record("getBasicUserInfo", {account});
    return basicInfo;
}

// Returns the scripted result at once and leaves the delegate uncalled.
std::int32_t RecordingLoginSdk::getUserSigAndBasicInfoByLogin_v2(const std::string& account, std::uint32_t appid,
                                                                 std::uint32_t sigBitmap,
                                                                 const XloginPassword& password,
                                                                 std::int32_t loginFlag,
                                                                 Weak<XloginCallbackProtocol_v2> delegate) {
    // Tests read these by position: 0 account, 1 app id, 2 signature bitmap, 3 password with its
    // prefix, 4 login flag, 5 whether the delegate was still alive at the call.
    record("login", {account, std::to_string(appid), std::to_string(sigBitmap), passwordText(password),
                     std::to_string(loginFlag), delegate.expired() ? "no delegate" : "delegate"});
    // Keeps the original variant next to its text form, so a test can compare the raw value.
    lastPassword = password;
    return loginResult;
}

std::int32_t RecordingLoginSdk::getUserSigAndBasicInfoByExchage_v2(const std::string& account, std::uint32_t appid,
                                                                   std::uint32_t sigBitmap,
                                                                   Weak<XloginCallbackProtocol_v2> delegate) {
    record("exchange", {account, std::to_string(appid), std::to_string(sigBitmap),
                        delegate.expired() ? "no delegate" : "delegate"});
    return exchangeResult;
}

void RecordingLoginSdk::refreshPictureData_v2(Weak<XloginCallbackProtocol_v2>) { record("refreshPicture"); }

void RecordingLoginSdk::checkPictureAndLogin_v2(const std::string& code, Weak<XloginCallbackProtocol_v2>) {
    record("checkPicture", {code});
}

bool RecordingLoginSdk::resetLoginProcess_v2(std::int64_t tag) {
    record("resetLoginProcess", {std::to_string(tag)});
    return true;
}

bool RecordingLoginSdk::canQuickLogin_v2(const std::string& scheme) {
    record("canQuickLogin", {scheme});
    return quickLoginPossible;
}

bool RecordingLoginSdk::quickLogin_v2(std::uint32_t appid, std::uint32_t subAppid, const std::string& scheme) {
    record("quickLogin", {std::to_string(appid), std::to_string(subAppid), scheme});
    return true;
}

// Both out values are written whatever quickResult says, so a scripted failure still delivers an
// action and a uin.
std::int32_t RecordingLoginSdk::quickLoginResult_v2(const NSURL& url, std::int32_t& outAction,
                                                    std::uint64_t& outUin) {
    record("quickLoginResult", {url.absoluteString()});
    outAction = quickAction;
    outUin = quickUin;
    return quickResult;
}

void useHostSettings() {
    auto& settings = DeploymentSettings::shared();
    settings.setString(-1, "loginAppId", std::to_string(kLoginAppId));
    settings.setString(-1, "openAppId", kOpenAppId);
    // The host the sign-in's network test probes: a loopback server for the whole run.
    static testsupport::HttpTestServer probeHost;
    // The server is a function-local static: the first call starts it and later calls reuse its
    // port, but the setting is written every time because a reload removes it.
    settings.setString(-1, "reachabilityProbeHost", "127.0.0.1:" + std::to_string(probeHost.port()));
}

// The handle has two levels because the caller needs it before a library exists. The inner Ref
// stays empty until the factory runs and must not be dereferenced earlier; if the wrapper builds
// another library, the handle moves to the new one.
std::shared_ptr<Ref<RecordingLoginSdk>> useRecordingSdk() {
    auto handle = std::make_shared<Ref<RecordingLoginSdk>>();
    ZKLogin::setLoginSdkFactory([handle](const std::string&) {
        *handle = New<RecordingLoginSdk>();
        return *handle;
    });
    return handle;
}

// The record is tied to kLoginAppId, the same id useHostSettings stores.
Ref<MemSig> sig(const std::string& name, Bytes bytes) { return New<MemSig>(name, kLoginAppId, std::move(bytes)); }

}  // namespace hosttest
