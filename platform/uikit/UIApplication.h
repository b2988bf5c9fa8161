#pragma once
// The application object: its delegate, windows in level order and the key
// window, URLs it opens for other apps, the icon badge, notification
// registration, local notifications, the status bar and the life-cycle state.
//
// Nothing here reaches outside the process: opened URLs are recorded and
// canOpenURL answers from a registry of installed URL schemes, the other apps
// of the device (a UIApplicationURLRouter, device/apps) and the app's own
// declared schemes. Opening another app's URL is an app switch: this app goes
// to the background and the other app gets the URL on the next run-loop turn;
// it comes back through returnFromOtherApp. The simulator
// and tests drive the life cycle with launch(), simulateEnterBackground(),
// simulateEnterForeground() and simulateTerminate(), which call the delegate
// and post the life-cycle notifications in the platform's order: each move
// sets the state, calls the delegate, then posts the notification.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/ValueFwd.h"
#include "foundation/NSURL.h"
#include "uikit/Geometry.h"
#include "uikit/UILocalNotification.h"
#include "uikit/UIOrientation.h"
#include "uikit/UIApplicationURLRouter.h"
#include "uikit/UIResponder.h"
#include "uikit/UIUserNotificationSettings.h"

// Opens the app's own page in the settings app.
inline constexpr const char* UIApplicationOpenSettingsURLString = "app-settings:";

class UIApplicationDelegate;
class UIWindow;
class NSError;

enum class UIApplicationState { Active = 0, Inactive = 1, Background = 2 };

inline constexpr const char* UIApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* UIApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* UIApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline constexpr const char* UIApplicationWillChangeStatusBarOrientationNotification =
    "UIApplicationWillChangeStatusBarOrientationNotification";
inline constexpr const char* UIApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";
inline constexpr const char* UIApplicationStatusBarOrientationUserInfoKey =
    "UIApplicationStatusBarOrientationUserInfoKey";

// Keys of the launch options and of the open-URL options.
inline constexpr const char* UIApplicationLaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";
inline constexpr const char* UIApplicationLaunchOptionsLocalNotificationKey =
    "UIApplicationLaunchOptionsLocalNotificationKey";
inline constexpr const char* UIApplicationLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline constexpr const char* UIApplicationOpenURLOptionsSourceApplicationKey =
    "UIApplicationOpenURLOptionsSourceApplicationKey";
inline constexpr const char* UIApplicationOpenURLOptionsAnnotationKey = "UIApplicationOpenURLOptionsAnnotationKey";

class UIApplication : public UIResponder {
public:
    static Ref<UIApplication> sharedApplication();
    // A fresh application object: no delegate, no windows, nothing recorded (tests).
    static void resetForTesting();

    Ref<UIApplicationDelegate> delegate() const { return delegate_; }
    // The delegate, when it is a responder (as the app's delegate is).
    Ref<UIResponder> nextResponder() const override;
    void setDelegate(Ref<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- life cycle ----
    UIApplicationState applicationState() const { return state_; }
    // Sets the delegate, then: didFinishLaunchingWithOptions and
    // UIApplicationDidFinishLaunchingNotification (user info = the options),
    // then applicationDidBecomeActive and its notification. Returns the
    // delegate's answer to the launch.
    bool launch(Ref<UIApplicationDelegate> delegate, const Value& launchOptions);
    // Active -> resign active -> background. No-op unless active.
    void simulateEnterBackground();
    // Background -> enter foreground -> active. No-op unless in the background.
    void simulateEnterForeground();
    void simulateTerminate();

    // ---- windows ----
    // Every live window, lowest level first; equal levels in creation order.
    std::vector<Ref<UIWindow>> windows() const;
    Ref<UIWindow> keyWindow() const;

    // ---- URLs ----
    // Records the URL and answers canOpenURL(url). A URL of another app of the
    // device switches to it; one of the app's own schemes comes back to the
    // app through deliverOpenURL on the next turn, with its own bundle id.
    bool openURL(const NSURL& url);
    const std::vector<NSURL>& openedURLs() const { return openedURLs_; }
    // True when an app handling the URL's scheme is installed (case-insensitive).
    bool canOpenURL(const NSURL& url) const;
    // The installed schemes start as "http", "https", "tel", "mailto", "sms"
    // and the settings app's "app-settings".
    void registerInstalledScheme(const std::string& scheme);
    void unregisterInstalledScheme(const std::string& scheme);
    // Another app opens a URL of this app: asks the delegate (see
    // UIApplicationDelegate for the fallback order) and returns its answer.
    bool deliverOpenURL(const NSURL& url, const std::string& sourceApplication = "");
    // Another app switches back to this one with a URL: will-enter-foreground,
    // the URL with its source (deliverOpenURL), did-become-active. From the
    // foreground only the URL is delivered.
    bool returnFromOtherApp(const NSURL& url, const std::string& sourceApplication);
    // The other apps of the device; null: none.
    void setURLRouter(std::shared_ptr<UIApplicationURLRouter> router) { router_ = std::move(router); }
    // The schemes of the main bundle's CFBundleURLTypes.
    static std::vector<std::string> declaredURLSchemes();

    // ---- badge and status bar ----
    long applicationIconBadgeNumber() const { return iconBadgeNumber_; }
    void setApplicationIconBadgeNumber(long number) { iconBadgeNumber_ = number; }
    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    // 20 points high at the top, empty while hidden.
    CGFloat statusBarHeight() const { return statusBarHidden_ ? 0 : 20; }
    UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    // A change posts UIApplicationWillChangeStatusBarOrientationNotification
    // (user info: the new orientation) before and
    // UIApplicationDidChangeStatusBarOrientationNotification (user info: the
    // old one) after, under UIApplicationStatusBarOrientationUserInfoKey.
    // `turning` runs between the two (the screen turns there).
    void setStatusBarOrientation(UIInterfaceOrientation orientation, const std::function<void()>& turning = {});
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }

    // ---- notifications ----
    // Records the settings, then tells the delegate on the main queue (as the
    // platform does once the user answered).
    void registerUserNotificationSettings(const UIUserNotificationSettings& settings);
    const UIUserNotificationSettings& currentUserNotificationSettings() const { return notificationSettings_; }
    // Records the request; the token arrives through
    // completeRemoteNotificationRegistration or
    // failRemoteNotificationRegistration (simulator, tests).
    void registerForRemoteNotifications();
    // The registration of systems before 8: types badge, sound, alert.
    void registerForRemoteNotificationTypes(UIUserNotificationType types);
    void unregisterForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    int remoteRegistrationRequestCount() const { return remoteRegistrationRequests_; }
    void completeRemoteNotificationRegistration(const Bytes& deviceToken);
    void failRemoteNotificationRegistration(const Ref<NSError>& error);
    // A remote notification arrives: the delegate's fetch-completion method
    // (its default falls back to the plain one).
    void deliverRemoteNotification(const Value& userInfo);
    // A local notification fires while the app runs.
    void deliverLocalNotification(const UILocalNotification& notification);

    // Fires at its fire date on the run loop's clock: it leaves the scheduled
    // list and reaches the delegate (deliverLocalNotification).
    void scheduleLocalNotification(const UILocalNotification& notification);
    // Removes the first scheduled notification equal to this one.
    void cancelLocalNotification(const UILocalNotification& notification);
    void cancelAllLocalNotifications();
    const std::vector<UILocalNotification>& scheduledLocalNotifications() const { return scheduled_; }

    // ---- used by UIWindow ----
    void windowCreated(const Ref<UIWindow>& window);
    void windowBecameKey(const Ref<UIWindow>& window);
    void windowHidden(const Ref<UIWindow>& window);

private:
    void deliverDueLocalNotifications();
    void moveTo(UIApplicationState state, void (UIApplicationDelegate::*call)(UIApplication&),
                const char* notification);

    Ref<UIApplicationDelegate> delegate_;
    UIApplicationState state_ = UIApplicationState::Inactive;
    std::vector<Weak<UIWindow>> windows_;
    // Windows made key, most recent last; hiding the key window gives the key
    // back to the most recent visible one.
    std::vector<Weak<UIWindow>> keyHistory_;
    std::vector<NSURL> openedURLs_;
    std::shared_ptr<UIApplicationURLRouter> router_;
    std::set<std::string> installedSchemes_{"http", "https", "tel", "mailto", "sms", "app-settings"};
    long iconBadgeNumber_ = 0;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    bool statusBarHidden_ = false;
    UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientation::Portrait;
    bool networkActivityIndicatorVisible_ = false;
    UIUserNotificationSettings notificationSettings_;
    bool registeredForRemote_ = false;
    int remoteRegistrationRequests_ = 0;
    std::vector<UILocalNotification> scheduled_;
};

// The process's entry into the app: creates the delegate from its registered
// class name (ClassRegistry), launches the shared application with empty
// launch options and runs the main run loop until it stops. The principal
// class name is ignored (the application class is UIApplication). Returns 0,
// or 1 when no class of that name is registered or it is not an application
// delegate.
int UIApplicationMain(int argc, char** argv, const std::string& principalClassName,
                      const std::string& delegateClassName);
