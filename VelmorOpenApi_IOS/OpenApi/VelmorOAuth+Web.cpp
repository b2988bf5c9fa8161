// The web road of the sign-in: the platform's authorize page in the
// library's own window, the network watch while it is up, and the outcome
// relayed to the delegate waiting under the attempt's serial.
#include "OpenApi/VelmorOAuth.h"

#include "Common/KWUiKit/KWWebKit/KWWebViewLoadJs.h"
#include "Common/Tools/KwApiTool.h"
#include "KVAvoviViewKit.h"
#include "VelmorApiInterface.h"
#include "VelmorApiInterfaceDelegate.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "foundation/Crypto.h"
#include "foundation/NSURL.h"
#include "network/Reachability.h"
#include "network/http/NSURLError.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIAlertViewDelegate.h"

namespace {

constexpr const char* kVelmorWebLogTag = "VelmorOpenApi";
constexpr double kVelmorWebNetworkCheckSeconds = 1.0;

void velmorWebAlert(const std::string& title, const std::string& message) {
    auto alert = New<UIAlertView>(title, message, Weak<UIAlertViewDelegate>(), "我知道啦", std::vector<std::string>{});
    alert->show();
}

// A positive decimal number of 62 random bits.
std::string velmorWebUnguessableSerial() {
    // The eight bytes are shifted in one after the other, so 01 02 at the end adds 258. Dropping
    // the top two bits keeps the number below 2^62, which fits a signed 64-bit integer, and zero
    // is turned into 1 to keep it positive.
    const Bytes random = Crypto::randomBytes(8);
    std::uint64_t value = 0;
    for (const auto byte : random) value = (value << 8) | byte;
    value &= (std::uint64_t{1} << 62) - 1;
    return std::to_string(value == 0 ? 1 : value);
}

}  // namespace

std::string VelmorOAuth::redirectURI() const {
    return redirectURI_.empty() ? DeploymentSettings::shared().string("imWebSiteHost") : redirectURI_;
}

std::string VelmorOAuth::getOwnBaseUrl() const { return "velmor" + appId_ + "://" + redirectURI(); }

void VelmorOAuth::setEncryToken(std::optional<std::string> token) {
    encryToken_ = std::move(token);
    // An absent or empty token still replaces the stored one but loads no script. The open id is
    // read as it stands now, so it has to be set beforehand.
    if (encryToken_ && !encryToken_->empty()) KWWebViewLoadJs::getInstance()->loadJS(appId_, openId_, encryToken_);
}

bool VelmorOAuth::authorizeWithVelmorAppAuthInSafari(bool inSafari, const std::vector<std::string>& permissions,
                                                     Weak<VelmorLoginDelegate> delegate) {
    return authorizeWithVelmorAppAuthInSafari(inSafari, permissions, Value(), std::move(delegate));
}

// Checks the setup and the network before it touches the login view, and returns true only if the
// page opened.
bool VelmorOAuth::authorizeWithVelmorAppAuthInSafari(bool, const std::vector<std::string>& permissions,
                                                     const Value& extraParams, Weak<VelmorLoginDelegate> delegate) {
    const std::string scheme = "velmor" + appId_;
    // The page's answer returns through the app's own URL scheme, so without that entry in
    // Info.plist it could not come back. This case shows an alert and makes no call to the
    // delegate.
    if (appId_.empty() || !KwApiTool::isRegistSchemeInfoPlistFile(scheme)) {
        velmorWebAlert("配置错误", "应用工程配置错误，scheme(" + scheme + ")没有配置，请检查appid并参考SDK使用文档");
        return false;
    }
    if (!startNetworkWatch()) {
        if (auto waiting = delegate.lock()) waiting->velmorDidNotNetWork();
        return false;
    }
    // The view is reused between attempts. Its data is cleared first, so that nothing from the
    // last sign-in is left when the new values go in.
    if (loginViewKit_) {
        loginViewKit_->clearData();
        loginViewKit_->setAuthorData(appId_, redirectURI(), permissions);
    } else {
        loginViewKit_ = New<KVAvoviViewKit>(appId_, redirectURI(), permissions,
                                            Weak<KVAvoviViewDelegate>(weakSelf<VelmorOAuth>()));
    }
    // The attempt's name travels through the page and back: it must not be guessable.
    const std::string serial = velmorWebUnguessableSerial();
    loginViewKit_->setSerial(serial);
    loginViewKit_->setNevavoviDelegate(delegate);
    loginViewKit_->setExtraParams(extraParams);
    loginViewKit_->setAuthMode(authMode_);
    const bool opened = loginViewKit_->openWithExtraParams(extraParams);
    // Filed only once the page is open, so a failed opening leaves no entry behind. The table
    // holds delegates weakly: a waiting object must be kept alive by its owner, as incrAuthLogic_
    // does for a renewal.
    if (opened && !delegate.expired()) loginDict_[serial] = std::move(delegate);
    // The watch was started before the page; with no page up, it has nothing left to watch for.
    if (!opened) stopNetworkWatch();
    return opened;
}

bool VelmorOAuth::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    if (loginViewKit_ && loginViewKit_->handleOpenURL(url, sourceApplication)) return false;
    auto delegate = sessionDelegate_.lock();
    // The cast gives null when there is no delegate or it does not implement this interface; the
    // URL is passed on all the same.
    return VelmorApiInterface::handleOpenURL(url, dynamic_cast<VelmorApiInterfaceDelegate*>(delegate.get()),
                                             sourceApplication);
}

bool VelmorOAuth::oldCanhandleOpenURL(const NSURL& url) const {
    return loginViewKit_ && loginViewKit_->canHandleOpenURL(url);
}

// --- the page's outcome ---

void VelmorOAuth::loginViewKitDidSucceedLogin(KVAvoviViewKit& view, const std::string& serial) {
    stopNetworkWatch();
    auto entry = loginDict_.find(serial);
    // An outcome counts only with a serial still in the table and from the current view. Once the
    // entry is erased, a repeat of the same serial is ignored.
    if (serial.empty() || entry == loginDict_.end() || &view != loginViewKit_.get()) return;
    // The delegate's callback may release the last outside reference to the session, so one is
    // held until the method ends.
    const Ref<VelmorOAuth> keep = selfRef<VelmorOAuth>();
    setAccessToken(view.accessToken());
    setExpirationDate(view.expirationDate());
    passData_ = view.passData();
    const auto& openId = view.openId();
    if (openId && !openId->empty()) {
        // The open id first, so the token for the platform's pages has both.
        setOpenId(openId);
        setEncryToken(view.encryToken());
        // Lock, erase, then call: the callback may start a new sign-in that changes the table, and
        // the iterator must not be used after that.
        const auto waiting = entry->second.lock();
        loginDict_.erase(entry);
        if (waiting) waiting->velmorDidLogin();
        return;
    }
    // The entry stays in the table when getOpenId returns true, so the delegate goes on waiting
    // under the same serial.
    setEncryToken(view.encryToken());
    // A token without an open id signs nobody in: look it up.
    if (getOpenId(serial)) return;
    // Reached when the lookup did not start: the attempt ends here as a failure, not as a
    // cancellation.
    const auto waiting = entry->second.lock();
    loginDict_.erase(entry);
    if (waiting) waiting->velmorDidNotLogin(false);
}

// A null error means the user cancelled. A missing connection has its own callback and an alert,
// and any other error is a plain failure.
void VelmorOAuth::loginViewKitDidFailuredWithError(KVAvoviViewKit& view, const Ref<NSError>& error,
                                                   const std::string& serial) {
    stopNetworkWatch();
    auto entry = loginDict_.find(serial);
    if (serial.empty() || entry == loginDict_.end()) return;
    const auto waiting = entry->second.lock();
    loginDict_.erase(entry);
    // Tested after the erase, so an outcome from a replaced view still clears its entry but is
    // told to nobody.
    if (&view != loginViewKit_.get() || !waiting) return;
    if (!error) {
        Log::info(kVelmorWebLogTag, "web login cancelled");
        waiting->velmorDidNotLogin(true);
    } else if (error->code() == NSURLErrorNotConnectedToInternet) {
        Log::info(kVelmorWebLogTag, "web login without network");
        waiting->velmorDidNotNetWork();
        showNetworkAlert();
    } else {
        Log::info(kVelmorWebLogTag, "web login failed: " + error->domain() + " " + std::to_string(error->code()));
        waiting->velmorDidNotLogin(false);
    }
}

std::optional<bool> VelmorOAuth::loginViewKitShouldAutorotateToInterfaceOrientation(KVAvoviViewKit&,
                                                                                    UIInterfaceOrientation orientation) {
    auto delegate = sessionDelegate_.lock();
    // Without a live delegate there is no answer; the two methods below follow the same rule.
    return delegate ? delegate->velmorWebViewShouldAutorotateToInterfaceOrientation(orientation) : std::nullopt;
}

std::optional<UIInterfaceOrientationMask> VelmorOAuth::supportedInterfaceOrientationsWithLoginWebkit(KVAvoviViewKit&) {
    auto delegate = sessionDelegate_.lock();
    return delegate ? delegate->velmorWebViewSupportedInterfaceOrientationsWithWebkit() : std::nullopt;
}

std::optional<bool> VelmorOAuth::shouldAutorotateWithLoginWebkit(KVAvoviViewKit&) {
    auto delegate = sessionDelegate_.lock();
    return delegate ? delegate->velmorWebViewShouldAutorotateWithWebkit() : std::nullopt;
}

// --- the network watch ---

bool VelmorOAuth::startNetworkWatch() {
    // Ends the previous attempt's watch first; otherwise a second timer would run beside the new
    // one.
    stopNetworkWatch();
    auto reachability = Reachability::shared();
    // Tested before anything is set up, so a refusal leaves no timer or observer to remove.
    if (reachability->currentReachabilityStatus() == NetworkStatus::NotReachable) return false;
    const Weak<VelmorOAuth> weak = weakSelf<VelmorOAuth>();
    // The timer and the change notification both lead to onNetworkCheck. Each holds the session
    // weakly, so the watch does not keep it alive.
    timer_ = NSTimer::scheduledTimer(kVelmorWebNetworkCheckSeconds, true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->onNetworkCheck();
    });
    NSNotificationCenter::defaultCenter().addObserver(this, kReachabilityChangedNotification, reachability.get(),
                                                      [weak](const NSNotification&) {
                                                          if (auto self = weak.lock()) self->onNetworkCheck();
                                                      });
    return true;
}

void VelmorOAuth::stopNetworkWatch() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    // Removes only the reachability observer; the one startAppSwitch added for the app becoming
    // active stays. Calling this with no watch running is fine, since the timer is tested first.
    NSNotificationCenter::defaultCenter().removeObserver(this, kReachabilityChangedNotification);
}

void VelmorOAuth::onNetworkCheck() {
    if (Reachability::shared()->currentReachabilityStatus() != NetworkStatus::NotReachable) return;
    // Stopped before the alert, so one loss of the network shows one alert and not another every
    // second. The waiting delegate is not told here; it hears from the page's own outcome.
    stopNetworkWatch();
    showNetworkAlert();
}

void VelmorOAuth::showNetworkAlert() { velmorWebAlert("网络错误", "网络连接不可用。"); }

void VelmorOAuth::tearDownWebSignIn() {
    stopNetworkWatch();
    // The view may outlive this call, so its delegate is cleared to keep a late outcome from
    // reaching the session.
    if (loginViewKit_) loginViewKit_->setLoginDelegate({});
    KWWebViewLoadJs::clear();
}
