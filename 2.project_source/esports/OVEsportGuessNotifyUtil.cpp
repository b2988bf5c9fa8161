#include "esports/OVEsportGuessNotifyUtil.h"

#include <cmath>

#include "8_db/notify/OVDBLocalNotifyService.h"
#include "community/OVPostApiData.h"
#include "core/Value.h"
#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIApplication.h"
#include "uikit/UILocalNotification.h"

namespace {
// The calendar's era unit: a repeat that never comes in practice.
constexpr long kEraCalendarUnit = 2;
constexpr UIUserNotificationType kBadgeSoundAlert =
    UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;

Value rearmedUserInfo(const OVDbLocalNotifyModel& row) {
    if (row.type == 0) {
        return Value{{"matchId", row.typeId.value_or("")}, {"type", row.type},
                     {"betId", row.betTypeId.value_or("")}, {"betType", row.betType},
                     {"betName", row.alertBody.value_or("")}, {"startTime", row.notifyTime}};
    }
    return Value{{"matchId", row.typeId.value_or("")}, {"title", row.alertBody.value_or("")},
                 {"type", row.type}, {"startTime", row.notifyTime}};
}
}  // namespace

void OVEsportGuessNotifyUtil::addAllCurrentNotify() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return;
    const double now = NSDate::now().timeIntervalSince1970();
    for (const auto& row : OVDBLocalNotifyService::queryWithUserId(std::to_string(user->uid))) {
        if (!row || (row->type != 0 && row->type != 1)) continue;
        const auto delay = static_cast<std::int64_t>(std::trunc(static_cast<double>(row->notifyTime) - now));
        if (delay < 0) continue;  // past reminders stay in the table unscheduled
        registerLocalNotification(delay, rearmedUserInfo(*row), row->alertBody.value_or(""));
    }
}

void OVEsportGuessNotifyUtil::removeAllCurrentNotify() {
    auto app = UIApplication::sharedApplication();
    const auto scheduled = app->scheduledLocalNotifications();
    for (const auto& notification : scheduled) app->cancelLocalNotification(notification);
}

void OVEsportGuessNotifyUtil::registerLocalNotification(std::int64_t delay, const Value& alertDict,
                                                        const std::string& alertBody) {
    UILocalNotification notification;
    notification.fireDate = NSDate::dateWithTimeIntervalSince1970(NSDate::now().timeIntervalSince1970() +
                                                                  static_cast<double>(delay));
    notification.timeZone = NSTimeZone::defaultTimeZone().name();
    notification.repeatInterval = kEraCalendarUnit;
    notification.alertBody = alertBody;
    notification.soundName = UILocalNotificationDefaultSoundName;
    notification.setUserInfo(alertDict);
    auto app = UIApplication::sharedApplication();
    app->registerUserNotificationSettings(UIUserNotificationSettings{kBadgeSoundAlert});
    app->scheduleLocalNotification(notification);
}
