/*
 * Answers membership questions from one shared, mutex-guarded set of uids.
 */
#include "social/OVClanFollowCache.h"

Ref<OVClanFollowCache> OVClanFollowCache::sharedInstance() {
    static const Ref<OVClanFollowCache> instance = New<OVClanFollowCache>();
    return instance;
}

bool OVClanFollowCache::isClanHoster(std::int64_t uid) const {
    std::lock_guard lock(mutex_);
    return hosters_.count(uid) > 0;
}

// Replaces the whole set; earlier uids are not merged.
void OVClanFollowCache::setClanHosters(std::set<std::int64_t> uids) {
    std::lock_guard lock(mutex_);
    hosters_ = std::move(uids);
}
