/*
 * Routes launch, login state and system events for the host. Launch builds the window and the
 * sign-in stack, lets OVStartUtil run with that window, then picks the root from OVSession's login
 * state. Afterwards notifications swap the root: a login hands the window back to OVStartUtil,
 * while a logout or a failed post-login step ends in showSignInScreens(). Incoming URLs are
 * offered to ZKLogin first and reach OVStartUtil only when their scheme is not the quick-login
 * one.
 */
#include "app/AppDelegate.h"

#include "app/DefaultLaunchViewController.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/StringUtil.h"
#include "log/ErrorLogReport.h"
#include "login/ZKLogin.h"
#include "screens/LoginHomeViewController.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "start/OVStartUtil.h"
#include "storage/NSError.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

// hostMain() names this class only by string, so the launch depends on this registration.
OV_REGISTER_CLASS(AppDelegate);

namespace {
constexpr const char* kAppDelegateLogTag = "AppDelegate";
}  // namespace

// The observers were added under this pointer and are removed by it; their handlers hold weak
// references and do not keep the delegate alive.
AppDelegate::~AppDelegate() { NSNotificationCenter::defaultCenter().removeObserver(this); }

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication&, const Value& launchOptions) {
    // Set before anything below reads a setting: ZKLogin, for one, takes the open-id service's
    // scheme from OVAppConstant.
    OVAppConstant::sharedInstance().setEnvType(kEnvType);
    // The login library's wire layer lies below its log file: its lines
    // reach the file and the log delegate from here on.
    ErrorLogReport::installWireSink();

    // The delegate lives as long as the application, which holds it.
    Weak<AppDelegate> weak = selfRef<AppDelegate>();
    // Registered before OVStartUtil runs, so a login or logout posted during start-up is already
    // heard.
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, LoginNotification, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->loginSucess(note);
    });
    center.addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->logout(note);
    });
    center.addObserver(this, OVPostLoginFailsNotify, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->postLoginFailsNotify(note);
    });

    window_ = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window_->setBackgroundColor(UIColor::whiteColor());
    window_->makeKeyAndVisible();

    OVStartUtil::sharedInstance()->applicationDidFinishLaunchingWithOptions(launchOptions, window_);

    // Built even when an account is signed in, so a later logout has a stack ready to show.
    loginViewController_ = New<LoginHomeViewController>();
    navigationController_ = New<UINavigationController>(loginViewController_);

    // The placeholder gets a navigation controller of its own: it hides that bar, and the sign-in
    // stack's bar stays untouched. The login check below then picks the lasting root.
    window_->setRootViewController(New<UINavigationController>(New<DefaultLaunchViewController>()));

    if (OVSession::sharedInstance()->isLogin()) {
        OVStartUtil::sharedInstance()->loginSuccessModifyRootViewControllerForAppDelegateWindow(window_);
    } else {
        window_->setRootViewController(navigationController_);
    }
    return true;
}

void AppDelegate::loginSucess(const NSNotification& notification) {
    // The object is optional: ZKLogin::autoLogin() posts without one, so the cast yields null and
    // a default Value is stored. After an open-id reply it carries openid, nickname and url. The
    // info is set before the root changes, so the new screens can already read it.
    auto info = std::dynamic_pointer_cast<ValueObject>(notification.object());
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(info ? info->value : Value());
    OVStartUtil::sharedInstance()->loginSuccessModifyRootViewControllerForAppDelegateWindow(window_);
}

void AppDelegate::logout(const NSNotification&) { showSignInScreens(); }

// A failed post-login step is treated like a sign-out, so ZKLogin::logout() drops the account's
// stored tickets here too.
void AppDelegate::postLoginFailsNotify(const NSNotification&) { showSignInScreens(); }

void AppDelegate::showSignInScreens() {
    // Once launch is through, both controllers exist: the wrapper's account is cleared and the
    // same stack is shown again. The other branch serves a notification that arrives before launch
    // has made them.
    if (navigationController_ && loginViewController_) {
        ZKLogin::sharedZKLogin()->logout();
    } else {
        loginViewController_ = New<LoginHomeViewController>();
        navigationController_ = New<UINavigationController>(loginViewController_);
    }
    // window_ is still null if a notification comes before launch creates it.
    if (window_) window_->setRootViewController(navigationController_);
}

// ---- application events ----

void AppDelegate::applicationWillResignActive(UIApplication& application) {
    OVStartUtil::sharedInstance()->applicationWillResignActive(application);
}

void AppDelegate::applicationDidEnterBackground(UIApplication& application) {
    OVStartUtil::sharedInstance()->applicationDidEnterBackground(application);
}

void AppDelegate::applicationWillEnterForeground(UIApplication& application) {
    OVStartUtil::sharedInstance()->applicationWillEnterForeground(application);
}

void AppDelegate::applicationDidBecomeActive(UIApplication& application) {
    OVStartUtil::sharedInstance()->applicationDidBecomeActive(application);
}

void AppDelegate::applicationWillTerminate(UIApplication&) {}

bool AppDelegate::applicationShouldAllowExtensionPointIdentifier(UIApplication&,
                                                                 const std::string& extensionPointIdentifier) {
    // Custom keyboards are refused.
    return extensionPointIdentifier != UIApplicationKeyboardExtensionPointIdentifier;
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(UIApplication&,
                                                                              const Bytes& deviceToken) {
    OVStartUtil::sharedInstance()->applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication&,
                                                                              const Ref<NSError>& error) {
    Log::error(kAppDelegateLogTag, "error:" + (error ? error->localizedDescription() : std::string("(null)")));
    OVStartUtil::sharedInstance()->applicationDidFailToRegisterForRemoteNotificationsWithError(error);
}

void AppDelegate::applicationDidRegisterUserNotificationSettings(UIApplication& application,
                                                                 const UIUserNotificationSettings&) {
    // UIKit answers this request through one of the two remote-notification callbacks above, with
    // a token or an error.
    application.registerForRemoteNotifications();
}

bool AppDelegate::applicationHandleOpenURL(UIApplication&, const NSURL& url) {
    return OVStartUtil::sharedInstance()->applicationHandleOpenURL(url);
}

bool AppDelegate::dispatchQuickLoginURL(const NSURL& url) {
    // Only a URL of the host's own callback scheme is the IM app's answer;
    // a scheme that merely starts with the same letters is not.
    if (str::lowercase(url.scheme()) != ZKLogin::kCallbackScheme) return false;
    // A failed exchange is reported to the login delegate, so the URL counts as handled either
    // way.
    ZKLogin::sharedZKLogin()->resolveQuickLoginResult(url);
    return true;
}

bool AppDelegate::applicationOpenURLSourceApplication(UIApplication&, const NSURL& url,
                                                      const std::string& sourceApplication, const Value&) {
    if (!dispatchQuickLoginURL(url)) OVStartUtil::sharedInstance()->applicationOpenURL(url, sourceApplication);
    return true;
}

bool AppDelegate::applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) {
    if (dispatchQuickLoginURL(url)) return true;
    const std::string source =
        options.is_object() ? options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string()) : "";
    return OVStartUtil::sharedInstance()->applicationOpenURL(url, source);
}

void AppDelegate::applicationDidReceiveRemoteNotification(UIApplication&, const Value& userInfo) {
    OVStartUtil::sharedInstance()->applicationDidReceiveRemoteNotification(userInfo);
}

void AppDelegate::applicationDidReceiveLocalNotification(UIApplication& application,
                                                         const UILocalNotification& notification) {
    OVStartUtil::sharedInstance()->applicationDidReceiveLocalNotification(application, notification);
}

void AppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    UIApplication&, const Value& userInfo, const std::function<void(UIBackgroundFetchResult)>& completionHandler) {
    OVStartUtil::sharedInstance()->applicationDidReceiveRemoteNotificationFetchCompletionHandler(userInfo);
    // iOS expects this handler to be called for each delivery. It runs as soon as OVStartUtil
    // returns, with NewData whatever the payload held.
    if (completionHandler) completionHandler(UIBackgroundFetchResult::NewData);
}
