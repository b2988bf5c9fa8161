/*
 * Forwards the reminder calls of the screens to the localnotify table. Nearly all take the user
 * from the caller; one overload looks up the signed-in user itself. Saving takes no user argument,
 * because the model carries its own userId.
 */
#include "8_db/notify/OVDBLocalNotifyService.h"

#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/notify/OVDbLocalNotify.h"
#include "8_db/notify/OVLocalNotifyManager.h"

namespace {
// Fetched through the shared manager on each call, so this service holds no table reference across
// a resetSharedInstance.
Ref<OVDbLocalNotify> table() { return OVLocalNotifyManager::shareDbManager()->localNotifyDb(); }
}  // namespace

bool OVDBLocalNotifyService::isCollectWholePeopleMatch(const OptString& matchId) {
    auto uid = OVDbSignedInUser::uid();
    // The order of the test matters: uid is dereferenced only once it is known to be present.
    return uid && isCollectWholePeopleMatch(matchId, *uid);
}
bool OVDBLocalNotifyService::isCollectWholePeopleMatch(const OptString& matchId, std::int64_t userId) {
    return table()->isCollectWholePeopleMatch(matchId, userId);
}
bool OVDBLocalNotifyService::isBetMatchExist(const OptString& matchId, std::int64_t userId) {
    return table()->isBetMatchExist(matchId, userId);
}
bool OVDBLocalNotifyService::isBetExist(const OptString& betId, std::int64_t userId) {
    return table()->isBetExist(betId, userId);
}
bool OVDBLocalNotifyService::saveOrUpdateNews(const Ref<OVDbLocalNotifyModel>& model) {
    return table()->saveOrUpdateNews(model);
}
bool OVDBLocalNotifyService::deleteBet(const OptString& betId, std::int64_t userId) {
    return table()->deleteBet(betId, userId);
}
bool OVDBLocalNotifyService::deleteBetWithMatchId(const OptString& matchId, std::int64_t userId) {
    return table()->deleteBetWithMatchId(matchId, userId);
}
// Takes the user id as text, unlike the other calls here, which take a number.
std::vector<Ref<OVDbLocalNotifyModel>> OVDBLocalNotifyService::queryWithUserId(const std::string& userId) {
    return table()->queryWithUserId(userId);
}
