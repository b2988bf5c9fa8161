/*
 * Keeps two uid lists for the process and tells observers when the first one changes. The followed
 * list lives in memory only and is unset until a reply or a local follow fills it; every change to
 * it goes through setUidsArray, which also sends the event. The team-account list is read from the
 * user defaults on first use and written back whenever it is replaced. Sign-in and sign-out
 * notifications drive the loading and clearing, so the instance must exist before a sign-in for
 * that sign-in to load anything.
 */
#include "social/clan/OVClanFollowCache.h"

#include <algorithm>

#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVBattleModelRsp.h"
#include "core/NSNotificationCenter.h"
#include "foundation/ValueAccess.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"

namespace {
// A function-local static is built on first use, so the slot is ready whatever the order of static
// initialisation; instance() fills it and the test reset empties it.
Ref<OVClanFollowCache>& clanFollowCacheSlot() {
    static Ref<OVClanFollowCache> slot;
    return slot;
}

// The uids of a reply list whose elements are numbers or numeric texts.
std::vector<std::int64_t> clanUidsOfList(const Value& list) {
    std::vector<std::int64_t> uids;
    if (!list.is_array()) return uids;
    for (const auto& element : list) {
        // Elements of other kinds, such as null or an object, are skipped, so the result can be
        // shorter than the list.
        if (element.is_number() || element.is_string()) uids.push_back(integerValue(&element));
    }
    return uids;
}
}  // namespace

Ref<OVClanFollowCache> OVClanFollowCache::instance() {
    auto& slot = clanFollowCacheSlot();
    if (!slot) slot = New<OVClanFollowCache>();
    return slot;
}

void OVClanFollowCache::resetSharedInstanceForTesting() { clanFollowCacheSlot().reset(); }

OVClanFollowCache::OVClanFollowCache() = default;

OVClanFollowCache::~OVClanFollowCache() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVClanFollowCache::didInit() {
    NSObject::didInit();
    auto& centre = NSNotificationCenter::defaultCenter();
    // Weak, so the registrations do not keep the cache alive after the test reset lets go of it.
    Weak<OVClanFollowCache> weak = weakSelf<OVClanFollowCache>();
    centre.addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->userLogoutNotify(note);
    });
    centre.addObserver(this, messageTypeOfPostLoginSuccess, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->userLoginNotify(note);
    });
}

void OVClanFollowCache::getFollowClanUids() {
    Weak<OVClanFollowCache> weak = weakSelf<OVClanFollowCache>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_9Params(), "12-9",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = as<OVPostBaseModel>(reply);
            // An empty array passes this check and becomes a known, empty followed list, which
            // differs from the unset state after sign-out.
            if (!self || !rsp || rsp->code != 0 || !rsp->data.is_array()) return;
            self->setUidsArray(clanUidsOfList(rsp->data));
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVClanFollowCache::getClanHosterUids() {
    Weak<OVClanFollowCache> weak = weakSelf<OVClanFollowCache>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_1ParamWithStart(0, kClanHosterPageSize, 0), "12-1",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = as<OVBattleModelRsp>(reply);
            // An empty list is not stored, so hasStoredClanHosterUids stays false and the next
            // sign-in asks again.
            if (!self || !rsp || rsp->code != 0 || rsp->dataModel.empty()) return;
            std::vector<std::int64_t> uids;
            for (const auto& team : rsp->dataModel) {
                if (team) uids.push_back(team->uid);
            }
            self->setClanHosterUids(std::move(uids));
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVClanFollowCache::setUidsArray(std::optional<std::vector<std::int64_t>> uids) {
    // The list is replaced before the event goes out, so observers that query the cache see the
    // new state. The event is sent even if the content is the same.
    uidsArray_ = std::move(uids);
    sendFollowChangedEvent();
}

bool OVClanFollowCache::isFollowedWithUid(std::int64_t uid) const {
    return uidsArray_ && std::find(uidsArray_->begin(), uidsArray_->end(), uid) != uidsArray_->end();
}

void OVClanFollowCache::addNewFollowWithUid(std::int64_t uid) {
    // An unset list counts as empty here, so the first follow turns it into a list of one.
    // Duplicates are not filtered; removeFollowWithUid takes out every copy of a uid.
    auto uids = uidsArray_.value_or(std::vector<std::int64_t>{});
    uids.push_back(uid);
    setUidsArray(std::move(uids));
}

void OVClanFollowCache::removeFollowWithUid(std::int64_t uid) {
    auto uids = uidsArray_.value_or(std::vector<std::int64_t>{});
    uids.erase(std::remove(uids.begin(), uids.end(), uid), uids.end());
    setUidsArray(std::move(uids));
}

void OVClanFollowCache::addFollowChangedObserver(const Ref<NSObject>& observer, FollowChanged selector) {
    if (!observer) return;
    // Registering again replaces the earlier selector instead of causing two calls. It also drops
    // a stale entry whose address the new observer has taken over.
    removeFollowChangedObserver(observer.get());
    observers_.push_back({observer, observer.get(), std::move(selector)});
}

void OVClanFollowCache::removeFollowChangedObserver(const NSObject* observer) {
    // Compared by raw address without locking, so an observer can still be removed once its weak
    // reference has expired.
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [observer](const ObserverEntry& entry) { return entry.key == observer; }),
                     observers_.end());
}

void OVClanFollowCache::sendFollowChangedEvent() {
    // A copy: an observer may add or remove observers while it is told.
    const auto entries = observers_;
    // Gone observers are only noted in the loop and erased from the live list afterwards. An entry
    // removed during the round is still called if its object lives; one added waits for the next
    // event.
    bool gone = false;
    for (const auto& entry : entries) {
        auto observer = entry.observer.lock();
        if (!observer) {
            gone = true;
            continue;
        }
        if (entry.selector) entry.selector(*this);
    }
    if (gone) {
        observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                        [](const ObserverEntry& entry) { return entry.observer.expired(); }),
                         observers_.end());
    }
}

bool OVClanFollowCache::isClanHoster(std::int64_t uid) const {
    const auto& uids = clanHosterUids();
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

const std::vector<std::int64_t>& OVClanFollowCache::clanHosterUids() const {
    // Read once and remembered, even when nothing was stored; later calls do not go back to the
    // defaults. The member is mutable so that const queries can fill it.
    if (!clanHosterUids_) {
        clanHosterUids_ = clanUidsOfList(NSUserDefaults::standardUserDefaults()->arrayForKey(kClanHosterUidsKey));
    }
    return *clanHosterUids_;
}

bool OVClanFollowCache::hasStoredClanHosterUids() const { return !clanHosterUids().empty(); }

void OVClanFollowCache::setClanHosterUids(std::vector<std::int64_t> uids) {
    Value stored = Value::array();
    for (const auto uid : uids) stored.push_back(uid);
    // The stored copy and the one in memory are replaced together, so a query after this needs no
    // reload. The uids are copied into the stored value before the vector is moved away.
    NSUserDefaults::standardUserDefaults()->setObject(kClanHosterUidsKey, stored);
    clanHosterUids_ = std::move(uids);
}

void OVClanFollowCache::userLogoutNotify(const NSNotification&) {
    // Observers are dropped first, so the event sent by setUidsArray reaches no one; they must
    // register again to hear of later changes.
    observers_.clear();
    setUidsArray(std::nullopt);
}

void OVClanFollowCache::userLoginNotify(const NSNotification&) {
    getFollowClanUids();
    if (!hasStoredClanHosterUids()) getClanHosterUids();
}
