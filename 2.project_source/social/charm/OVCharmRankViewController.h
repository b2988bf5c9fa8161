#pragma once
// The global charm ranking: three ranking tabs (all time, month, week).
#include "container/OVSegmentPageViewController.h"

class OVCharmRankViewController : public OVSegmentPageViewController {
public:
    OVCharmRankViewController();
    ~OVCharmRankViewController() override;

    void viewDidLoad() override;
};
