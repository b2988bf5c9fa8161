#pragma once
// The signed-in user's avatar URL and display name as the personal centre
// keeps them.
#include <string>

#include "core/NSObject.h"

class OVPersonalInfosCache : public NSObject {
public:
    static Ref<OVPersonalInfosCache> instance();

    const std::string& photoUrl() const { return photoUrl_; }
    void setPhotoUrl(std::string url) { photoUrl_ = std::move(url); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string name) { userName_ = std::move(name); }

private:
    std::string photoUrl_;
    std::string userName_;
};
