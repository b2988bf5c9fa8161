#pragma once
// The teams the signed-in user follows ("12-9") and the uids of every team
// account (kept in the user defaults under "ClanHosterUidsKey"), so that a
// uid opens a team home page instead of a user home page. One instance for
// the process; main thread only.
//
// After each community sign-in it loads the followed teams and, while no
// team-account list is stored, the team list ("12-1"); sign-out forgets the
// followed teams but keeps the team accounts.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/NSObject.h"

class NSNotification;

class OVClanFollowCache : public NSObject {
public:
    static constexpr const char* kClanHosterUidsKey = "ClanHosterUidsKey";
    // Teams asked for when the team accounts are loaded.
    static constexpr std::int64_t kClanHosterPageSize = 100;

    static Ref<OVClanFollowCache> instance();
    static Ref<OVClanFollowCache> sharedInstance() { return instance(); }
    // Tests: forget the shared instance (its observers and lists).
    static void resetSharedInstanceForTesting();

    OVClanFollowCache();
    ~OVClanFollowCache() override;

    // "12-9": a code-0 reply replaces the followed list; anything else keeps it.
    void getFollowClanUids();
    // "12-1" (limit 100): the uids of a non-empty code-0 list become the team accounts.
    void getClanHosterUids();

    const std::optional<std::vector<std::int64_t>>& uidsArray() const { return uidsArray_; }
    void setUidsArray(std::optional<std::vector<std::int64_t>> uids);
    bool isFollowedWithUid(std::int64_t uid) const;
    void addNewFollowWithUid(std::int64_t uid);
    void removeFollowWithUid(std::int64_t uid);

    // Observers are held weakly: one that is gone is skipped and dropped.
    using FollowChanged = std::function<void(OVClanFollowCache& cache)>;
    void addFollowChangedObserver(const Ref<NSObject>& observer, FollowChanged selector);
    void removeFollowChangedObserver(const NSObject* observer);
    std::size_t observerCount() const { return observers_.size(); }
    void sendFollowChangedEvent();

    bool isClanHoster(std::int64_t uid) const;
    const std::vector<std::int64_t>& clanHosterUids() const;
    void setClanHosterUids(std::vector<std::int64_t> uids);
    bool hasStoredClanHosterUids() const;

    void userLogoutNotify(const NSNotification& notification);
    void userLoginNotify(const NSNotification& notification);

protected:
    void didInit() override;

private:
    struct ObserverEntry {
        Weak<NSObject> observer;
        const NSObject* key = nullptr;
        FollowChanged selector;
    };

    std::optional<std::vector<std::int64_t>> uidsArray_;
    std::vector<ObserverEntry> observers_;
    mutable std::optional<std::vector<std::int64_t>> clanHosterUids_;
};
