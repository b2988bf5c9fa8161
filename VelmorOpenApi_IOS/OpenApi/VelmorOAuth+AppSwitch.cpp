// The session's sign-in roads: the app switch to the IM app through the
// registry, the web page otherwise, and the reply URLs that come back.
#include <cassert>

#include "Common/Tools/KWDelayedBlock.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Util/ConfigManager.h"
#include "Common/Util/KWDataReport.h"
#include "OpenApi/OpenApi.h"
#include "OpenApi/VelmorOAuth.h"
#include "VelmorApiInterface.h"
#include "VelmorApiInterfaceDelegate.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "uikit/UIApplication.h"

namespace {
constexpr const char* kVelmorAppSwitchTag = "VelmorOpenApi";
}  // namespace

// Applies the current delegate again, which registers the session when that delegate is alive, and
// resets the sign-in state to idle. A repeated call does both again but adds no second observer.
void VelmorOAuth::startAppSwitch() {
    setSessionDelegate(sessionDelegate_);
    OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeIdle);
    if (observingActive_) return;
    observingActive_ = true;
    // Coming back without an answer ends the wait for the IM app, and what
    // was put off on this session is no longer wanted.
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    NSNotificationCenter::defaultCenter().addObserver(this, UIApplicationDidBecomeActiveNotification,
                                                      [weak](const auto&) {
                                                          // Only the wait for the app is cleared; a web
                                                          // sign-in under way keeps its state when the app
                                                          // becomes active. The state lives in OpenApi, so it
                                                          // is reset even if this session has gone.
                                                          if (OpenApi::velmorAuhorizeState() ==
                                                              OpenApi::kAuthorizeWaitingForApp) {
                                                              OpenApi::setVelmorAuthorizeState(
                                                                  OpenApi::kAuthorizeIdle);
                                                          }
                                                          if (auto self = weak.lock()) {
                                                              KWDelayedBlock::cancelPreviousPerformRequests(*self);
                                                          }
                                                      });
}

void VelmorOAuth::stopAppSwitch() {
    if (appId_.empty()) return;
    OpenApi::unRegisterApp(appId_, sessionDelegate_.lock().get(), this);
    if (observingActive_) NSNotificationCenter::defaultCenter().removeObserver(this);
    observingActive_ = false;
}

// A live delegate is stored and registered together with the session. An expired or empty one
// instead withdraws the stored delegate and clears it.
void VelmorOAuth::setSessionDelegate(Weak<VelmorSessionDelegate> delegate) {
    if (appId_.empty()) return;  // an inert session takes no part
    if (auto current = delegate.lock()) {
        sessionDelegate_ = std::move(delegate);
        OpenApi::registerApp(appId_, sessionDelegate_, weakSelf<VelmorOAuth>());
        return;
    }
    // Comes before the reset, because the registry is given the old delegate's pointer.
    OpenApi::unRegisterAppSessionDelegate(sessionDelegate_.lock().get());
    sessionDelegate_.reset();
}

std::int32_t VelmorOAuth::authorizeState() { return OpenApi::velmorAuhorizeState(); }

bool VelmorOAuth::authorize(const std::vector<std::string>& permissions, bool inSafari) {
    assert(RunLoop::main().isMainThread() && "VelmorOpenApi must be called at main thread");
    return authorize(permissions, std::nullopt, inSafari);
}

// Records the list and the local app id for the session and drops the nick, so the avatar screen
// asks for the profile again. The session itself acts as the login delegate.
bool VelmorOAuth::authorize(const std::vector<std::string>& permissions, const std::optional<std::string>& localAppId,
                            bool) {
    assert(RunLoop::main().isMainThread() && "VelmorOpenApi must be called at main thread");
    localAppId_ = localAppId;
    permissions_ = permissions;
    userNick_.reset();
    return authorizeWithPermissions(permissions_, Value(), weakSelf<VelmorOAuth>(), false);
}

// Tries the app switch first and falls back to the web page. The return value is true on every
// path, so it does not tell whether a sign-in opened.
bool VelmorOAuth::authorizeWithPermissions(const std::vector<std::string>& permissions, const Value& extraParams,
                                           const Weak<VelmorLoginDelegate>& delegate, bool inSafari) {
    std::vector<std::string> list = permissions;
    // An expired delegate, or one that returns no list, leaves the permissions as they were passed
    // in.
    if (auto login = delegate.lock()) {
        if (auto replaced = login->getAuthorizedPermissions(permissions, extraParams)) list = *replaced;
    }
    // Added after the delegate's replacement, so a replaced list carries it as well.
    if (authMode_ == 1) list.push_back("server_side");
    // The IM app answers into the registered session: an inert or replaced
    // one must not sign the other in.
    const bool switchable = !ConfigManager::GetInstance().commonUseWebLogin() && !appId_.empty() &&
                            OpenApi::sessionObject().get() == this;
    // Waiting before the switch: the answer may come back inside it.
    const std::int32_t stateBefore = OpenApi::velmorAuhorizeState();
    if (switchable) OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeWaitingForApp);
    if (switchable && OpenApi::authorizeWithPermission(list, delegate, 1)) {
        KWDataReport::reportData(0, "10786", appId_);
        KWDataReport::cgiLoginReport(0, 0);
    } else {
        // The switch did not happen, so the state held before it is put back. It is not simply set
        // to idle, because an earlier web sign-in may still be under way.
        if (switchable) OpenApi::setVelmorAuthorizeState(stateBefore);
        Log::info(kVelmorAppSwitchTag, "the web page signs in");
        if (auto login = delegate.lock()) login->setReportAction(std::nullopt);
        if (authorizeWithVelmorAppAuthInSafari(inSafari, list, extraParams, delegate)) {
            KWDataReport::cgiLoginReport(0, 1);
            // Only a page that opened moves the state on; after a failed opening it stays as it
            // was before this attempt.
            OpenApi::setVelmorAuthorizeState(OpenApi::kAuthorizeWebUnderWay);
        }
    }
    KWDataReport::reportCheck(KWDataReport::kCheckCommandLogin, 0, 0);
    return true;
}

bool VelmorOAuth::HandleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    return OpenApi::handleOpenURL(url, sourceApplication);
}

bool VelmorOAuth::CanHandleOpenURL(const NSURL& url) {
    // One claim is enough: VelmorApiInterface is asked only when the registry declines the URL.
    return OpenApi::canHandleOpenURL(url) || VelmorApiInterface::canOpenURL(url, nullptr);
}


int VelmorOAuth::iphoneZKVersion() { return OpenApi::zkVersion(); }
bool VelmorOAuth::iphoneZKInstalled() { return OpenApi::zkVersion() != 0; }
// The version needed depends on the system: 2 is enough below system 7, while 3 is needed from 7
// on. A version of 0, read above as not installed, fails both tests.
bool VelmorOAuth::iphoneZKSupportSSOLogin() {
    return KwApiTool::systemVersion() < 7 ? OpenApi::zkVersion() > 1 : OpenApi::zkVersion() > 2;
}
bool VelmorOAuth::iphoneLumioInstalled() { return OpenApi::lumioVersion() != 0; }
// Same rule with other limits: at least 3 below system 7 and at least 5 from 7 on, so version 4
// passes on system 6 but not on system 7.
bool VelmorOAuth::iphoneLumioSupportSSOLogin() {
    return KwApiTool::systemVersion() < 7 ? OpenApi::lumioVersion() > 2 : OpenApi::lumioVersion() > 4;
}

