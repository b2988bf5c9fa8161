#pragma once
// The playoffs tab of the match overview: the playoffs have no data source
// yet, so the tab loads nothing and stays empty.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "news/OVInfoMatchListVC.h"

class OVInfoMatchOffVC : public OVInfoMatchListVC, public OVSegmentPageViewControllerDelegate {
public:
    std::string segmentTitle() override { return "季后赛(未开始)"; }
    Ref<UIScrollView> streachScrollView() override;
};
