#pragma once
// A user's charm page: the charm header (values and ranks of the three
// periods) over three contributor tabs; the right button opens the global
// ranking. The opener hands the user home model before the push.
#include <cstdint>

#include "container/OVSegmentPageViewController.h"

class OVCharmDetailHeaderView;
class OVTweetUserHomeModel;

class OVCharmDetailViewController : public OVSegmentPageViewController {
public:
    explicit OVCharmDetailViewController(std::int64_t uid);
    ~OVCharmDetailViewController() override;

    std::int64_t uid() const { return uid_; }
    void setUserHomeModel(const Ref<OVTweetUserHomeModel>& model) { userHomeModel_ = model; }
    const Ref<OVCharmDetailHeaderView>& charmHeaderView() const { return charmHeaderView_; }

    void viewDidLoad() override;
    void charmRankClick();
    void getCharmDetail();

private:
    std::int64_t uid_ = 0;
    Ref<OVTweetUserHomeModel> userHomeModel_;
    Ref<OVCharmDetailHeaderView> charmHeaderView_;
};
