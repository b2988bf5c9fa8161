#pragma once
// The host app's application delegate: picks the production environment,
// creates the one window, hands the launch to the framework's start-up object
// and decides what the window shows first: the framework's root tab
// controller when an account is stored, otherwise the sign-in screens. It
// moves between the two on "LoginNotification", "OrvynLogoutNotificationName"
// and "OVPostLoginFailsNotify", and forwards every later application event
// to the start-up object. Registered by name as "AppDelegate".
#include "uikit/UIApplicationDelegate.h"
#include "uikit/UIResponder.h"

class LoginHomeViewController;
class NSNotification;
class UINavigationController;
class UIWindow;

class AppDelegate : public UIResponder, public UIApplicationDelegate {
public:
    // The environment type the host selects (production).
    static constexpr int kEnvType = 3;

    ~AppDelegate() override;

    const Ref<UIWindow>& window() const { return window_; }
    const Ref<LoginHomeViewController>& loginViewController() const { return loginViewController_; }
    const Ref<UINavigationController>& navigationController() const { return navigationController_; }

    bool applicationDidFinishLaunchingWithOptions(UIApplication& application, const Value& launchOptions) override;
    void applicationWillResignActive(UIApplication& application) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationWillTerminate(UIApplication& application) override;
    bool applicationShouldAllowExtensionPointIdentifier(UIApplication& application,
                                                        const std::string& extensionPointIdentifier) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(UIApplication& application,
                                                                     const Bytes& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication& application,
                                                                     const Ref<NSError>& error) override;
    void applicationDidRegisterUserNotificationSettings(UIApplication& application,
                                                        const UIUserNotificationSettings& settings) override;
    bool applicationHandleOpenURL(UIApplication& application, const NSURL& url) override;
    bool applicationOpenURLSourceApplication(UIApplication& application, const NSURL& url,
                                             const std::string& sourceApplication, const Value& annotation) override;
    bool applicationOpenURLOptions(UIApplication& application, const NSURL& url, const Value& options) override;
    void applicationDidReceiveRemoteNotification(UIApplication& application, const Value& userInfo) override;
    void applicationDidReceiveLocalNotification(UIApplication& application,
                                                const UILocalNotification& notification) override;
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        UIApplication& application, const Value& userInfo,
        const std::function<void(UIBackgroundFetchResult)>& completionHandler) override;

    // Notification handlers.
    void loginSucess(const NSNotification& notification);
    void logout(const NSNotification& notification);
    void postLoginFailsNotify(const NSNotification& notification);

private:
    // Sends a quick-login reply to the login wrapper; false for other URLs.
    bool dispatchQuickLoginURL(const NSURL& url);
    void showSignInScreens();

    Ref<UIWindow> window_;
    Ref<LoginHomeViewController> loginViewController_;
    Ref<UINavigationController> navigationController_;
};
