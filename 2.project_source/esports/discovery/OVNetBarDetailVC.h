#pragma once
// One internet bar: a header with its logo, name and fee above two tabs,
// "基本信息" (name, level, address, phone, services) and "竞技活动" (the
// bar's amateur matches). Everything comes with the bar's model from the
// places query; the page asks for nothing. Sharing stacks the header, the
// tab bar and the whole current tab into one picture.
#include <cstdint>

#include "base/OVBaseViewController.h"

class OVEsportNetBarModel;
class OVNetBarBasicInfoVC;
class OVNetBarGamesVC;
class OVNetBarHeaderView;
class OVSegmentPageViewController;
class UIImage;

class OVNetBarDetailVC : public OVBaseViewController {
public:
    static constexpr double kShareDelay = 1.5;

    static double getSegHeaderHeight() { return 128; }
    static double getSegmentHeight() { return 40; }

    const Ref<OVEsportNetBarModel>& netBar() const { return netBar_; }
    void setNetBar(const Ref<OVEsportNetBarModel>& bar) { netBar_ = bar; }
    const Ref<OVNetBarBasicInfoVC>& infoVC() const { return infoVC_; }
    const Ref<OVNetBarGamesVC>& gamesVC() const { return gamesVC_; }
    const Ref<OVSegmentPageViewController>& segmentPageVC() const { return segmentPageVC_; }
    const Ref<OVNetBarHeaderView>& topView();

    void viewDidLoad() override;
    void buildView();
    void shareNetBar();
    // The header, the tab bar and the whole list of the tab on screen, stacked.
    Ref<UIImage> shareImage();

private:
    Ref<OVEsportNetBarModel> netBar_;
    Ref<OVNetBarBasicInfoVC> infoVC_;
    Ref<OVNetBarGamesVC> gamesVC_;
    Ref<OVSegmentPageViewController> segmentPageVC_;
    Ref<OVNetBarHeaderView> topView_;
};
