#pragma once
// The match-guessing reminders as local notifications of the device. Every
// subscription is a row of the reminder table under the player's community
// user id, so that sign-in can schedule the rows again and sign-out can drop
// every pending reminder. Stand-in until match guessing is built: only the
// re-arming after sign-in and the removal at sign-out, both on the
// application's scheduled local notifications.
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"

class OVEsportGuessNotifyUtil {
public:
    // Schedules the signed-in player's reminders whose time is still ahead.
    static void addAllCurrentNotify();
    // Cancels every scheduled local notification of the app.
    static void removeAllCurrentNotify();
    // One notification `delay` whole seconds from now.
    static void registerLocalNotification(std::int64_t delay, const Value& alertDict, const std::string& alertBody);
};
