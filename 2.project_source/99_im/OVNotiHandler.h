#pragma once
// The router of notifications: opened remote notifications, the push
// service's pass-through messages and fired local notifications. An opened
// remote notification opens the screen of its type on top of what is showing
// and is acknowledged to the community server ("60-1"); pass-through
// messages refresh the unread counters or show an alert; local notifications
// open nothing. Screens are made through the jump router by class name, so
// kinds not built yet open its stand-in. No state; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class UIViewController;

class OVNotiHandler : public NSObject {
public:
    struct Routed {
        std::int32_t type = 0;
        std::string msgId;
    };

    static Ref<OVNotiHandler> sharedInstance();
    // A fresh router (tests).
    static void resetForTesting();

    // The payload of an opened remote notification: routed and acknowledged
    // only while the application is inactive.
    void handleRemoteNotifcation(const Value& payload);
    // Opens the screen of the type. Links open only for the app's own scheme,
    // the maker's pages (signed) and other http(s) pages (plain).
    void dealNotifyMsg(std::int32_t type, const Value& body, const std::string& msgId);
    // A pass-through message of the push service (UTF-8 JSON text).
    void handleToviSdkMsg(const std::optional<std::string>& text);
    // Local notifications open nothing.
    void handleLocalNotification(const Value& userInfo);

    // Pushes onto the navigation controller of the top screen, or presents a
    // new one holding `screen` from it.
    void showNotifyVC(const Ref<UIViewController>& screen);
    Ref<UIViewController> getCurrentVC();
    // The screen the key window's root presents directly, or null.
    Ref<UIViewController> getPresentedViewController();

    // What dealNotifyMsg was asked, in order (tests, the simulator).
    const std::vector<Routed>& routed() const { return routed_; }
    int localNotificationCount() const { return localNotifications_; }

private:
    std::vector<Routed> routed_;
    int localNotifications_ = 0;
};
