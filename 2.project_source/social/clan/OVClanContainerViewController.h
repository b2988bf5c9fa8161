#pragma once
// The home page of a registered team: the team header above a segment bar
// and three pages, "动态", "赛程" and "战队资料". A visitor gets the
// follow/chat/gift/red-packet bar; the team account's own me tab gets the
// scanner and settings buttons, the posting bar and the message button with
// the unread badge. Everything but the team's uid is loaded here ("12-3",
// "12-4").
#include <cstdint>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManagerDelegate.h"
#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "container/OVSegmentPageViewController.h"
#include "personal/setting/OVSettingView.h"
#include "social/clan/OVClanHeaderViewDelegate.h"

class OVBattleMemberModel;
class OVBattleModel;
class OVClanHeaderView;
class OVTweetFavorGiftView;
class OVTweetSendView;
class UINavigationController;
class UIViewController;

class OVClanContainerViewController : public OVSegmentPageViewController,
                                      public OVClanHeaderViewDelegate,
                                      public OVSettingViewDelegate,
                                      public OVTweetMessageToolDelegate,
                                      public OVChatMessageManagerDelegate {
public:
    static constexpr double kClanHeaderHeight = 140;
    static constexpr double kClanSegmentHeight = 30;
    static constexpr double kClanBottomBarHeight = 44;
    static constexpr std::int64_t kFollowAlreadyCode = 20001;
    static constexpr std::int64_t kUnfollowAlreadyCode = 20002;

    static Ref<OVClanContainerViewController> initWithTeamModel(const Ref<OVBattleModel>& teamModel);
    explicit OVClanContainerViewController(std::vector<Ref<UIViewController>> pages = {});
    ~OVClanContainerViewController() override;

    const Ref<OVBattleModel>& teamModel() const { return teamModel_; }
    const std::vector<Ref<OVBattleMemberModel>>& membersArray() const { return membersArray_; }
    bool isMainHome() const { return isMainHome_; }
    void setIsMainHome(bool on);
    bool isFromChatVC() const { return isFromChatVC_; }
    void setIsFromChatVC(bool on) { isFromChatVC_ = on; }

    const Ref<OVClanHeaderView>& clanHeaderView() const { return clanHeaderView_; }
    const Ref<OVTweetFavorGiftView>& favorGiftView();
    const Ref<OVTweetSendView>& sendView();
    const Ref<OVSettingView>& settingView() const { return settingView_; }
    // The badge's figure: the community unread total plus the unread chat messages.
    std::int64_t unreadTotal() const { return communityUnread_ + chatUnread_; }

    void viewDidLoad() override;
    void loadClanDetail();
    void loadClanMember();

    // Header taps.
    void didTapMessageAtClanHeaderView(OVClanHeaderView& header) override;
    void didTapFansAtClanHeaderView(OVClanHeaderView& header) override;
    void didTapCharmAtClanHeaderView(OVClanHeaderView& header) override;
    void didTapMemberAtClanHeaderView(OVClanHeaderView& header, std::size_t index) override;
    // Bottom bar and navigation buttons.
    void didTapStar();
    void talkToClan();
    void sendGift();
    void sendRedPacket();
    void settingViewTap(OVSettingView& view) override;
    void codeRead();
    void jumpToAddTweet();
    // Follow replies that count as followed / unfollowed; `moveFans` is false
    // for the "already" codes, which report the state without a change.
    void starSucceed(bool moveFans = true);
    void cancelStarSucceed(bool moveFans = true);
    // Unread counters.
    void messageNoReadHadChange() override;
    void messageNoReadHasTotalChange(std::int64_t total) override;
    // What the scanner's callback does with the scanned text.
    void routeScannedText(const std::string& text);

private:
    bool isOwnTeam() const;
    void applyTitle();
    void pinBottomBar(const Ref<UIView>& bar);
    static void routeScannedTextOn(const std::string& text, const Weak<UINavigationController>& nav);
    void pushScreen(const Ref<UIViewController>& screen, bool hideBottomBar = true);
    Ref<UIViewController> conversationScreen() const;
    void updateBadge();
    void postFollow(bool unfollow);

    Ref<OVBattleModel> teamModel_;
    std::vector<Ref<OVBattleMemberModel>> membersArray_;
    Ref<OVClanHeaderView> clanHeaderView_;
    Ref<OVTweetFavorGiftView> favorGiftView_;
    Ref<OVTweetSendView> sendView_;
    Ref<OVSettingView> settingView_;
    bool isMainHome_ = false;
    bool isFromChatVC_ = false;
    std::int64_t communityUnread_ = 0;
    std::int64_t chatUnread_ = 0;
    bool listensToUnread_ = false;
};
