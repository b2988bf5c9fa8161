#pragma once
// The regular-season tab of the match overview: the season ranking, loaded
// by a pull (started at once when the view loads).
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "news/OVInfoMatchListVC.h"

class OVInfoMatchPreVC : public OVInfoMatchListVC, public OVSegmentPageViewControllerDelegate {
public:
    void viewDidLoad() override;
    std::string segmentTitle() override { return "常规赛"; }
    Ref<UIScrollView> streachScrollView() override;
};
