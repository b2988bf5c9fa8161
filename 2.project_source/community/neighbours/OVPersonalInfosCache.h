#pragma once
// The signed-in user's avatar URL and display name as the personal centre
// keeps them.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVPersonalInfosCache : public NSObject {
public:
    static Ref<OVPersonalInfosCache> instance();

    const std::string& photoUrl() const { return photoUrl_; }
    void setPhotoUrl(std::string url) { photoUrl_ = std::move(url); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string name) { userName_ = std::move(name); }
    // The signed-in user's server area (0: none chosen).
    std::int64_t areaid() const { return areaid_; }
    void setAreaid(std::int64_t areaid) { areaid_ = areaid; }

private:
    std::string photoUrl_;
    std::string userName_;
    std::int64_t areaid_ = 0;
};
