/*
 * Supplies the default for each delegate callback, so a delegate overrides just what it needs.
 * Most defaults do nothing or return a fixed answer. The URL and remote-notification ones instead
 * forward from the most detailed method to the plainer ones, so overriding at any step of a chain
 * is enough, and overriding an earlier step cuts off the later ones unless it forwards itself.
 */
#include "uikit/UIApplicationDelegate.h"

#include "core/Value.h"

bool UIApplicationDelegate::applicationDidFinishLaunchingWithOptions(UIApplication&, const Value&) { return true; }
void UIApplicationDelegate::applicationDidBecomeActive(UIApplication&) {}
void UIApplicationDelegate::applicationWillResignActive(UIApplication&) {}
void UIApplicationDelegate::applicationDidEnterBackground(UIApplication&) {}
void UIApplicationDelegate::applicationWillEnterForeground(UIApplication&) {}
void UIApplicationDelegate::applicationWillTerminate(UIApplication&) {}

// First step of the URL chain: unpacks the options into separate arguments. A missing or
// non-string source becomes an empty string, and a missing annotation a default-constructed Value,
// so options that are not an object still reach the next step.
bool UIApplicationDelegate::applicationOpenURLOptions(UIApplication& application, const NSURL& url,
                                                      const Value& options) {
    std::string source;
    if (options.is_object()) {
        auto it = options.find("UIApplicationOpenURLOptionsSourceApplicationKey");
        if (it != options.end() && it->is_string()) source = it->get<std::string>();
    }
    Value annotation;
    if (options.is_object()) {
        auto it = options.find("UIApplicationOpenURLOptionsAnnotationKey");
        if (it != options.end()) annotation = *it;
    }
    return applicationOpenURLSourceApplication(application, url, source, annotation);
}

// Drops the source and annotation, since the oldest form takes only the URL; its default of false
// means the URL was not handled.
bool UIApplicationDelegate::applicationOpenURLSourceApplication(UIApplication& application, const NSURL& url,
                                                                const std::string&, const Value&) {
    return applicationHandleOpenURL(application, url);
}

bool UIApplicationDelegate::applicationHandleOpenURL(UIApplication&, const NSURL&) { return false; }

void UIApplicationDelegate::applicationDidRegisterUserNotificationSettings(UIApplication&,
                                                                           const UIUserNotificationSettings&) {}
void UIApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(UIApplication&,
                                                                                        const Bytes&) {}
void UIApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication&,
                                                                                        const Ref<NSError>&) {}
void UIApplicationDelegate::applicationDidReceiveRemoteNotification(UIApplication&, const Value&) {}

// Runs the plain method first, then reports NoData, as that method returns no result to pass on.
// The handler may be empty, as it is when UIApplication delivers a notification.
void UIApplicationDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    UIApplication& application, const Value& userInfo,
    const std::function<void(UIBackgroundFetchResult)>& completionHandler) {
    applicationDidReceiveRemoteNotification(application, userInfo);
    if (completionHandler) completionHandler(UIBackgroundFetchResult::NoData);
}

void UIApplicationDelegate::applicationDidReceiveLocalNotification(UIApplication&, const UILocalNotification&) {}

UIInterfaceOrientationMask UIApplicationDelegate::applicationSupportedInterfaceOrientationsForWindow(
    UIApplication&, const Ref<UIWindow>&) {
    return UIInterfaceOrientationMaskAllButUpsideDown;
}

bool UIApplicationDelegate::applicationShouldAllowExtensionPointIdentifier(UIApplication&, const std::string&) {
    return true;
}
