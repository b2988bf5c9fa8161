#pragma once
// The home page of one community user or live-stream host, and, as
// `isMainHome`, the root of the Me tab. Top down: the profile header chosen
// by the kind of user with the counter strip along its bottom, the user's
// timeline (the base's list, in section 1), and at the bottom the
// say-something bar on one's own page or the action bar on anybody else's.
// Loads its header with "0-3", then the timeline's first page with "0-4";
// follows and unfollows with "1-1" and "1-3".
#include <cstdint>
#include <string>

#include "99_im/OVChatMessageManagerDelegate.h"
#include "community/tweet/OVTweetMessageToolDelegate.h"
#include "personal/setting/OVSettingView.h"
#include "userhome/home/OVTweetHomeCategoryCellDelegate.h"
#include "userhome/home/OVTweetHomeProfileBaseViewDelegate.h"
#include "userhome/tweet/OVTweetBaseVC.h"

class OVInputBar;
class OVPersonalNoLoginView;
class OVPostExpBaseModel;
class OVTweetHomeBaseProfileView;
class OVTweetHomeCategoryCell;
class OVEsportGuessInfoCell;
class OVEsportUserModel;
class OVTweetFavorGiftView;
class OVTweetSendView;
class OVTweetUserHomeModel;
class UINavigationController;

class OVTweetHomeVC : public OVTweetBaseVC,
                      public OVTweetHomeProfileBaseViewDelegate,
                      public OVTweetHomeCategoryCellDelegate,
                      public OVTweetMessageToolDelegate,
                      public OVChatMessageManagerDelegate,
                      public OVSettingViewDelegate {
public:
    // userType: the kind of user as the opener knows it.
    static constexpr std::int32_t kUserTypeUndetermined = -1;
    static constexpr std::int32_t kUserTypeOrdinary = 0;
    static constexpr std::int32_t kUserTypeHost = 2;

    OVTweetHomeVC();
    ~OVTweetHomeVC() override;

    // The page for a uid: a registered team's host account gets that team's
    // home page, anybody else a new home page. Not yet shown.
    static Ref<UIViewController> getUserOrClanHomeVCWithUid(std::int64_t uid);
    static Ref<UIViewController> getUserOrClanHomeVCWithUid(std::int64_t uid, bool isFromChatVC);
    // That page pushed on `nav` with the bottom bar hidden, as every list opens it.
    static void pushUserOrClanHome(const Ref<UINavigationController>& nav, std::int64_t uid);

    std::int32_t userType() const { return userType_; }
    void setUserType(std::int32_t type) { userType_ = type; }
    bool isMainHome() const { return isMainHome_; }
    void setIsMainHome(bool on) { isMainHome_ = on; }
    bool isFromChatVC() const { return isFromChatVC_; }
    void setIsFromChatVC(bool on) { isFromChatVC_ = on; }
    bool isMineHome() const { return isMineHome_; }

    const Ref<OVTweetUserHomeModel>& userHomeModel() const { return userHomeModel_; }
    const Ref<OVTweetHomeBaseProfileView>& profileView() const { return profileView_; }
    const Ref<OVTweetHomeCategoryCell>& categorycCell();
    const Ref<OVTweetSendView>& sendView();
    const Ref<OVPersonalNoLoginView>& noLoginView() const { return noLoginView_; }
    const Ref<OVPostExpBaseModel>& expBaseModel() const { return expBaseModel_; }
    std::int64_t totalNoReadCount() const { return totalNoReadCount_; }
    std::int64_t totalChatNoReadCount() const { return totalChatNoReadCount_; }

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The home request.
    void loadUserHomeInfo();
    // Follow or unfollow by the current follow type (the action bar's button).
    void starUser();
    // The say-something bar's tap: the tweet editor.
    void jumpToAddTweet();
    // The Me tab's items.
    void codeRead();
    void settingAction();
    void settingViewTap(OVSettingView& view) override;

    // ---- the header's, the strip's and the counters' calls ----
    void tapMessageAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapGainsAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapMemberAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapLevelAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapOthersMatchAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapMineCardAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapSignAtProfileView(OVTweetHomeBaseProfileView& view, double height) override;
    // ---- live hosts (host/OVTweetHomeVC+Host.cpp) ----
    void profileViewJumpToLive(OVTweetHomeBaseProfileView& view, const std::string& room) override;
    void tapSubscriberAtProfileView(OVTweetHomeBaseProfileView& view) override;
    void tapActivityAtProfileView(OVTweetHomeBaseProfileView& view) override;
    // The navigation bar's join-live item: always the live room.
    void jumpToHostRoom();
    // Sends the host's new live notice ("0-7").
    void modifyHostAdvance(const std::string& text);
    // Text-only bar in which the host edits the live notice; rests just
    // below the view from the first appearance on.
    const Ref<OVInputBar>& inputBar();
    const Ref<UIView>& liveView();
    // The follow, talk, gift and red-packet bar of somebody else's page.
    const Ref<OVTweetFavorGiftView>& favorGiftView();
    void didTapCharmForCategoryCell(OVTweetHomeCategoryCell& cell) override;
    void didTapFollowForCategoryCell(OVTweetHomeCategoryCell& cell) override;
    void didTapFansForCategoryCell(OVTweetHomeCategoryCell& cell) override;
    void messageNoReadHadChange() override;
    void tweetMessageNewFans(bool hasNewFans) override;
    void messageNoReadHasTotalChange(std::int64_t total) override;

    // Section 0 holds the coupon and soul-coin row (the Me tab and one's own
    // page, once the home has come), section 1 the timeline.
    static constexpr NSInteger kTimelineSection = 1;
    static constexpr CGFloat kInfoRowHeight = 60;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // The coupon and soul-coin row, made on first use.
    const Ref<OVEsportGuessInfoCell>& infoCell();
    const Ref<OVEsportUserModel>& esportUserInfo() const { return esportUserInfo_; }
    // The signed-in player's esports balances, while signed in to esports.
    void loadUserInfo();
    // Brings the esports account's server area to the home's, when the home has one.
    void synchroUserAreaInfo();

    // Entries created or deleted elsewhere, on the pages of the signed-in user.
    void tweetMessageTypeOfCreateSucc();
    void tweetMessageTypeOfDeleteSucc(const Ref<NSObject>& object);

protected:
    void didInit() override;
    bool firstRowWithoutHeaderSpace() const override { return true; }

private:
    void createHadLoginView();
    void showNoLoginView();
    void didSignIn();
    void applyHomeReply(const Ref<NSObject>& reply);
    void reloadVCData();
    void buildProfileView();
    void updateBadge();
    void levelChanged();
    void tintNavigationBar();
    // The Me tab asks once per page for a default server area when none is set.
    void showChooseServerIfNeeded();
    void pushScreen(const Ref<UIViewController>& screen);
    void pushNamedScreen(const std::string& screen, std::map<std::string, std::string> texts = {});
    bool ownsSignedInUser() const { return isMainHome_ || isMineHome_; }
    void applyHostNavigationItems();
    void openLiveRoom(const std::string& room);
    void installFavorGiftView();
    // The conversation with this page's user, given the partner's profile.
    Ref<UIViewController> chatScreen() const;
    void showLevelUpPopup();

    std::int32_t userType_ = kUserTypeUndetermined;
    bool isMainHome_ = false;
    bool isFromChatVC_ = false;
    bool isMineHome_ = false;
    bool hasCreateAfterLoginView_ = false;
    bool hasShowChooseServer_ = false;
    bool hasAppeared_ = false;
    std::int64_t totalNoReadCount_ = 0;
    std::int64_t totalChatNoReadCount_ = 0;

    Ref<OVTweetHomeBaseProfileView> profileView_;
    Ref<OVTweetUserHomeModel> userHomeModel_;
    Ref<OVTweetHomeCategoryCell> categorycCell_;
    Ref<OVTweetSendView> sendView_;
    Ref<OVPostExpBaseModel> expBaseModel_;
    Ref<OVPersonalNoLoginView> noLoginView_;
    Ref<UIView> liveView_;
    Ref<OVInputBar> inputBar_;
    Ref<OVTweetFavorGiftView> favorGiftView_;
    Ref<OVEsportGuessInfoCell> infoCell_;
    Ref<OVEsportUserModel> esportUserInfo_;
};
