#pragma once
// The news feed's match-news channel ("133603") as a league page's page;
// it asks the server only when the channel's cache is missing or stale.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "news/OVInfoViewController.h"

class OVESportMatchInfoVC : public OVInfoViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr const char* kMatchNewsChannelCode = "133603";

    OVESportMatchInfoVC();
    void viewDidLoad() override;

    std::string segmentTitle() override { return "赛事资讯"; }
    std::optional<std::string> segmentImage() override { return std::string("esport_match_info_icon_nor"); }
    std::optional<std::string> segmentSelectedImage() override { return std::string("esport_match_info_icon_sel"); }
    Ref<UIScrollView> streachScrollView() override;
};
