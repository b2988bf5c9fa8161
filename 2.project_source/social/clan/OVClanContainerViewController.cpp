/*
 * Builds a team's home page: a header above three paged screens, with navigation buttons and a
 * bottom bar that depend on who is looking. Taps become requests or pushed screens, and replies
 * are written into the team model and then into the header and bar. The follow state is held by
 * the shared OVClanFollowCache, and the page copies it into its model whenever the list or the
 * team detail arrives. Unread counts reach the page as a delegate of two message managers, which
 * it joins in viewDidLoad and leaves in the destructor. setIsMainHome has to be called before the
 * view loads.
 */
#include "social/clan/OVClanContainerViewController.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/chat/OVChatMainVC.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVBattleInfoModelRsp.h"
#include "community/model/OVBattleMemberModel.h"
#include "community/model/OVBattleMemberModelRsp.h"
#include "community/model/OVBattleModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "container/OVSegmentStripeStyle.h"
#include "core/ClassRegistry.h"
#include "hud/OVHudUtil.h"
#include "medal/OVUserMedalsView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/charm/OVClanCharmDetailViewController.h"
#include "social/clan/OVClanDataViewController.h"
#include "social/clan/OVClanDynamicsViewController.h"
#include "social/clan/OVClanFollowCache.h"
#include "social/clan/OVClanHeaderView.h"
#include "social/clan/OVClanScheduleViewController.h"
#include "social/gift/OVGiftViewController.h"
#include "social/redpacket/OVRedEnvelopesVC.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/home/OVTweetSendView.h"
#include "userhome/host/OVTweetFavorGiftView.h"

OV_REGISTER_CLASS(OVClanContainerViewController);

namespace {
// Anything that shows a team opens its home through the router as well.
OV_JUMP_SCREEN_BUILDER(OVClanContainerViewController, [](const OVJumpScreenRequest& request) {
    // The request may carry a ready team model. Without one, a model holding just the uid is
    // enough, because loadClanDetail asks for the rest by uid.
    auto team = std::dynamic_pointer_cast<OVBattleModel>(request.model);
    if (!team) {
        team = New<OVBattleModel>();
        team->uid = request.integer("uid");
    }
    return std::static_pointer_cast<UIViewController>(OVClanContainerViewController::initWithTeamModel(team));
});

// Returns 0 when no user info is held, so callers need no null check.
std::int64_t clanSignedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user ? user->uid : 0;
}
}  // namespace

// A null model is replaced by an empty one. The container and its three pages start out sharing
// the same team object, but a later detail reply swaps the container's reference alone, and the
// pages keep the object they were given here.
Ref<OVClanContainerViewController> OVClanContainerViewController::initWithTeamModel(
    const Ref<OVBattleModel>& teamModel) {
    auto team = teamModel ? teamModel : New<OVBattleModel>();
    auto dynamics = New<OVClanDynamicsViewController>();
    dynamics->setTeamModel(team);
    auto schedule = New<OVClanScheduleViewController>();
    schedule->setTeamModel(team);
    auto data = New<OVClanDataViewController>();
    data->setTeamModel(team);
    auto page = New<OVClanContainerViewController>(std::vector<Ref<UIViewController>>{dynamics, schedule, data});
    page->setHeaderHeight(kClanHeaderHeight);
    page->setSegmentHeight(kClanSegmentHeight);
    page->teamModel_ = team;
    // The page holds the dynamics screen, which holds this block. A strong reference would close
    // the circle and keep all of them alive.
    Weak<OVClanContainerViewController> weak = page;
    dynamics->setPullRefresh([weak] {
        if (auto self = weak.lock()) self->loadClanDetail();
    });
    return page;
}

// Starts with an empty team so that methods can read teamModel_ without a null check even when the
// page was not made through initWithTeamModel.
OVClanContainerViewController::OVClanContainerViewController(std::vector<Ref<UIViewController>> pages)
    : OVSegmentPageViewController(std::move(pages)), teamModel_(New<OVBattleModel>()) {}

// Leaves the two managers only if viewDidLoad joined them. The raw pointer is passed because a
// weak reference can no longer be locked once destruction has begun.
OVClanContainerViewController::~OVClanContainerViewController() {
    if (!listensToUnread_) return;
    OVTweetMessageTool::sharedInstance()->removeDelegate(this);
    OVChatMessageManager::instance()->removeDelegate(this);
}

// viewDidLoad reads the flag once to choose buttons, bar and unread listeners, so setting it later
// changes nothing but the title. Switching it off leaves the title as it is.
void OVClanContainerViewController::setIsMainHome(bool on) {
    isMainHome_ = on;
    if (on) setTitle("我");
}

// Worked out afresh on each call, so the answer follows both a swapped team model and a change of
// the signed-in user.
bool OVClanContainerViewController::isOwnTeam() const { return teamModel_ && teamModel_->uid == clanSignedInUid(); }

// Called when the view loads and again after the detail reply, since a team opened by uid alone
// has no name until then.
void OVClanContainerViewController::applyTitle() { setTitle(isOwnTeam() ? "我" : (teamModel_ ? teamModel_->name : "")); }

// Created on first use, so merely calling this getter builds the visitor bar. Callers that may be
// on the team's own page check isOwnTeam first. The page holds the bar and the bar holds these
// blocks, hence the weak captures.
const Ref<OVTweetFavorGiftView>& OVClanContainerViewController::favorGiftView() {
    if (!favorGiftView_) {
        favorGiftView_ = New<OVTweetFavorGiftView>();
        favorGiftView_->setBackgroundColor(UIColor::whiteColor());
        Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
        favorGiftView_->setFavorClick([weak] {
            if (auto self = weak.lock()) self->didTapStar();
        });
        favorGiftView_->setTalkClick([weak] {
            if (auto self = weak.lock()) self->talkToClan();
        });
        favorGiftView_->setGiftClick([weak] {
            if (auto self = weak.lock()) self->sendGift();
        });
        favorGiftView_->setRedPacketClick([weak] {
            if (auto self = weak.lock()) self->sendRedPacket();
        });
    }
    return favorGiftView_;
}

// Also created on first use. One tap recognizer covers the whole bar, and its handler holds the
// page weakly because the page owns the bar.
const Ref<OVTweetSendView>& OVClanContainerViewController::sendView() {
    if (!sendView_) {
        sendView_ = New<OVTweetSendView>(CGRect());
        sendView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
        sendView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->jumpToAddTweet();
        }));
    }
    return sendView_;
}

// Fixes a bar to the bottom edge and shortens the scroll view by the same height, so the last rows
// are not hidden behind it. In a root view 600 points high the bar takes 556 to 600 and the scroll
// view ends at 556.
void OVClanContainerViewController::pinBottomBar(const Ref<UIView>& bar) {
    auto root = view();
    root->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.height().equalTo(kClanBottomBarHeight);
    });
    // Remade rather than added to: an earlier bottom constraint reaching the root's edge would
    // conflict with the new one.
    remakeConstraints(scrollView(), [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.top().equalTo(root);
        make.bottom().equalTo(root).offset(-kClanBottomBarHeight);
    });
}

// The order matters here: the header view has to exist before the loads start, and the follow
// observer has to be in place before the follow list is requested.
void OVClanContainerViewController::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    applyTitle();
    if (!isOwnTeam()) {
        pinBottomBar(favorGiftView());
        // A first value taken from the model as passed in. The follow list or the detail reply
        // corrects it later.
        favorGiftView()->setStar(teamModel_->is_follow);
    }
    if (isMainHome_) {
        settingView_ = New<OVSettingView>();
        settingView_->setDelegate(Weak<OVSettingViewDelegate>(weak));
        auto gearItem = New<UIBarButtonItem>(std::static_pointer_cast<UIView>(settingView_));
        gearItem->setAccessibilityLabel("设置");
        navigationItem()->setRightBarButtonItem(gearItem);
        auto scanImage = UIImage_Orvyn::ovImageNamed("person_qrcode_read_icon");
        // AlwaysOriginal keeps the icon's own colours instead of the bar's tint. If the image is
        // not found, the button is made without one.
        auto scanItem = New<UIBarButtonItem>(
            scanImage ? scanImage->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal) : nullptr,
            UIBarButtonItemStyle::Plain, Weak<NSObject>(weak), [weak](UIBarButtonItem&) {
                if (auto self = weak.lock()) self->codeRead();
            });
        scanItem->setAccessibilityLabel("扫一扫");
        navigationItem()->setLeftBarButtonItem(scanItem);
        pinBottomBar(sendView());
    }

    auto bar = segmentControl();
    const auto blue = UIColor_HexString::colorWithHexString("0x36a6fa");
    OVSegmentStripeStyle::apply(*bar, blue, 3,
                                {UIFont::systemFontOfSize(14), UIColor_HexString::colorWithHexString("0x666666")},
                                {UIFont::systemFontOfSize(14), blue});
    OVSegmentStripeStyle::addBaseLine(*bar, blue);

    auto area = headerView();
    area->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Created before any request is sent, because the detail and member handlers use
    // clanHeaderView_ without a null check.
    clanHeaderView_ = New<OVClanHeaderView>();
    clanHeaderView_->setDelegate(Weak<OVClanHeaderViewDelegate>(weak));

    if (isMainHome_) {
        clanHeaderView_->messageBtn()->setHidden(false);
        // Tells the destructor that there are delegates to remove, so it is set together with the
        // registrations below.
        listensToUnread_ = true;
        OVTweetMessageTool::sharedInstance()->addDelegate(Weak<OVTweetMessageToolDelegate>(weak));
        communityUnread_ = OVTweetMessageTool::sharedInstance()->getNoReadTotal();
        OVChatMessageManager::instance()->addDelegate(Weak<OVChatMessageManagerDelegate>(weak));
        // The chat count comes through a callback and may arrive after this method has ended, so
        // the handler stores it and redraws the badge itself.
        OVChatDatabaseUtil::instance()->getUnReadMessagesCountCompletion([weak](std::int64_t count) {
            auto self = weak.lock();
            if (!self) return;
            self->chatUnread_ = count;
            self->updateBadge();
        });
        // Shows the community total without waiting for the chat count. With 3 community messages
        // and 5 chat messages the badge can read 3 first and 8 once the callback has run.
        updateBadge();
    }

    clanHeaderView_->displayData(teamModel_);
    // The followed teams may have changed elsewhere since the sign-in; the
    // list may come after the detail, so the mark follows the list.
    auto cache = OVClanFollowCache::instance();
    cache->addFollowChangedObserver(selfRef(), [weak](OVClanFollowCache& changed) {
        auto self = weak.lock();
        if (!self) return;
        // Looks up the uid of the team held now, since a detail reply may have replaced the model
        // after the observer was registered.
        self->teamModel_->is_follow = changed.isFollowedWithUid(self->teamModel_->uid);
        // The check also keeps the getter from building a visitor bar that the team's own page
        // does not show.
        if (!self->isOwnTeam()) self->favorGiftView()->setStar(self->teamModel_->is_follow);
    });
    // Requested after the observer is registered, so a change announced by this fetch is not
    // missed.
    cache->getFollowClanUids();
    loadClanDetail();
    loadClanMember();

    area->addSubview(clanHeaderView_);
    auto header = clanHeaderView_;
    // The header stops one point short of the area, which leaves a line of the area's grey
    // background visible beneath it.
    makeConstraints(header, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(area);
        make.bottom().equalTo(area).offset(-1);
    });
}

// Runs at load and on each pull to refresh of the dynamics page. A failed request, a non-zero
// code, a reply of another type or one without data leaves the current team on screen.
void OVClanContainerViewController::loadClanDetail() {
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_3ParamWithUid(teamModel_->uid), "12-3",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVBattleInfoModelRsp>(reply);
            if (!self || !rsp || rsp->code != 0 || !rsp->dataModel) return;
            auto team = rsp->dataModel;
            // The follow flag comes from the cache, not from the reply, and is set before the swap
            // so that the header and the star are drawn from the same state.
            team->is_follow = OVClanFollowCache::instance()->isFollowedWithUid(self->teamModel_->uid);
            // The whole model is replaced, so fan and charm figures adjusted locally give way to
            // those in the reply.
            self->teamModel_ = team;
            self->applyTitle();
            self->clanHeaderView_->displayData(team);
            if (!self->isOwnTeam()) self->favorGiftView()->setStar(team->is_follow);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Fetches the members shown in the header. A successful reply with an empty list is accepted and
// clears them, while a failure keeps the earlier list.
void OVClanContainerViewController::loadClanMember() {
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_12_4ParamWithUid(teamModel_->uid, 0, OVClanDataViewController::kClanListLimit), "12-4",
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVBattleMemberModelRsp>(reply);
            if (!self || !rsp || rsp->code != 0) return;
            // The stored list and the one given to the header must be the same, because a tap on a
            // member comes back as an index into membersArray_.
            self->membersArray_ = rsp->dataModel;
            self->clanHeaderView_->setMemberArrays(self->membersArray_);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// ---- follow ----

void OVClanContainerViewController::didTapStar() {
    // Read once and passed on, so that confirming does what the alert's text said even if the
    // follow state changes while the alert is open.
    const bool unfollow = teamModel_->is_follow;
    auto alert = UIAlertController::alertControllerWithTitle(
        "", unfollow ? "确定取消关注？" : "关注后会收到关于这个战队的比赛相关推送哦，确定关注？",
        UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    alert->addAction(UIAlertAction::actionWithTitle(NSBundle_Orvyn::ovLocalizedString("confirm"),
                                                    UIAlertActionStyle::Default, [weak, unfollow](UIAlertAction&) {
                                                        if (auto self = weak.lock()) self->postFollow(unfollow);
                                                    }));
    presentViewController(alert, true);
}

// Sends either direction of the change: "1-3" to unfollow, "1-1" to follow. The model is not
// touched until the reply confirms, and any code not handled below leaves the page as it was.
void OVClanContainerViewController::postFollow(bool unfollow) {
    const std::int64_t uid = teamModel_->uid;
    OVHudUtil::showMBHudWithText("", view());
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    OVTweetApiClient::basePostWithParam(
        unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(uid) : OVTweetApiClient::buildV2_1_1ParamsWithuid(uid),
        unfollow ? "1-3" : "1-1", ModelClass::of<OVPostBaseModel>(),
        [weak, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Done before the reply is examined, so that a reply of an unexpected type cannot
            // leave the progress view covering the page.
            OVHudUtil::hideHudeMessageInView(self->view());
            auto rsp = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!rsp) return;
            // The "already" codes report the state the server holds: the
            // page takes it without counting a fan.
            if (!unfollow && (rsp->code == 0 || rsp->code == kFollowAlreadyCode)) {
                // With 120 fans, code 0 makes the count 121, while kFollowAlreadyCode sets the
                // star and leaves it at 120.
                self->starSucceed(rsp->code == 0);
            } else if (unfollow && (rsp->code == 0 || rsp->code == kUnfollowAlreadyCode)) {
                self->cancelStarSucceed(rsp->code == 0);
            }
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) OVHudUtil::hideHudeMessageInView(self->view());
        });
}

// Brings the model, the star, the header's fan count and the cache to the followed state together.
void OVClanContainerViewController::starSucceed(bool moveFans) {
    if (moveFans) teamModel_->fans += 1;
    teamModel_->is_follow = true;
    favorGiftView()->setStar(true);
    clanHeaderView_->setFansNum(teamModel_->fans);
    auto cache = OVClanFollowCache::instance();
    // After an "already" reply the cache may hold this team, so the uid is added only when it is
    // absent.
    if (!cache->isFollowedWithUid(teamModel_->uid)) cache->addNewFollowWithUid(teamModel_->uid);
}

void OVClanContainerViewController::cancelStarSucceed(bool moveFans) {
    // The fan count may be out of date, so it is held at zero: 1 becomes 0, and 0 stays 0 rather
    // than turning negative.
    if (moveFans) teamModel_->fans = std::max<std::int64_t>(teamModel_->fans - 1, 0);
    teamModel_->is_follow = false;
    favorGiftView()->setStar(false);
    clanHeaderView_->setFansNum(teamModel_->fans);
    OVClanFollowCache::instance()->removeFollowWithUid(teamModel_->uid);
}

// ---- pushes ----

void OVClanContainerViewController::pushScreen(const Ref<UIViewController>& screen, bool hideBottomBar) {
    auto nav = navigationController();
    // Without a navigation controller, or when a lookup returned no screen, the tap has no effect.
    // Callers can therefore pass a lookup's result straight in.
    if (!nav || !screen) return;
    // Has to be set before the push, since the navigation controller consults it while pushing.
    if (hideBottomBar) screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

// Builds a new conversation from the team as it is now, so name, icon and medals are those of the
// latest detail reply. Pushing it is left to the caller.
Ref<UIViewController> OVClanContainerViewController::conversationScreen() const {
    auto chat = New<OVChatMainVC>();
    chat->setUid(teamModel_->uid);
    chat->setIsFromTweetHome(true);
    chat->setUserInfoEntity(New<OVChatUserInfoEntity>(teamModel_->uid, teamModel_->icon, teamModel_->follow,
                                                      teamModel_->name, std::string(),
                                                      OVUserMedalsView::medalIdsOf(teamModel_->medal)));
    return chat;
}

void OVClanContainerViewController::talkToClan() {
    auto nav = navigationController();
    if (!nav) return;
    // The page was opened from a conversation, so going back is enough. Pushing would stack a
    // second chat screen on the first.
    if (isFromChatVC_) {
        nav->popViewControllerAnimated(true);
        return;
    }
    pushScreen(conversationScreen());
}

void OVClanContainerViewController::sendGift() {
    auto gift = New<OVGiftViewController>();
    gift->setToUid(teamModel_->uid);
    gift->setSendType(OVGiftViewController::kSendTypeTeam);
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    // Adds the charm reported by the gift screen to the local figure instead of reloading: 500
    // plus a gift worth 20 shows 520 until the next detail reply replaces it.
    gift->setSendGiftSucceedCallBack([weak](std::int64_t charm) {
        auto self = weak.lock();
        if (!self) return;
        self->teamModel_->charm += charm;
        self->clanHeaderView_->displayData(self->teamModel_);
    });
    pushScreen(gift);
}

void OVClanContainerViewController::sendRedPacket() {
    auto packet = New<OVRedEnvelopesVC>();
    packet->setToUid(teamModel_->uid);
    Weak<OVClanContainerViewController> weak = weakSelf<OVClanContainerViewController>();
    // Runs when the red packet screen reports back. Nothing happens if the packet was not sent or
    // the page is gone. With isFromChatVC_ set, one screen is popped and no second conversation is
    // pushed.
    packet->setTapToSendRedPacket([weak](const Ref<OVChatMessageEntity>&, bool sent) {
        auto self = weak.lock();
        if (!self || !sent) return;
        auto nav = self->navigationController();
        if (!nav) return;
        if (self->isFromChatVC_) {
            nav->popViewControllerAnimated(true);
            return;
        }
        auto chat = self->conversationScreen();
        chat->setHidesBottomBarWhenPushed(true);
        // The packet screen is removed without animation and the chat pushed with it, so a single
        // transition is seen and going back from the chat does not return to the packet form.
        nav->popViewControllerAnimated(false);
        nav->pushViewController(chat, true);
    });
    pushScreen(packet);
}

void OVClanContainerViewController::didTapMessageAtClanHeaderView(OVClanHeaderView&) {
    OVBaseViewController::event("message_center");
    pushScreen(OVAppInnerJumpHelper::screenFor({"OVIMMessageViewController", {}, {}, {}}));
}

void OVClanContainerViewController::didTapFansAtClanHeaderView(OVClanHeaderView&) {
    // The router's parameters are strings, so the uid is converted before it is passed.
    pushScreen(OVAppInnerJumpHelper::screenFor(
        {"OVTweetFansVC", {{"uid", std::to_string(teamModel_->uid)}, {"title", "战队粉丝"}}, {}, {}}));
}

void OVClanContainerViewController::didTapCharmAtClanHeaderView(OVClanHeaderView&) {
    pushScreen(New<OVClanCharmDetailViewController>(teamModel_->uid));
}

void OVClanContainerViewController::didTapMemberAtClanHeaderView(OVClanHeaderView&, std::size_t index) {
    // The index comes from the header, so both its range and the entry are checked before use.
    if (index >= membersArray_.size() || !membersArray_[index]) return;
    // Passing false leaves the member page's own bottom bar setting untouched, unlike the other
    // pushes here.
    pushScreen(OVTweetHomeVC::getUserOrClanHomeVCWithUid(membersArray_[index]->uid), false);
}

void OVClanContainerViewController::settingViewTap(OVSettingView&) {
    pushScreen(OVAppInnerJumpHelper::screenFor({"OVSettingViewController", {}, {}, {}}));
}

void OVClanContainerViewController::codeRead() {
    // The scanner's callback holds the navigation controller weakly and not this page, so a
    // scanned text can still be routed after the page has gone.
    Weak<UINavigationController> nav = navigationController();
    pushScreen(OVAppInnerJumpHelper::screenFor(
        {"OVScanViewController", {}, {}, [nav](const std::string& text) { routeScannedTextOn(text, nav); }}));
}

// Static because the scanner's callback has no page to call it on.
void OVClanContainerViewController::routeScannedTextOn(const std::string& text, const Weak<UINavigationController>& nav) {
    OVAppInnerJumpHelper::handleScanResult(text, nav);
}

// Takes the same path as the scanner's callback, using the navigation controller the page has at
// the moment of the call.
void OVClanContainerViewController::routeScannedText(const std::string& text) {
    routeScannedTextOn(text, navigationController());
}

void OVClanContainerViewController::jumpToAddTweet() {
    pushScreen(OVAppInnerJumpHelper::screenFor({"OVTweetCreateVC", {}, {}, {}}));
}

// ---- the own me tab's badge ----

void OVClanContainerViewController::updateBadge() {
    // The counters can change before viewDidLoad has made the header. They are kept in their
    // fields, and viewDidLoad draws the badge later.
    if (clanHeaderView_) clanHeaderView_->noReadBadge()->setNoReadCount(unreadTotal());
}

// The notice carries no figure, so the community total is read again from the tool.
void OVClanContainerViewController::messageNoReadHadChange() {
    communityUnread_ = OVTweetMessageTool::sharedInstance()->getNoReadTotal();
    updateBadge();
}

// The value is a new total, not a difference. With 3 community messages, a total of 2 gives a
// badge of 5 whatever the chat count was before.
void OVClanContainerViewController::messageNoReadHasTotalChange(std::int64_t total) {
    chatUnread_ = total;
    updateBadge();
}
