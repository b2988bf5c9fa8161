#pragma once
// The news feed's video channel ("139078") as a league page's page: no
// channel menus, no "nothing more" message, loaded as soon as it is built.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "news/OVInfoVideoViewController.h"

class OVESportMatchVideoVC : public OVInfoVideoViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr const char* kVideoChannelCode = "139078";

    OVESportMatchVideoVC();
    void viewDidLoad() override;

    std::string segmentTitle() override { return "赛事视频"; }
    std::optional<std::string> segmentImage() override { return std::string("esport_match_video_icon_nor"); }
    std::optional<std::string> segmentSelectedImage() override { return std::string("esport_match_video_icon_sel"); }
    Ref<UIScrollView> streachScrollView() override;
};
