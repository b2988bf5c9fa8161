#pragma once
// The two-page ranking of all guessing players: rate of return first, total
// earnings second, both for the given player, and a share of the current
// page's whole list.
#include "container/OVSegmentPageViewController.h"

class OVEsportGuessTotalListVC;
class OVEsportGuessTotalRateListVC;
class OVEsportUserModel;

class OVEsportGuessRankMainVC : public OVSegmentPageViewController {
public:
    explicit OVEsportGuessRankMainVC(Ref<OVEsportUserModel> user);

    void viewDidLoad() override;
    void shareEsportList();
    // The current page's share content: "总收益排行" unless it is the rate page.
    std::string shareContent() const;

    const Ref<OVEsportUserModel>& user() const { return user_; }
    Ref<OVEsportGuessTotalRateListVC> ratePage() const;
    Ref<OVEsportGuessTotalListVC> earningsPage() const;

private:
    Ref<OVEsportUserModel> user_;
};
