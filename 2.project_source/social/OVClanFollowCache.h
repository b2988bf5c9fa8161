#pragma once
// Which community accounts are the host accounts of registered teams, so
// that their home pages open as team home pages. Least form: the team
// subsystem fills the list once it loads its teams; until then it is empty.
#include <cstdint>
#include <mutex>
#include <set>

#include "core/NSObject.h"

class OVClanFollowCache : public NSObject {
public:
    static Ref<OVClanFollowCache> sharedInstance();
    bool isClanHoster(std::int64_t uid) const;
    void setClanHosters(std::set<std::int64_t> uids);

private:
    mutable std::mutex mutex_;
    std::set<std::int64_t> hosters_;
};
