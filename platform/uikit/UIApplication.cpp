/*
 * Keeps the application's state and passes events between the run loop, the delegate and the
 * notification center. Life-cycle changes go through moveTo, which also works with no delegate
 * set. Work that must not run inside the caller, such as opened URLs, settings answers and timed
 * local notifications, is posted to the main run loop with a weak reference, so a replaced
 * application object is not kept alive by it. Windows are held weakly too, and the key window is
 * worked out from a history instead of being stored.
 */
#include "uikit/UIApplication.h"

#include <algorithm>
#include <cctype>

#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "storage/NSBundle.h"
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIWindow.h"

namespace {
// Never destroyed: tearing the window tree down during static destruction
// would run screens' clean-up against singletons that are already gone.
Ref<UIApplication>& applicationSlot() {
    static auto* application = new Ref<UIApplication>(New<UIApplication>());
    return *application;
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The lists hold windows weakly, so entries outlive their windows; pruning on each insertion keeps
// the lists from growing with dead ones.
template <class T>
void dropExpired(std::vector<Weak<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Weak<T>& w) { return w.expired(); }), list.end());
}
}  // namespace

Ref<UIApplication> UIApplication::sharedApplication() { return applicationSlot(); }

void UIApplication::resetForTesting() { applicationSlot() = New<UIApplication>(); }

Ref<UIResponder> UIApplication::nextResponder() const { return std::dynamic_pointer_cast<UIResponder>(delegate_); }

// ---- life cycle ----

void UIApplication::moveTo(UIApplicationState state, void (UIApplicationDelegate::*call)(UIApplication&),
                           const char* notification) {
    // The state changes first, so a delegate or observer that asks for applicationState() already
    // sees the new one. Without a delegate the notification is still posted.
    state_ = state;
    auto self = selfRef<UIApplication>();
    if (delegate_) ((*delegate_).*call)(*this);
    NSNotificationCenter::defaultCenter().post(notification, self);
}

// The delegate handles the launch while the state is Inactive; Active comes only after the launch
// notification. Options that are not an object reach the delegate unchanged, but observers get an
// empty object. With no delegate the answer is true.
bool UIApplication::launch(Ref<UIApplicationDelegate> delegate, const Value& launchOptions) {
    auto self = selfRef<UIApplication>();
    delegate_ = std::move(delegate);
    state_ = UIApplicationState::Inactive;
    bool answer = delegate_ ? delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions) : true;
    NSNotificationCenter::defaultCenter().post(UIApplicationDidFinishLaunchingNotification, self,
                                               launchOptions.is_object() ? launchOptions : Value::object());
    moveTo(UIApplicationState::Active, &UIApplicationDelegate::applicationDidBecomeActive,
           UIApplicationDidBecomeActiveNotification);
    return answer;
}

// Passes through Inactive so that resign-active is reported before the background step. The guard
// makes a second call do nothing, which openURL relies on when the app has already left the
// foreground.
void UIApplication::simulateEnterBackground() {
    if (state_ != UIApplicationState::Active) return;
    moveTo(UIApplicationState::Inactive, &UIApplicationDelegate::applicationWillResignActive,
           UIApplicationWillResignActiveNotification);
    moveTo(UIApplicationState::Background, &UIApplicationDelegate::applicationDidEnterBackground,
           UIApplicationDidEnterBackgroundNotification);
}

void UIApplication::simulateEnterForeground() {
    if (state_ != UIApplicationState::Background) return;
    moveTo(UIApplicationState::Inactive, &UIApplicationDelegate::applicationWillEnterForeground,
           UIApplicationWillEnterForegroundNotification);
    moveTo(UIApplicationState::Active, &UIApplicationDelegate::applicationDidBecomeActive,
           UIApplicationDidBecomeActiveNotification);
}

// Unlike the other moves this has no guard: it goes straight to Background from whatever state
// holds, without a resign-active call.
void UIApplication::simulateTerminate() {
    moveTo(UIApplicationState::Background, &UIApplicationDelegate::applicationWillTerminate,
           UIApplicationWillTerminateNotification);
}

// ---- windows ----

std::vector<Ref<UIWindow>> UIApplication::windows() const {
    std::vector<Ref<UIWindow>> live;
    for (const auto& w : windows_) {
        if (auto window = w.lock()) live.push_back(window);
    }
    // The sort must be stable to keep creation order within a level: windows A, B, C with levels
    // 0, 1, 0 come out as A, C, B.
    std::stable_sort(live.begin(), live.end(),
                     [](const Ref<UIWindow>& a, const Ref<UIWindow>& b) { return a->windowLevel() < b->windowLevel(); });
    return live;
}

// Walks from the newest entry back and skips windows that have died, so the key passes to the
// previous holder without any bookkeeping when a window is destroyed.
Ref<UIWindow> UIApplication::keyWindow() const {
    for (auto it = keyHistory_.rbegin(); it != keyHistory_.rend(); ++it) {
        if (auto window = it->lock()) return window;
    }
    return nullptr;
}

void UIApplication::windowCreated(const Ref<UIWindow>& window) {
    dropExpired(windows_);
    windows_.push_back(window);
}

// Removes the window's older entry before appending it, so each live window appears once. Making
// A, B, then A key leaves B, A; hiding A then gives the key to B.
void UIApplication::windowBecameKey(const Ref<UIWindow>& window) {
    dropExpired(keyHistory_);
    keyHistory_.erase(std::remove_if(keyHistory_.begin(), keyHistory_.end(),
                                     [&](const Weak<UIWindow>& w) { return w.lock() == window; }),
                      keyHistory_.end());
    keyHistory_.push_back(window);
}

// The argument is not used: every hidden window is dropped, so the caller's window must already
// report isHidden() when this runs.
void UIApplication::windowHidden(const Ref<UIWindow>&) {
    // Only visible windows stay candidates for the key; the most recent one
    // becomes key again.
    keyHistory_.erase(std::remove_if(keyHistory_.begin(), keyHistory_.end(),
                                     [](const Weak<UIWindow>& w) {
                                         auto window = w.lock();
                                         return !window || window->isHidden();
                                     }),
                      keyHistory_.end());
}

// ---- URLs ----

bool UIApplication::openURL(const NSURL& url) {
    // Recorded before any decision, so openedURLs() also lists URLs that nothing could open.
    openedURLs_.push_back(url);
    const std::string scheme = lowercase(url.scheme());
    Weak<UIApplication> weakSelf = selfRef<UIApplication>();
    const std::string ownBundle = NSBundle::mainBundle()->bundleIdentifier();
    if (!scheme.empty()) {
        // The app's own schemes are tried before the router, so a scheme declared by both comes
        // back to this app and causes no switch. Delivery waits for a later turn, so the delegate
        // is not re-entered from inside openURL; true therefore means accepted, not handled.
        for (const auto& own : declaredURLSchemes()) {
            if (lowercase(own) != scheme) continue;
            RunLoop::main().post([weakSelf, url, ownBundle] {
                if (auto self = weakSelf.lock()) self->deliverOpenURL(url, ownBundle);
            });
            return true;
        }
    }
    // The app is moved to the background before the other app's delivery is queued, so the
    // delegate has finished its background calls by the time that app sees the URL.
    if (router_ && router_->handlesURL(url)) {
        simulateEnterBackground();
        std::weak_ptr<UIApplicationURLRouter> weakRouter = router_;
        RunLoop::main().post([weakRouter, url, ownBundle] {
            if (auto router = weakRouter.lock()) router->deliverURLToOtherApp(url, ownBundle);
        });
        return true;
    }
    // With own and routed URLs dealt with above, what remains are installed schemes such as
    // "https": the answer is true, but no switch takes place.
    return canOpenURL(url);
}

bool UIApplication::canOpenURL(const NSURL& url) const {
    const std::string scheme = lowercase(url.scheme());
    if (scheme.empty()) return false;
    if (installedSchemes_.count(scheme) > 0 || (router_ && router_->handlesURL(url))) return true;
    const auto own = declaredURLSchemes();
    return std::any_of(own.begin(), own.end(), [&](const std::string& name) { return lowercase(name) == scheme; });
}

// Reads the bundle on each call and skips malformed entries one at a time, so one bad URL type
// does not hide the schemes of the others. Names keep their declared case; callers lower them to
// compare.
std::vector<std::string> UIApplication::declaredURLSchemes() {
    std::vector<std::string> schemes;
    const Value types = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleURLTypes");
    if (!types.is_array()) return schemes;
    for (const auto& type : types) {
        if (!type.is_object()) continue;
        auto list = type.find("CFBundleURLSchemes");
        if (list == type.end() || !list->is_array()) continue;
        for (const auto& scheme : *list) {
            if (scheme.is_string()) schemes.push_back(scheme.get<std::string>());
        }
    }
    return schemes;
}

// Stored in lower case because canOpenURL looks up the lowered scheme: "MyApp" is kept as "myapp"
// and matches "MYAPP:".
void UIApplication::registerInstalledScheme(const std::string& scheme) { installedSchemes_.insert(lowercase(scheme)); }

void UIApplication::unregisterInstalledScheme(const std::string& scheme) { installedSchemes_.erase(lowercase(scheme)); }

// On the way back from the background the delegate gets the URL while the state is still Inactive,
// between the two moves. The result is the delegate's answer to the URL.
bool UIApplication::returnFromOtherApp(const NSURL& url, const std::string& sourceApplication) {
    if (state_ != UIApplicationState::Background) return deliverOpenURL(url, sourceApplication);
    moveTo(UIApplicationState::Inactive, &UIApplicationDelegate::applicationWillEnterForeground,
           UIApplicationWillEnterForegroundNotification);
    const bool handled = deliverOpenURL(url, sourceApplication);
    moveTo(UIApplicationState::Active, &UIApplicationDelegate::applicationDidBecomeActive,
           UIApplicationDidBecomeActiveNotification);
    return handled;
}

bool UIApplication::deliverOpenURL(const NSURL& url, const std::string& sourceApplication) {
    if (!delegate_) return false;
    Value options = Value::object();
    options[UIApplicationOpenURLOptionsSourceApplicationKey] = sourceApplication;
    return delegate_->applicationOpenURLOptions(*this, url, options);
}

// ---- status bar ----

void UIApplication::setStatusBarStyle(UIStatusBarStyle style, bool) { statusBarStyle_ = style; }
void UIApplication::setStatusBarHidden(bool hidden, bool) { statusBarHidden_ = hidden; }

// ---- notifications ----

void UIApplication::registerUserNotificationSettings(const UIUserNotificationSettings& settings) {
    // The settings are readable at once, while the delegate hears of them on a later turn. The
    // delegate is looked up then, so one set in between receives the call.
    notificationSettings_ = settings;
    Weak<UIApplication> weak = selfRef<UIApplication>();
    RunLoop::main().post([weak, settings] {
        auto self = weak.lock();
        if (self && self->delegate_) self->delegate_->applicationDidRegisterUserNotificationSettings(*self, settings);
    });
}

void UIApplication::registerForRemoteNotifications() {
    registeredForRemote_ = true;
    ++remoteRegistrationRequests_;
}

// Replaces only the types and leaves the rest of the recorded settings alone.
void UIApplication::registerForRemoteNotificationTypes(UIUserNotificationType types) {
    notificationSettings_.types = types;
    registerForRemoteNotifications();
}

void UIApplication::unregisterForRemoteNotifications() { registeredForRemote_ = false; }

void UIApplication::completeRemoteNotificationRegistration(const Bytes& deviceToken) {
    if (delegate_) delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
}

// Clears the flag before telling the delegate, so a delegate that registers again from this call
// stays registered.
void UIApplication::failRemoteNotificationRegistration(const Ref<NSError>& error) {
    registeredForRemote_ = false;
    if (delegate_) delegate_->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, error);
}

// Passes an empty completion handler, so a delegate overriding this method must test it before
// calling it.
void UIApplication::deliverRemoteNotification(const Value& userInfo) {
    if (delegate_) delegate_->applicationDidReceiveRemoteNotificationFetchCompletionHandler(*this, userInfo, {});
}

void UIApplication::deliverLocalNotification(const UILocalNotification& notification) {
    if (delegate_) delegate_->applicationDidReceiveLocalNotification(*this, notification);
}

// Without a fire date the notification stays listed until cancelled and no timer is set. A date
// already past gives a delay of 0: due at 100 with the clock at 130 is -30, raised to 0.
void UIApplication::scheduleLocalNotification(const UILocalNotification& notification) {
    scheduled_.push_back(notification);
    if (!notification.fireDate) return;
    // Fires on the run loop's clock; a cancelled one is simply no longer there.
    const double delay = std::max(0.0, notification.fireDate->timeIntervalSince1970() - NSDate::now().timeIntervalSince1970());
    Weak<UIApplication> weak = weakSelf<UIApplication>();
    RunLoop::main().postAfter(delay, [weak] {
        if (auto self = weak.lock()) self->deliverDueLocalNotifications();
    });
}

// A timer delivers whatever is due, not one particular notification: of two with the same date,
// the first timer delivers both and the second finds nothing. Due entries leave the list before
// delivery, so the delegate may schedule or cancel without disturbing this loop.
void UIApplication::deliverDueLocalNotifications() {
    const double now = NSDate::now().timeIntervalSince1970();
    std::vector<UILocalNotification> due;
    std::erase_if(scheduled_, [&](const UILocalNotification& n) {
        if (!n.fireDate || n.fireDate->timeIntervalSince1970() > now) return false;
        due.push_back(n);
        return true;
    });
    for (const auto& notification : due) deliverLocalNotification(notification);
}

void UIApplication::cancelLocalNotification(const UILocalNotification& notification) {
    auto it = std::find(scheduled_.begin(), scheduled_.end(), notification);
    if (it != scheduled_.end()) scheduled_.erase(it);
}

void UIApplication::cancelAllLocalNotifications() { scheduled_.clear(); }

int UIApplicationMain(int, char**, const std::string&, const std::string& delegateClassName) {
    // The cast gives null both for an unknown class name and for a class that is not a delegate,
    // so one test covers both.
    auto delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(ClassRegistry::create(delegateClassName));
    if (!delegate) {
        Log::error("UIApplication", "no application delegate class named " + delegateClassName);
        return 1;
    }
    UIApplication::sharedApplication()->launch(delegate, Value::object());
    RunLoop::main().run();
    return 0;
}

// Setting the current orientation again does nothing, and `turning` is not run. Otherwise the new
// value is stored between the first notification and `turning`, so code run by `turning` already
// reads it. From portrait to landscape, the first notification carries landscape and the second
// portrait.
void UIApplication::setStatusBarOrientation(UIInterfaceOrientation orientation, const std::function<void()>& turning) {
    const UIInterfaceOrientation old = statusBarOrientation_;
    if (orientation == old) return;
    auto self = selfRef<UIApplication>();
    auto& center = NSNotificationCenter::defaultCenter();
    Value willInfo = Value::object();
    willInfo[UIApplicationStatusBarOrientationUserInfoKey] = static_cast<int>(orientation);
    center.post(UIApplicationWillChangeStatusBarOrientationNotification, self, willInfo);
    statusBarOrientation_ = orientation;
    if (turning) turning();
    Value didInfo = Value::object();
    didInfo[UIApplicationStatusBarOrientationUserInfoKey] = static_cast<int>(old);
    center.post(UIApplicationDidChangeStatusBarOrientationNotification, self, didInfo);
}
