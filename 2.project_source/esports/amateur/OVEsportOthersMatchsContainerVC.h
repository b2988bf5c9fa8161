#pragma once
// Another player's matches, teams and honours behind a three-title bar,
// pushed from that player's home ("TA的比赛"). The router opens it by name
// with the player's "uid".
#include <cstdint>

#include "container/OVMenuDisplayVC.h"

class OVEsportOthersMatchsContainerVC : public OVMenuDisplayVC {
public:
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }

    void viewDidLoad() override;
    void setUpAllViewController();

private:
    std::int64_t uid_ = 0;
};
