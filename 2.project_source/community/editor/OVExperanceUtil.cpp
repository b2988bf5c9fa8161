/*
 * Keeps an experience record per user in the user defaults and answers questions about levels from
 * it. A change notification is turned into a record, stored under the signed-in user's key,
 * flagged in memory and then announced to listeners. The posting checks read that stored record
 * back, not the user's profile, while genExpModel and setOldRankDefaults start from the profile.
 * The level arithmetic works on a fixed table and needs no user.
 */
#include "community/editor/OVExperanceUtil.h"

#include <algorithm>
#include <mutex>

#include "community/OVPostApiData.h"
#include "community/OVPostNotifyManager.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVPostSendRetDataModel.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/ValueAccess.h"
#include "storage/NSUserDefaults.h"

namespace {

std::mutex& experanceUtilMutex() {
    static std::mutex mutex;
    return mutex;
}

Ref<OVExperanceUtil>& experanceUtilSlot() {
    static Ref<OVExperanceUtil> shared;
    return shared;
}

Ref<OVPostLoginUserInfo> experanceSignedInUser() { return OVPostApiData::sharedInstance()->userInfo(); }

Value experanceRecord(std::int64_t currentExperience, std::int64_t rank, const std::string& rankName,
                      std::int64_t nextExp) {
    return Value{{"currentExperience", currentExperience}, {"rank", rank}, {"rankName", rankName}, {"nextExp", nextExp}};
}

}  // namespace

Ref<OVExperanceUtil> OVExperanceUtil::sharedInstance() {
    std::lock_guard lock(experanceUtilMutex());
    auto& slot = experanceUtilSlot();
    if (!slot) slot = New<OVExperanceUtil>();
    return slot;
}

// Assigning the slot drops its reference to the former helper, whose destructor removes its
// observer once nobody else holds it.
void OVExperanceUtil::resetSharedInstanceForTesting() {
    std::lock_guard lock(experanceUtilMutex());
    experanceUtilSlot() = New<OVExperanceUtil>();
}

void OVExperanceUtil::didInit() {
    // The callback holds a weak reference so that the registration does not keep the helper alive;
    // with a strong one the destructor, which unregisters, might not run.
    Weak<OVExperanceUtil> weak = weakSelf<OVExperanceUtil>();
    OVPostNotifyManager::addExperanceChangeAfterOperationWithObserer(this, [weak](const NSNotification& n) {
        if (auto self = weak.lock()) self->experanceChangeNotify(n);
    });
}

OVExperanceUtil::~OVExperanceUtil() { OVPostNotifyManager::removeExperanceChangeNotifyWithObserver(this); }

// User 42 gets "42_newRankDefaultsKey". Changing the suffix would orphan records already stored on
// devices.
std::string OVExperanceUtil::newRankDefaultsKey(std::int64_t uid) {
    return std::to_string(uid) + "_newRankDefaultsKey";
}

std::string OVExperanceUtil::oldRankDefaultsKey(std::int64_t uid) {
    return std::to_string(uid) + "_old_RankDefaultsKey";
}

// Accepts two payloads, raw JSON in a ValueObject or a parsed send reply, and brings both to the
// same record. Without a signed-in user, or with another payload, nothing is stored or announced.
void OVExperanceUtil::experanceChangeNotify(const NSNotification& notification) {
    const auto user = experanceSignedInUser();
    if (!user) return;
    Value record;
    if (const auto holder = as<ValueObject>(notification.object())) {
        const Value& data = holder->value;
        // A reply without this field carries no experience data; storing it would overwrite the
        // good record with zeros.
        if (!objectForKey(data, "currentExperience")) return;
        record = experanceRecord(integerForKey(data, "currentExperience"), integerForKey(data, "rank"),
                                 stringForKey(data, "rankName"), integerForKey(data, "nextExp"));
    } else if (const auto sent = as<OVPostSendRetDataModel>(notification.object())) {
        record = experanceRecord(sent->currentExperience, sent->rank, sent->rankName, sent->nextExp);
    } else {
        return;
    }
    // The record is stored and the flag set before the post, so a listener that reads either one
    // in its callback sees the new state.
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDictionary(newRankDefaultsKey(user->uid), record);
    defaults->synchronize();
    hasNewExperance_ = true;
    NSNotificationCenter::defaultCenter().post(MessageTypeOfNewExperence);
}

// Returns null when nobody is signed in or no dictionary is stored, so callers must check the
// result.
Ref<OVPostExpBaseModel> OVExperanceUtil::getNewExperanceRank() const {
    const auto user = experanceSignedInUser();
    if (!user) return nullptr;
    const Value stored = NSUserDefaults::standardUserDefaults()->dictionaryForKey(newRankDefaultsKey(user->uid));
    if (!stored.is_object()) return nullptr;
    return New<OVPostExpBaseModel>(stored);
}

// Overwrites the stored record quietly: unlike experanceChangeNotify it neither raises the flag
// nor posts.
void OVExperanceUtil::saveNewExperanceRank(const Ref<OVPostExpBaseModel>& model) const {
    const auto user = experanceSignedInUser();
    if (!model || !user) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDictionary(newRankDefaultsKey(user->uid),
                            experanceRecord(model->currentExperience, model->rank, model->rankName, model->nextExp));
    defaults->synchronize();
}

// Asks whether a record is stored, which stays true after setAlreadDealNewExperance clears the
// in-memory flag.
bool OVExperanceUtil::isExistNewExperance() const {
    const auto user = experanceSignedInUser();
    return user && !NSUserDefaults::standardUserDefaults()->objectForKey(newRankDefaultsKey(user->uid)).is_null();
}

void OVExperanceUtil::setOldRankDefaults() const {
    const auto user = experanceSignedInUser();
    if (!user) return;
    auto defaults = NSUserDefaults::standardUserDefaults();
    // The first stored record wins; later calls leave it alone even when the profile has moved on.
    if (!defaults->objectForKey(oldRankDefaultsKey(user->uid)).is_null()) return;
    defaults->setDictionary(oldRankDefaultsKey(user->uid), genExpModel()->transToDictionary());
    defaults->synchronize();
}

// Never returns null: without a user the model keeps its default values.
Ref<OVPostExpBaseModel> OVExperanceUtil::genExpModel() const {
    auto model = New<OVPostExpBaseModel>();
    if (const auto user = experanceSignedInUser()) {
        model->currentExperience = user->currentExperience;
        model->rank = user->rank;
        model->rankName = user->rankName;
        model->nextExp = user->nextExp;
    }
    return model;
}

// Entries are needs per level, not running totals: level 1 ends at 15, level 2 at 30, level 3 at
// 90.
std::vector<std::int64_t> OVExperanceUtil::experanceNeed() {
    return {15, 15, 60, 110, 300, 500, 1500, 2500, 3000, 4000, 23000, 15000, 20000, 30000, 50000, 50000, 150000,
            350000};
}

// Takes each level's need off the total until the rest fits. For 50: 50 - 15 - 15 leaves 20, and
// 20 of 60 is about 0.33.
double OVExperanceUtil::currentLevlPercent(std::int64_t experience) {
    const auto needs = experanceNeed();
    double remaining = static_cast<double>(experience);
    double share = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const auto need = static_cast<double>(needs[i]);
        // A total exactly on a border counts as the finished level: 15 gives 1.0 of level 1, not 0
        // of level 2.
        if (remaining - need <= 0) {
            share = remaining / need;
            break;
        }
        remaining -= need;
        // Past the last level the bar stays full.
        if (i + 1 == needs.size()) share = 1;
    }
    return std::clamp(share, 0.0, 1.0);
}

// Walks the table as currentLevlPercent does, so 50 gives "20/60" and 15 gives "15/15".
std::string OVExperanceUtil::currentLevlDesc(std::int64_t experience) {
    const auto needs = experanceNeed();
    std::int64_t remaining = experience;
    std::int64_t need = needs.front();
    bool reached = false;
    for (const auto entry : needs) {
        need = entry;
        if (remaining - entry <= 0) {
            reached = true;
            break;
        }
        remaining -= entry;
    }
    // A total beyond the table shows the last level as complete, "350000/350000", instead of the
    // leftover.
    if (!reached) remaining = needs.back();
    remaining = std::min(remaining, need);
    return std::to_string(remaining) + "/" + std::to_string(need);
}

double OVExperanceUtil::getCurrentLevelExp(std::int64_t level) {
    const auto needs = experanceNeed();
    // Levels count from 1 and the table from 0; level 0 gives 15 and level 99 gives 350000.
    const auto index = std::clamp<std::int64_t>(level, 1, static_cast<std::int64_t>(needs.size())) - 1;
    return static_cast<double>(needs[static_cast<std::size_t>(index)]);
}

// The comparison is strict, and a missing record counts as not allowed.
bool OVExperanceUtil::storedRankAbove(std::int64_t level) {
    const auto record = sharedInstance()->getNewExperanceRank();
    return record && record->rank > level;
}

// The three limits build on each other: rank 2 passes this check, rank 3 also the photo check,
// rank 4 all three.
bool OVExperanceUtil::canPostTweetContainMore() { return storedRankAbove(1); }
bool OVExperanceUtil::canPostTweetPhoto() { return storedRankAbove(2); }
bool OVExperanceUtil::canPostTweet() { return storedRankAbove(3); }
