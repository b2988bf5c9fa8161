#pragma once
// The router of notifications: opened remote notifications, the push
// service's pass-through messages and fired local notifications.
//
// Stand-in until the message screens are built: an opened remote
// notification is parsed, checked against the application state and
// acknowledged to the community server ("60-1"), but dealNotifyMsg opens no
// screen yet; it keeps what it was asked to route. Pass-through messages are
// handled in full. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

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
    void dealNotifyMsg(std::int32_t type, const Value& body, const std::string& msgId);
    // A pass-through message of the push service (UTF-8 JSON text).
    void handleToviSdkMsg(const std::optional<std::string>& text);
    // Local notifications open nothing.
    void handleLocalNotification(const Value& userInfo);

    // What dealNotifyMsg was asked, in order (tests, the simulator).
    const std::vector<Routed>& routed() const { return routed_; }
    int localNotificationCount() const { return localNotifications_; }

private:
    std::vector<Routed> routed_;
    int localNotifications_ = 0;
};
