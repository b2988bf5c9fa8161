#pragma once
// What the application tells its delegate: launch, the life-cycle moves,
// URLs opened by other apps, remote and local notifications. Every method has
// a default body; a delegate overrides what it handles.
//
// Opening a URL follows the platform's fallback: the application calls
// applicationOpenURLOptions, whose default calls
// applicationOpenURLSourceApplication, whose default calls
// applicationHandleOpenURL, whose default answers false.
#include <functional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "foundation/NSURL.h"
#include "uikit/UIOrientation.h"
#include "uikit/UIUserNotificationSettings.h"

class UIApplication;
class UIWindow;
class NSError;
class UILocalNotification;

enum class UIBackgroundFetchResult { NewData = 0, NoData = 1, Failed = 2 };

inline constexpr const char* UIApplicationKeyboardExtensionPointIdentifier =
    "com.apple.keyboard-service";

class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication& application, const Value& launchOptions);
    virtual void applicationDidBecomeActive(UIApplication& application);
    virtual void applicationWillResignActive(UIApplication& application);
    virtual void applicationDidEnterBackground(UIApplication& application);
    virtual void applicationWillEnterForeground(UIApplication& application);
    virtual void applicationWillTerminate(UIApplication& application);

    virtual bool applicationOpenURLOptions(UIApplication& application, const NSURL& url, const Value& options);
    virtual bool applicationOpenURLSourceApplication(UIApplication& application, const NSURL& url,
                                                     const std::string& sourceApplication, const Value& annotation);
    virtual bool applicationHandleOpenURL(UIApplication& application, const NSURL& url);

    virtual void applicationDidRegisterUserNotificationSettings(UIApplication& application,
                                                                const UIUserNotificationSettings& settings);
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(UIApplication& application,
                                                                             const Bytes& deviceToken);
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication& application,
                                                                             const Ref<NSError>& error);
    virtual void applicationDidReceiveRemoteNotification(UIApplication& application, const Value& userInfo);
    // The default forwards to applicationDidReceiveRemoteNotification and
    // answers NoData.
    virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        UIApplication& application, const Value& userInfo,
        const std::function<void(UIBackgroundFetchResult)>& completionHandler);
    virtual void applicationDidReceiveLocalNotification(UIApplication& application,
                                                        const UILocalNotification& notification);

    // Null window asks for the application's answer in general. The default
    // answers every orientation but upside down.
    virtual UIInterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(UIApplication& application,
                                                                                         const Ref<UIWindow>& window);
    virtual bool applicationShouldAllowExtensionPointIdentifier(UIApplication& application,
                                                                const std::string& extensionPointIdentifier);
};
