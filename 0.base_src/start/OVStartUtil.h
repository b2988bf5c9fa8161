#pragma once
// The framework's start-up object. The host's application delegate calls it
// once at launch and forwards every application event to it. It brings the
// process-wide services up in a fixed order, configures the outside service
// clients (analytics, share, feedback, push), styles the navigation bars,
// shows the welcome window, signs the stored account in to the community
// server and then makes a new root tab controller the main window's root.
// It reacts to the community sign-in and to sign-out, receives the push
// client's callbacks and sets the icon badge when the app goes inactive.
// Credentials come from the environment table and the deployment settings;
// none is logged. Main thread only.
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "device/push/PushClientDelegate.h"

class FeedbackKit;
class NSDate;
class NSError;
class NSNotification;
class NSURL;
class UIApplication;
class UILocalNotification;
class UIViewController;
class UIWindow;

// Posted (object null) when the community sign-in fails.
inline constexpr const char* OVPostLoginFailsNotify = "OVPostLoginFailsNotify";

class OVStartUtil : public NSObject, public PushClientDelegate {
public:
    // Image-cache memory limit set at launch (10 MB).
    static constexpr std::size_t kImageCacheMaxMemoryCost = 0xA00000;
    // Push feedback action of a received pass-through message.
    static constexpr int kPushReceivedActionCode = 90001;
    // Delays on the main queue.
    static constexpr double kLaunchRemoteNotificationDelay = 2.0;
    static constexpr double kSignPopupDelay = 1.0;

    static Ref<OVStartUtil> sharedInstance();
    // Drops the shared instance and its observers; the daily sign-in prompt
    // flag starts clear again (tests).
    static void resetSharedInstanceForTesting();
    ~OVStartUtil() override;

    // ---- launch ----
    bool applicationDidFinishLaunchingWithOptions(const Value& launchOptions, const Ref<UIWindow>& window);
    void loginSuccessModifyRootViewControllerForAppDelegateWindow(const Ref<UIWindow>& window);
    void loadRootViewControllerToWindow(const Ref<UIWindow>& window);
    void showWelcomeView();
    void setNaviAppearance();
    void setGlobalUserAgent();
    // A local notification with that fire date and alert text.
    void nativePush(const NSDate& fireDate, const std::string& text);
    void openFeedbackViewControllerFromVC(const Ref<UIViewController>& controller);

    // ---- application events ----
    void applicationWillResignActive(UIApplication& application);
    void applicationDidEnterBackground(UIApplication& application);
    void applicationWillEnterForeground(UIApplication& application);
    void applicationDidBecomeActive(UIApplication& application);
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const Bytes& deviceToken);
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const Ref<NSError>& error);
    bool applicationHandleOpenURL(const NSURL& url);
    // The source is the opening app's bundle id when the system names it.
    bool applicationOpenURL(const NSURL& url, const std::string& sourceApplication = "");
    void applicationDidReceiveRemoteNotification(const Value& userInfo);
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(const Value& userInfo);
    // application:didReceiveLocalNotification:
    void applicationDidReceiveLocalNotification(UIApplication& application, const UILocalNotification& notification);

    // ---- notifications ----
    void messageTypeOfPostLoginSuccess(const NSNotification& notification);
    void userLogoutNotify(const NSNotification& notification);

    // ---- push client ----
    void didRegisterClient(const std::string& clientId) override;
    void didReceivePayloadData(const Bytes& payload, const std::string& taskId, const std::string& msgId,
                               bool offLine, const std::string& appId) override;
    void didReceiveStateChange(int state) override;

    // The welcome window while the welcome screen is shown; null otherwise.
    const Ref<UIWindow>& welcomeWindow() const { return welcomeWindow_; }
    // Made on first use with the feedback kit's app key.
    Ref<FeedbackKit> feedbackKit();
    // Set once a community sign-in was handled, cleared by sign-out.
    static bool dailySignPromptFlag();

    // The token text registered with the push service: the data's description
    // ("<0a1b2c3d 4e5f...>") without the angle brackets and blanks.
    static std::string deviceTokenText(const Bytes& deviceToken);

protected:
    void didInit() override;

private:
    void configAnalyticsShareAndFeedback(const Value& launchOptions);
    void configPush(const Value& launchOptions);
    void bindPushAlias();

    Ref<UIWindow> welcomeWindow_;
    Ref<FeedbackKit> feedbackKit_;
};
