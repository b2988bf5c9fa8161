#pragma once
// The match-guessing reminders as local notifications of the device. Every
// subscription is a row of the reminder table under the player's community
// user id, so that sign-in schedules the rows again and sign-out drops every
// pending reminder while the rows stay. Times are read from the device clock.
//
// On system version 10 and later a reminder is a pending request of the
// notification centre whose identifier is its "matchId" user-info value; a
// bet reminder's identifier carries a "bet " prefix so that it never replaces
// the match reminder of the same match. Earlier systems keep the application's
// scheduled local notifications, found by their user info.
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"

class OVEsportBetModel;
class OVEsportMatchDetailModel;
class OVEsportMatchModel;

class OVEsportGuessNotifyUtil {
public:
    // The identifier a bet reminder gets and is cancelled by.
    static std::string betIdentifier(const std::string& betId);

    static bool addLocalNotifyWithMatch(const OVEsportMatchModel& match);
    static bool removeLocalNotifyWithMatch(const OVEsportMatchModel& match);
    static bool addLocalNotifyWithBet(const OVEsportBetModel& bet);
    static bool removeLocalNotifyWithBet(const OVEsportBetModel& bet);
    // An amateur match: up to four reminders (sign-up opens and closes, play
    // starts and ends), those still ahead.
    static bool addLocalNotifyWithWholePeopleMatch(const OVEsportMatchDetailModel& match);
    static bool removeLocalNotifyWithWholePeopleMatch(const OVEsportMatchDetailModel& match);

    // Schedules the signed-in player's reminders whose time is still ahead.
    static void addAllCurrentNotify();
    // Removes every pending (and, on 10+, delivered) notification of the app.
    static void removeAllCurrentNotify();
    // One notification `delay` whole seconds from now (at least 1).
    static void registerLocalNotification(std::int64_t delay, const Value& alertDict, const std::string& alertBody);
    static void cancelLocalNotificationWithKey(const std::string& key, const std::string& value);
};
