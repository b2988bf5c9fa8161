#pragma once
// A registered team's charm page: three contributor tabs, no header.
#include <cstdint>

#include "container/OVSegmentPageViewController.h"

class OVClanCharmDetailViewController : public OVSegmentPageViewController {
public:
    explicit OVClanCharmDetailViewController(std::int64_t clanUid);
    ~OVClanCharmDetailViewController() override;

    std::int64_t clanUid() const { return clanUid_; }
    void viewDidLoad() override;

private:
    std::int64_t clanUid_ = 0;
};
