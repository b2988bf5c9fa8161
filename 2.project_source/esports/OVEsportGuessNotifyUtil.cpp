/*
 * Turns match, bet and amateur-match subscriptions into rows of the reminder table plus device
 * notifications. The add methods save the row first and schedule only when that succeeds; the
 * remove methods delete the row first and cancel only then. Scheduling and cancelling meet in
 * identifierOf, which derives a reminder's identifier from its user info. addAllCurrentNotify
 * rebuilds that user info from the stored rows, so its keys must stay in step with the ones the
 * add methods write.
 */
#include "esports/OVEsportGuessNotifyUtil.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "8_db/notify/OVDBLocalNotifyService.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/Value.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/IntegerPart.h"
#include "foundation/NSDate.h"
#include "foundation/StringFormat.h"
#include "foundation/ValueAccess.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UILocalNotification.h"
#include "uikit/UNUserNotificationCenter.h"

namespace {
// The calendar's era unit: a repeat that never comes in practice.
constexpr long kGuessNotifyEraCalendarUnit = 2;
constexpr UIUserNotificationType kGuessNotifyBadgeSoundAlert =
    UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;
constexpr unsigned kGuessNotifyAuthorisation =
    UNAuthorizationOptionBadge | UNAuthorizationOptionSound | UNAuthorizationOptionAlert;
// A delay truncated to 0 would be refused by the newer centre.
constexpr std::int64_t kGuessNotifyLeastDelay = 1;
// A start already past is reminded of this long after subscribing.
constexpr std::int64_t kGuessNotifyPastStartDelay = 3;

// Appended to the match id so that the reminders of one amateur match get distinct identifiers: id
// "42" gives "42 signUpStart", "42 signUpEnd", "42 start" and "42 end". Adding, removing and
// re-arming must share these strings, or a cancel would look for an identifier that was not
// scheduled.
constexpr const char* kSignUpStartSuffix = " signUpStart";
constexpr const char* kSignUpEndSuffix = " signUpEnd";
constexpr const char* kPlayStartSuffix = " start";
constexpr const char* kPlayEndSuffix = " end";
// This wording is also a parsing pattern: titleOfSignUpText strips the parts around the
// placeholder from stored rows. If it changes, rows saved with the earlier wording no longer yield
// their title.
constexpr const char* kSignUpTextFormat = "你订阅的 %@ 赛事现在开始报名。";
constexpr const char* kSignUpEndTextFormat = "你订阅的 %@ 赛事报名已结束。";
constexpr const char* kPlayStartTextFormat = "你订阅的 %@ 赛事比赛开始。";
constexpr const char* kPlayEndTextFormat = "你订阅的 %@ 赛事比赛已结束。";

// The version is compared as a number: "9.3.5" reads as 9.3 and "10.0.1" as 10. A comparison as
// text would put "10" before "9".
bool usesNotificationCentre() {
    return std::atof(UIDevice::currentDevice()->systemVersion().c_str()) >= 10;
}

// Without a user this is 0, and adding and removing both use it, so a row saved while signed out
// is deleted under the same id while signed out.
std::int64_t signedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}

double deviceNow() { return NSDate::now().timeIntervalSince1970(); }

// Whole seconds from now until `time`; none for a time no reminder can wait
// for (a far time a reply sent, such as 1e300).
std::optional<std::int64_t> delayUntil(double time) { return num::integerPartOf<std::int64_t>(time - deviceNow()); }

// A time that cannot be turned into seconds takes the same path as a past one. A start 600 s ahead
// gives 600, one 20 s ago gives 3; a 0 is kept here and raised to 1 by registerLocalNotification.
std::int64_t startDelay(double start) {
    const auto delay = delayUntil(start).value_or(-1);
    return delay < 0 ? kGuessNotifyPastStartDelay : delay;
}

std::string teamName(const Ref<OVEsportTeamModel>& team) { return team ? team->name : std::string(); }

// The right team fills the first placeholder and the left team the second; a missing team leaves
// its place empty.
std::string matchText(const OVEsportMatchModel& match) {
    return stringWithFormat("你订阅的%@队 VS %@队 已经开始了哦",
                                      {teamName(match.rightTeam), teamName(match.leftTeam)});
}

std::string amateurText(const char* format, const std::string& title) {
    return stringWithFormat(format, {title.empty() ? std::string("比赛") : title});
}

// The title inside a stored sign-up text; the whole text when it is not one.
std::string titleOfSignUpText(const std::string& text) {
    // The format is cut at its placeholder into a fixed head and tail, and what lies between them
    // in the stored text is the title.
    const std::string format = kSignUpTextFormat;
    const auto at = format.find("%@");
    const std::string head = format.substr(0, at), tail = format.substr(at + 2);
    // The length test must come first: it makes sure head and tail fit without overlapping, and it
    // keeps the unsigned text.size() - tail.size() from wrapping round.
    if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
        // amateurText replaces an empty title with "比赛", so a row whose text does not fit still
        // gets a readable reminder.
        return {};
    }
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// The identifier a notification is known by on both interfaces: a bet
// reminder's own, else its "matchId".
std::string identifierOf(const Value& userInfo) {
    const std::string matchId = stringForKey(userInfo, "matchId");
    const std::string betId = stringForKey(userInfo, "betId");
    // An explicit "betType" decides where there is one; re-armed rows need it, because a plain
    // match row repeats its match id as the bet id. Info built on subscribing has no "betType", so
    // the ids decide: match "7" with bet "9" gives "bet 9", match "7" with an empty bet id gives
    // "7".
    const bool betReminder = objectForKey(userInfo, "betType") ? integerForKey(userInfo, "betType") == 1
                                                                : (!betId.empty() && betId != matchId);
    return betReminder ? OVEsportGuessNotifyUtil::betIdentifier(betId) : matchId;
}

// On the newer centre a reminder may be waiting or already shown, so both lists are cleared of it.
// Earlier systems store no identifier, so it is worked out again from each notification's user
// info.
void cancelByIdentifier(const std::string& identifier) {
    if (usesNotificationCentre()) {
        auto centre = UNUserNotificationCenter::currentNotificationCenter();
        centre->removeDeliveredNotificationsWithIdentifiers({identifier});
        centre->removePendingNotificationRequestsWithIdentifiers({identifier});
        return;
    }
    auto app = UIApplication::sharedApplication();
    // Held in a local so that cancelling inside the loop does not alter the list being walked.
    const auto scheduled = app->scheduledLocalNotifications();
    for (const auto& notification : scheduled) {
        if (identifierOf(notification.userInfo()) == identifier) app->cancelLocalNotification(notification);
    }
}

// Rebuilds the user info from a row, with the keys identifierOf reads; an unset optional becomes
// empty text. "startTime" is the row's number of seconds here, while match and bet subscriptions
// put the match's own text there.
Value rearmedUserInfo(const OVDbLocalNotifyModel& row) {
    if (row.type == 0) {
        return Value{{"matchId", row.typeId.value_or("")}, {"type", row.type},
                     {"betId", row.betTypeId.value_or("")}, {"betType", row.betType},
                     {"betName", row.alertBody.value_or("")}, {"startTime", row.notifyTime}};
    }
    // An amateur row stands for its play start: that reminder's text and
    // identifier, so that unsubscribing cancels it.
    return Value{{"matchId", row.typeId.value_or("") + kPlayStartSuffix},
                 {"title", amateurText(kPlayStartTextFormat, titleOfSignUpText(row.alertBody.value_or("")))},
                 {"type", row.type}, {"startTime", row.notifyTime}};
}
}  // namespace

std::string OVEsportGuessNotifyUtil::betIdentifier(const std::string& betId) { return "bet " + betId; }

// A match without an id or with an unreadable start is refused before anything is stored. The row
// holds the match id as both typeId and betTypeId with betType 0, while the user info leaves the
// bet id empty; both shapes lead identifierOf to the plain match id.
bool OVEsportGuessNotifyUtil::addLocalNotifyWithMatch(const OVEsportMatchModel& match) {
    const auto start = OVEsportMatchModel::unixSeconds(match.startTime);
    if (match.matchId.empty() || !start) return false;
    auto row = New<OVDbLocalNotifyModel>();
    row->userId = signedInUid();
    row->type = 0;
    row->typeId = match.matchId;
    row->betType = 0;
    row->betTypeId = match.matchId;
    row->alertBody = matchText(match);
    row->notifyTime = *start;
    if (!OVDBLocalNotifyService::saveOrUpdateNews(row)) return false;
    const Value info{{"matchId", match.matchId}, {"betId", ""},
                     {"betName", match.game ? match.game->name : std::string()}, {"type", 0},
                     {"startTime", match.startTime}};
    registerLocalNotification(startDelay(static_cast<double>(*start)), info, *row->alertBody);
    return true;
}

// A failed delete returns before the cancel, so a row that is still stored keeps its reminder.
bool OVEsportGuessNotifyUtil::removeLocalNotifyWithMatch(const OVEsportMatchModel& match) {
    if (!OVDBLocalNotifyService::deleteBetWithMatchId(match.matchId, signedInUid())) return false;
    cancelByIdentifier(match.matchId);
    return true;
}

bool OVEsportGuessNotifyUtil::addLocalNotifyWithBet(const OVEsportBetModel& bet) {
    if (bet.betId.empty()) return false;
    const auto& match = bet.match;
    const std::string startText = match ? match->startTime : std::string();
    // A match with a start that cannot be read gets no reminder at a made-up time.
    const auto matchStart = match ? OVEsportMatchModel::unixSeconds(startText) : std::optional<std::int64_t>(0);
    if (!matchStart) return false;
    // Without a match this is 0, which startDelay finds long past, so the reminder comes 3 s after
    // subscribing. The row keeps the 0 as well, so addAllCurrentNotify passes over it later.
    const std::int64_t start = *matchStart;
    auto row = New<OVDbLocalNotifyModel>();
    row->userId = signedInUid();
    row->type = 0;
    // Stays unset for a bet without a match; betType 1 together with the bet's id is what
    // identifies the row's reminder.
    if (match) row->typeId = match->matchId;
    row->betType = 1;
    row->betTypeId = bet.betId;
    row->alertBody = match ? matchText(*match) : stringWithFormat("%@ 已经开始了哦", {bet.name});
    row->notifyTime = start;
    if (!OVDBLocalNotifyService::saveOrUpdateNews(row)) return false;
    // Without a match there is no start: the entry is empty.
    const Value info{{"matchId", match ? match->matchId : std::string()}, {"betId", bet.betId},
                     {"betName", bet.name}, {"type", 0}, {"startTime", startText}};
    registerLocalNotification(startDelay(static_cast<double>(start)), info, *row->alertBody);
    return true;
}

// Cancels the prefixed identifier, so a plain reminder of the same match stays pending.
bool OVEsportGuessNotifyUtil::removeLocalNotifyWithBet(const OVEsportBetModel& bet) {
    if (!OVDBLocalNotifyService::deleteBet(bet.betId, signedInUid())) return false;
    cancelByIdentifier(betIdentifier(bet.betId));
    return true;
}

// One row stands for all the reminders of the match: its time is the play start and its body the
// sign-up text, from which re-arming recovers the title. A readable play start is therefore
// required, even if the other three times are usable.
bool OVEsportGuessNotifyUtil::addLocalNotifyWithWholePeopleMatch(const OVEsportMatchDetailModel& match) {
    // A start that is no time in seconds gets no reminder at a made-up time.
    const auto start = num::integerPartOf<std::int64_t>(match.startTime);
    if (match.id_.empty() || !start) return false;
    const std::string signUpText = amateurText(kSignUpTextFormat, match.title);
    auto row = New<OVDbLocalNotifyModel>();
    row->userId = signedInUid();
    row->type = 1;
    row->typeId = match.id_;
    row->betType = 0;
    row->betTypeId = std::string();
    row->alertBody = signUpText;
    row->notifyTime = *start;
    if (!OVDBLocalNotifyService::saveOrUpdateNews(row)) return false;
    const struct {
        double time;
        const char* suffix;
        std::string text;
    } reminders[] = {
        {match.signUpStartTime, kSignUpStartSuffix, signUpText},
        {match.signUpEndTime, kSignUpEndSuffix, amateurText(kSignUpEndTextFormat, match.title)},
        {match.startTime, kPlayStartSuffix, amateurText(kPlayStartTextFormat, match.title)},
        {match.endTime, kPlayEndSuffix, amateurText(kPlayEndTextFormat, match.title)},
    };
    for (const auto& reminder : reminders) {
        const auto delay = delayUntil(reminder.time);
        // A moment already past is left out, not reminded of late as a plain match is. If sign-up
        // opened an hour ago its delay is -3600 and it is skipped, while play starting in two
        // hours is scheduled with 7200.
        if (!delay || *delay < 0) continue;
        registerLocalNotification(*delay,
                                  Value{{"matchId", match.id_ + reminder.suffix}, {"title", reminder.text},
                                        {"type", 1}, {"startTime", reminder.time}},
                                  reminder.text);
    }
    // True means the row was saved; it is returned even when all four moments were past and
    // nothing was scheduled.
    return true;
}

bool OVEsportGuessNotifyUtil::removeLocalNotifyWithWholePeopleMatch(const OVEsportMatchDetailModel& match) {
    if (!OVDBLocalNotifyService::deleteBetWithMatchId(match.id_, signedInUid())) return false;
    // The row does not record which moments were still ahead on subscribing, so each of the four
    // identifiers is tried.
    for (const char* suffix : {kSignUpStartSuffix, kSignUpEndSuffix, kPlayStartSuffix, kPlayEndSuffix}) {
        cancelByIdentifier(match.id_ + suffix);
    }
    return true;
}

void OVEsportGuessNotifyUtil::addAllCurrentNotify() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (!user) return;
    for (const auto& row : OVDBLocalNotifyService::queryWithUserId(std::to_string(user->uid))) {
        // rearmedUserInfo treats whatever is not type 0 as an amateur match, so rows of other
        // types have to be stopped here.
        if (!row || (row->type != 0 && row->type != 1)) continue;
        const auto delay = delayUntil(static_cast<double>(row->notifyTime));
        if (!delay || *delay < 0) continue;  // past reminders stay in the table unscheduled
        const Value info = rearmedUserInfo(*row);
        // An amateur row's stored body announces sign-up, but the re-armed reminder is the one for
        // the play start, so its text comes from the rebuilt title.
        const std::string body = row->type == 1 ? stringForKey(info, "title") : row->alertBody.value_or("");
        // Safe to repeat for a reminder that is still pending: registration goes by identifier, so
        // it is replaced and not doubled.
        registerLocalNotification(*delay, info, body);
    }
}

void OVEsportGuessNotifyUtil::removeAllCurrentNotify() {
    if (usesNotificationCentre()) {
        auto centre = UNUserNotificationCenter::currentNotificationCenter();
        centre->removeAllDeliveredNotifications();
        centre->removeAllPendingNotificationRequests();
        return;
    }
    auto app = UIApplication::sharedApplication();
    const auto scheduled = app->scheduledLocalNotifications();
    for (const auto& notification : scheduled) app->cancelLocalNotification(notification);
}

void OVEsportGuessNotifyUtil::registerLocalNotification(std::int64_t delay, const Value& alertDict,
                                                        const std::string& alertBody) {
    delay = std::max(delay, kGuessNotifyLeastDelay);
    // Taken from the user info alone, so a caller must supply "matchId" or the bet keys. Two infos
    // that give the same identifier replace each other.
    const std::string identifier = identifierOf(alertDict);
    if (usesNotificationCentre()) {
        auto centre = UNUserNotificationCenter::currentNotificationCenter();
        // The answer is not waited for; the request is added below either way.
        centre->requestAuthorizationWithOptions(kGuessNotifyAuthorisation);
        centre->getNotificationSettingsWithCompletionHandler([](const UNNotificationSettings&) {});
        UNNotificationRequest request;
        request.identifier = identifier;
        request.content.body = alertBody;
        request.content.sound = UNNotificationSoundDefault;
        request.content.userInfo = alertDict;
        request.trigger = UNTimeIntervalNotificationTrigger{static_cast<double>(delay), false};
        centre->addNotificationRequest(request);  // a pending one of the same identifier is replaced
        return;
    }
    // Scheduling again replaces, as the newer centre does.
    cancelByIdentifier(identifier);
    UILocalNotification notification;
    // This interface wants a moment instead of a delay, so the clock is added back: at 1000 a
    // delay of 60 fires at 1060.
    notification.fireDate = NSDate::dateWithTimeIntervalSince1970(deviceNow() + static_cast<double>(delay));
    notification.timeZone = NSTimeZone::defaultTimeZone().name();
    notification.repeatInterval = kGuessNotifyEraCalendarUnit;
    notification.alertBody = alertBody;
    notification.soundName = UILocalNotificationDefaultSoundName;
    notification.setUserInfo(alertDict);
    auto app = UIApplication::sharedApplication();
    // Comes before scheduling, since the system presents only the kinds of alert the app has
    // registered for.
    app->registerUserNotificationSettings(UIUserNotificationSettings{kGuessNotifyBadgeSoundAlert});
    app->scheduleLocalNotification(notification);
}

// On system version 10 and later the key plays no part: the value is taken as the identifier, so a
// bet reminder needs its "bet " prefix. Earlier systems compare the value with the user-info entry
// under the key, and there only the first match is cancelled.
void OVEsportGuessNotifyUtil::cancelLocalNotificationWithKey(const std::string& key, const std::string& value) {
    if (usesNotificationCentre()) {
        cancelByIdentifier(value);
        return;
    }
    auto app = UIApplication::sharedApplication();
    const auto scheduled = app->scheduledLocalNotifications();
    for (const auto& notification : scheduled) {
        const Value* found = objectForKey(notification.userInfo(), key);
        // Entries that are not text, such as the number under "type", are passed over before their
        // text is read.
        if (found && found->is_string() && found->get<std::string>() == value) {
            app->cancelLocalNotification(notification);
            return;
        }
    }
}
