#pragma once
// A user's home page; as the root of the "me" tab it shows the signed-in
// user's own page. Stand-in until the home page is built: an empty list.
#include <cstdint>

#include "base/OVStandInListViewController.h"

class OVTweetHomeVC : public OVStandInListViewController {
public:
    // A new home screen for the user. Registered teams' home pages are not
    // built yet, so every id gets the user's home screen.
    static Ref<OVTweetHomeVC> getUserOrClanHomeVCWithUid(std::int64_t uid);
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }

    // The page is a tab root; as the root of the "me" tab it is titled like
    // that tab.
    bool isMainHome() const { return isMainHome_; }
    void setIsMainHome(bool on);
    // The user type the home-page request sends (0 for the tab root).
    std::int64_t userType() const { return userType_; }
    void setUserType(std::int64_t type) { userType_ = type; }

private:
    bool isMainHome_ = false;
    std::int64_t userType_ = 0;
    std::int64_t uid_ = 0;
};
