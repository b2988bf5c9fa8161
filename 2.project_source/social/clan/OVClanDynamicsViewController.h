#pragma once
// The team home's "动态" page: the team account's micro-blog ("12-2", ten a
// page) on the timeline base. A pull also reloads the team detail through
// `pullRefresh`; the team account's own new and deleted entries show at once.
#include <functional>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "userhome/tweet/OVTweetBaseVC.h"

class NSNotification;
class OVBattleModel;

class OVClanDynamicsViewController : public OVTweetBaseVC, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr std::int64_t kClanTweetPageLimit = 10;

    ~OVClanDynamicsViewController() override;

    const Ref<OVBattleModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVBattleModel>& team) { teamModel_ = team; }
    void setPullRefresh(std::function<void()> block) { pullRefresh_ = std::move(block); }

    std::string segmentTitle() override { return "动态"; }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void loadTweet(bool firstPage) override;
    void tweetMessageTypeOfCreateSucc(const NSNotification& notification);
    void tweetMessageTypeOfDeleteSucc(const NSNotification& notification);

protected:
    void didInit() override;

private:
    bool isSignedInTeam() const;

    Ref<OVBattleModel> teamModel_;
    std::function<void()> pullRefresh_;
};
