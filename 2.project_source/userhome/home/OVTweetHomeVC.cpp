/*
 * Runs a user's home page, both as the Me tab (isMainHome_) and as a page pushed for some uid;
 * isMineHome_ marks the signed-in user's own page. viewDidLoad or didSignIn calls
 * createHadLoginView, which starts a refresh. That leads through loadUserHomeInfo and
 * applyHomeReply to reloadVCData, which rebuilds the header from userHomeModel_, and then to the
 * timeline. Taps on the header and the counter strip come back as delegate calls and mostly push
 * other screens.
 */
#include "userhome/home/OVTweetHomeVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/OVChatMessageManager.h"
#include "apputil/OVUtils.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/editor/OVExperanceUtil.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "community/model/OVTweetUserHomeModelRsp.h"
#include "community/OVPersonalInfosCache.h"
#include "community/model/OVBattleModel.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/guess/OVEsportGuessInfoCell.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "forum/OVInputBar.h"
#include "gamedata/record/pages/OVNormalGainsVC.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVSession.h"
#include "social/clan/OVClanContainerViewController.h"
#include "social/clan/OVClanFollowCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeCategoryCell.h"
#include "userhome/home/OVTweetHomeUserProfileView.h"
#include "userhome/home/OVTweetSendView.h"
#include "userhome/host/OVTweetFavorGiftView.h"
#include "userhome/host/OVTweetHomeHostProfileView.h"
#include "userhome/level/OVLevelDescViewController.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "foundation/WholeNumber.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVTweetHomeVC);

namespace {

// Shared by the send bar at the bottom of the page and the counter strip at the bottom of the
// header.
constexpr double kHomeBarHeight = 44;
// Height of the blank header shown until the first home reply brings the real one.
constexpr double kHomePlaceholderHeaderHeight = 180;

std::string homeText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

// May be null when nobody is signed in, so callers check the result before reading it.
Ref<OVPostLoginUserInfo> signedInCommunityUser() { return OVPostApiData::sharedInstance()->userInfo(); }

// The link router opens home pages by class name; "userType" and
// "isFromChatVC" are optional.
OV_JUMP_SCREEN_BUILDER(OVTweetHomeVC, [](const OVJumpScreenRequest& request) {
    // A uid or type that is no whole number is none (0).
    const std::int64_t uid = str::wholeNumber<std::int64_t>(request.text("uid")).value_or(0);
    auto screen = OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid, request.text("isFromChatVC") == "1");
    // The factory can return a clan page, which has no user type, hence the cast. Without
    // "userType" the factory's undetermined type stands; "2" sets 2, and unreadable text sets 0.
    if (auto home = std::dynamic_pointer_cast<OVTweetHomeVC>(screen); home && request.texts.count("userType"))
        home->setUserType(str::wholeNumber<std::int32_t>(request.text("userType")).value_or(0));
    return screen;
});

}  // namespace

OVTweetHomeVC::OVTweetHomeVC() {
    // The record keeper must exist before any experience change is posted.
    OVExperanceUtil::sharedInstance();
}

OVTweetHomeVC::~OVTweetHomeVC() {
    // The pointer to this page is the key of its registrations in the centre and in both message
    // managers, so it has to be withdrawn before the object goes away. The manager calls run for
    // pushed pages too, though only the Me tab adds itself there.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    OVTweetMessageTool::sharedInstance()->removeDelegate(this);
    OVChatMessageManager::instance()->removeDelegate(this);
}

Ref<UIViewController> OVTweetHomeVC::getUserOrClanHomeVCWithUid(std::int64_t uid) {
    return getUserOrClanHomeVCWithUid(uid, false);
}

// Picks the page by the kind of account: a uid known as a clan host gets the clan page, built from
// a team model that carries just the uid. isFromChatVC matters only for the user page.
Ref<UIViewController> OVTweetHomeVC::getUserOrClanHomeVCWithUid(std::int64_t uid, bool isFromChatVC) {
    if (OVClanFollowCache::sharedInstance()->isClanHoster(uid)) {
        auto team = New<OVBattleModel>();
        team->uid = uid;
        return OVClanContainerViewController::initWithTeamModel(team);
    }
    auto home = New<OVTweetHomeVC>();
    home->setUid(uid);
    home->setIsFromChatVC(isFromChatVC);
    // Makes loadUserHomeInfo leave the type out of its request, since the caller knows only the
    // uid.
    home->setUserType(kUserTypeUndetermined);
    home->setIsMainHome(false);
    return home;
}

void OVTweetHomeVC::pushUserOrClanHome(const Ref<UINavigationController>& nav, std::int64_t uid) {
    if (!nav) return;
    auto home = getUserOrClanHomeVCWithUid(uid);
    // UIKit reads this flag during the push, so it must be set beforehand.
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}

// ---- lifecycle ----

void OVTweetHomeVC::didInit() {
    OVTweetBaseVC::didInit();
    // The notification centre keeps these closures. With a strong reference it would keep the page
    // alive, and the destructor that removes the observers would not run.
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    auto& centre = NSNotificationCenter::defaultCenter();
    // Registered at creation rather than on view load, so the page may be told of a sign-in before
    // it has a view; didSignIn checks for that.
    centre.addObserver(this, "messageTypeOfPostLoginSuccess", [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock()) self->didSignIn();
    });
    centre.addObserver(this, "TweetMessageTypeOfCreateSucc", [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock()) self->tweetMessageTypeOfCreateSucc();
    });
    centre.addObserver(this, "TweetMessageTypeOfDeleteSucc", [weakSelf](const NSNotification& note) {
        if (auto self = weakSelf.lock()) self->tweetMessageTypeOfDeleteSucc(note.object());
    });
}

// Chooses between the signed-in page and the sign-in prompt. The signed-in path needs both a
// community login and a user record.
void OVTweetHomeVC::viewDidLoad() {
    OVTweetBaseVC::viewDidLoad();
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    auto& centre = NSNotificationCenter::defaultCenter();
    if (isMainHome_) {
        centre.addObserver(this, "messageTypeOfModifyPersonalInfo", [weakSelf](const NSNotification&) {
            auto self = weakSelf.lock();
            // Before the signed-in views exist there is no header to refresh, and building them
            // starts a request anyway.
            if (self && self->hasCreateAfterLoginView_) self->loadUserHomeInfo();
        });
        centre.addObserver(this, "MessageTypeOfNewExperence", [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock()) self->levelChanged();
        });
    }

    const auto user = signedInCommunityUser();
    if (OVSession::sharedInstance()->isPostLogin() && user) {
        view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        // The Me tab takes the account's uid first, so the comparison on the next line makes it
        // the user's own page. A pushed page keeps its uid and is the user's own only on a match.
        if (isMainHome_) setUid(user->uid);
        isMineHome_ = uid() == user->uid;
        createHadLoginView();
    } else {
        isMineHome_ = false;
        if (isMainHome_) {
            view()->setBackgroundColor(UIColor::whiteColor());
            setTitle(homeText("Home_my_title"));
        } else {
            view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        }
        showNoLoginView();
    }
}

void OVTweetHomeVC::viewWillAppearOnce(bool animated) {
    OVTweetBaseVC::viewWillAppearOnce(animated);
    // Runs after viewDidLoad, so with a signed-in user the Me tab already reports that account's
    // uid.
    event("my_info", std::to_string(uid()));
}

void OVTweetHomeVC::viewWillAppear(bool animated) {
    OVTweetBaseVC::viewWillAppear(animated);
    // viewWillDisappear hands the bar back its general tint, so the page colours it again on each
    // return. Before the first reply the kind of page is unknown and the bar is left alone.
    if (userHomeModel_) tintNavigationBar();
    // Amounts may have changed on a screen opened from here, so the account is read again on
    // return.
    if (userHomeModel_ && ownsSignedInUser()) loadUserInfo();
}

void OVTweetHomeVC::viewDidAppear(bool animated) {
    OVTweetBaseVC::viewDidAppear(animated);
    // The input bar is placed on the first appearance only; coming back from a pushed screen does
    // not move it.
    if (hasAppeared_) return;
    hasAppeared_ = true;
    inputBar()->placeBelow(view());
}

void OVTweetHomeVC::viewWillDisappear(bool animated) {
    OVTweetBaseVC::viewWillDisappear(animated);
    // The bar belongs to the navigation controller and is shared by its screens, so this page's
    // picture must not stay on it.
    if (auto nav = navigationController())
        nav->navigationBar()->setBarTintColor(UINavigationBar::appearance().barTintColor);
}

void OVTweetHomeVC::showNoLoginView() {
    // A non-null noLoginView_ means the prompt is already on screen; didSignIn clears it once the
    // prompt is removed.
    if (noLoginView_) return;
    noLoginView_ = New<OVPersonalNoLoginView>(0);
    view()->addSubview(noLoginView_);
    auto root = view();
    makeConstraints(noLoginView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.centerY().equalTo(root);
    });
}

// Turns a signed-out page into a signed-in one. Uid and isMineHome_ must be settled before
// createHadLoginView, which reads them for its layout and for the request it starts.
void OVTweetHomeVC::didSignIn() {
    const auto user = signedInCommunityUser();
    // Without a loaded view there is nothing to convert, and calling view() would force it to
    // load. viewDidLoad will see the signed-in user by itself later.
    if (!user || !isViewLoaded()) return;
    if (isMainHome_) {
        setUid(user->uid);
        isMineHome_ = true;
    } else if (uid() == user->uid) {
        isMineHome_ = true;
    }
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    createHadLoginView();
    if (noLoginView_) {
        noLoginView_->removeFromSuperview();
        noLoginView_ = nullptr;
    }
}

// Runs once per page, guarded by hasCreateAfterLoginView_, as both viewDidLoad and didSignIn lead
// here. The refresh block has to be installed before beginingRefresh, or the first refresh would
// have nothing to run.
void OVTweetHomeVC::createHadLoginView() {
    if (hasCreateAfterLoginView_) return;
    hasCreateAfterLoginView_ = true;
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    addHeaderRefreshBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->loadUserHomeInfo();
    });
    auto placeholder = New<UIView>(CGRect{0, 0, view()->bounds().width(), kHomePlaceholderHeaderHeight});
    placeholder->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    tableView()->setTableHeaderView(placeholder);

    if (isMainHome_) {
        auto gear = New<OVSettingView>();
        gear->setDelegate(Weak<OVSettingViewDelegate>(weakSelf));
        auto gearItem = New<UIBarButtonItem>(std::static_pointer_cast<UIView>(gear));
        gearItem->setAccessibilityLabel("设置");
        navigationItem()->setRightBarButtonItem(gearItem);
        navigationItem()->setLeftBarButtonItem(New<UIBarButtonItem>(
            homeText("scan"), UIBarButtonItemStyle::Plain, Weak<NSObject>(weakSelf), [weakSelf](UIBarButtonItem&) {
                if (auto self = weakSelf.lock()) self->codeRead();
            }));
        OVTweetMessageTool::sharedInstance()->addDelegate(Weak<OVTweetMessageToolDelegate>(weakSelf));
        OVChatMessageManager::instance()->addDelegate(Weak<OVChatMessageManagerDelegate>(weakSelf));
        // Starting values for the badge. Later changes arrive through messageNoReadHadChange and
        // messageNoReadHasTotalChange; updateBadge shows the sum once a header exists.
        totalNoReadCount_ = OVTweetMessageTool::sharedInstance()->getNoReadTotal();
        totalChatNoReadCount_ = OVChatDatabaseUtil::instance()->getUnReadMessagesCount();
    }

    beginingRefresh();

    if (isMineHome_) {
        setTitle(homeText("Home_my_title"));
        auto bar = sendView();
        view()->addSubview(bar);
        auto root = view();
        makeConstraints(bar, [&](ConstraintMaker& make) {
            make.left().right().bottom().equalTo(root);
            make.height().equalTo(kHomeBarHeight);
        });
        // The table now ends where the send bar begins, so the bar does not cover the last rows.
        remakeConstraints(tableView(), [&](ConstraintMaker& make) {
            make.left().top().right().equalTo(root);
            make.bottom().equalTo(bar->layoutTop());
        });
    } else {
        installFavorGiftView();
    }
    setNoneDataTipIsOther(!ownsSignedInUser());
}

// One strip lives as long as the page and moves from header to header, so its numbers and new-fans
// flag outlast a rebuild. The white background is replaced in buildProfileView.
const Ref<OVTweetHomeCategoryCell>& OVTweetHomeVC::categorycCell() {
    if (!categorycCell_) {
        categorycCell_ = New<OVTweetHomeCategoryCell>();
        categorycCell_->setBackgroundColor(UIColor::whiteColor());
        categorycCell_->setDelegate(
            Weak<OVTweetHomeCategoryCellDelegate>(std::static_pointer_cast<OVTweetHomeVC>(selfRef())));
    }
    return categorycCell_;
}

const Ref<OVTweetSendView>& OVTweetHomeVC::sendView() {
    if (!sendView_) {
        sendView_ = New<OVTweetSendView>(CGRect());
        sendView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        // Page, bar, recognizer and closure own one another in a row; the weak link stops that
        // from becoming a cycle.
        Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
        sendView_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->jumpToAddTweet();
        }));
    }
    return sendView_;
}

// ---- the home request ----

void OVTweetHomeVC::loadUserHomeInfo() {
    // Pull-to-refresh has begun by now, so even this early exit calls afterRequstBeforeReloadData,
    // as the failure and reply paths do.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(homeText("netNotWork"));
        afterRequstBeforeReloadData();
        return;
    }
    const auto user = signedInCommunityUser();
    // The user's own page asks with the current account's uid; the stored uid serves for other
    // pages, or when the account record is missing.
    const std::int64_t requested = isMineHome_ && user ? user->uid : uid();
    Value params = OVTweetApiClient::buildV2_0_3ParamsWithuid(requested, userType_);
    // An undetermined kind is left for the server to work out, rather than
    // sent as the unsigned form of -1.
    if (userType_ < 0) params.erase("type");
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    OVTweetApiClient::basePostWithParam(
        params, "0-3", ModelClass::of<OVTweetUserHomeModelRsp>(),
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weakSelf.lock()) self->applyHomeReply(reply);
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            OVHudUtil::showText(homeText("Home_loadMainFail"));
        });
}

// Takes the reply in a fixed order: finish the refresh, reject what can't be used, store the
// model, draw the header, then ask for the timeline. A reply of an unexpected type is dropped
// without a message.
void OVTweetHomeVC::applyHomeReply(const Ref<NSObject>& reply) {
    afterRequstBeforeReloadData();
    const auto rsp = std::dynamic_pointer_cast<OVTweetUserHomeModelRsp>(reply);
    if (!rsp) return;
    // A refusal keeps the page as it is and says why.
    if (rsp->code != 0 || !rsp->data) {
        OVHudUtil::showText(rsp->msg.empty() ? homeText("Home_loadMainFail") : rsp->msg);
        return;
    }
    // Must come before reloadVCData, which reads the model without a null check.
    userHomeModel_ = rsp->data;
    reloadVCData();
    refreshTweet();
    if (ownsSignedInUser()) {
        // Only starts a request, so synchroUserAreaInfo on the next line normally compares with
        // the account from an earlier load.
        loadUserInfo();
        synchroUserAreaInfo();
    }
    if (isMineHome_) {
        // Keeps the medal in the shared account record equal to the one just received.
        if (auto user = signedInCommunityUser()) user->medal = userHomeModel_->medal;
    }
}

void OVTweetHomeVC::buildProfileView() {
    // The header is made anew for each reply because the user's type decides its class, and the
    // type is known only from the reply.
    if (profileView_) profileView_->removeFromSuperview();
    if (userHomeModel_ && userHomeModel_->type == kUserTypeHost) {
        profileView_ = New<OVTweetHomeHostProfileView>(CGRect());
        // The host header's picture shows through; the lines carry their own pattern.
        categorycCell()->adjustBgColor(UIColor::clearColor(),
                                       UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("host_row_line")));
    } else {
        profileView_ = New<OVTweetHomeUserProfileView>(CGRect());
        categorycCell()->adjustBgColor(UIColor_HexString::colorWithHexString("0x2c3f60", 0.7f),
                                       UIColor_HexString::colorWithHexString("0x4467c4"));
    }
    profileView_->setDelegate(
        Weak<OVTweetHomeProfileBaseViewDelegate>(std::static_pointer_cast<OVTweetHomeVC>(selfRef())));
    // Takes the strip off the old header before pinning it to the foot of the new one.
    auto strip = categorycCell();
    strip->removeFromSuperview();
    profileView_->addSubview(strip);
    auto header = profileView_;
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(header);
        make.height().equalTo(kHomeBarHeight);
    });
}

void OVTweetHomeVC::reloadVCData() {
    const auto& model = userHomeModel_;
    buildProfileView();
    // A table view takes its header's height from the frame, so the frame is set before the header
    // is assigned. An ordinary user's header is 285 points high.
    profileView_->setFrame(CGRect{0, 0, view()->bounds().width(), profileView_->heightOfProfileView()});
    tableView()->setTableHeaderView(profileView_);
    profileView_->setData(model);
    profileView_->setIsOtherHome(!isMineHome_, isMainHome_);

    auto strip = categorycCell();
    strip->setCharm(model->charm_num);
    strip->setStar(model->follow);
    // Filling the fans number first means the flag set next can show the dot at once.
    strip->setFans(model->fans);
    if (ownsSignedInUser()) strip->setHasNewFans(OVTweetMessageTool::sharedInstance()->getCurrentHasNewFans());
    tableView()->reloadData();

    setTitle(isMineHome_ ? homeText("Home_my_title") : model->nickname);
    if (model->type == kUserTypeHost) applyHostNavigationItems();
    if (favorGiftView_) favorGiftView_->setStarWithFollowType(model->followtype);
    if (isMainHome_) {
        updateBadge();
        // Baseline for levelChanged, which compares later experience with it. Every home reply
        // replaces it with the server's values; other pages leave expBaseModel_ unset.
        auto record = New<OVPostExpBaseModel>();
        record->rankName = model->rankName;
        record->rank = model->rank;
        record->currentExperience = model->exp;
        record->nextExp = model->nextExp;
        expBaseModel_ = record;
    }
    // The reply may come while another screen is on top, and the shared bar then belongs to that
    // screen. viewWillAppear does the tinting on return.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this) tintNavigationBar();
    if (isMainHome_) {
        showChooseServerIfNeeded();
        OVPersonalInfosCache::instance()->setAreaid(model->areaid);
    }
}

void OVTweetHomeVC::showChooseServerIfNeeded() {
    // Asks at most once per page, and only if the reply carries no area (0) and the type is not 1.
    if (hasShowChooseServer_ || !userHomeModel_ || userHomeModel_->type == 1 || userHomeModel_->areaid != 0) return;
    auto tabs = tabBarController();
    auto nav = navigationController();
    // Checked before the flag is set: if the user is on another tab when the reply comes, no alert
    // appears there and a later reload may still ask.
    if (!tabs || !nav || tabs->selectedViewController() != nav) return;
    hasShowChooseServer_ = true;
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    auto alert = UIAlertController::alertControllerWithTitle(
        homeText("Home_defalutAreaTitle"), homeText("Home_defalutAreaMessage"), UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle(homeText("confirm"), UIAlertActionStyle::Default, [weakSelf](UIAlertAction&) {
        if (auto self = weakSelf.lock()) self->pushNamedScreen("OVPersonalDefaultServerVC");
    }));
    presentViewController(alert, true);
}

void OVTweetHomeVC::tintNavigationBar() {
    auto nav = navigationController();
    if (!nav || !userHomeModel_) return;
    const auto picture = userHomeModel_->type == kUserTypeHost
                             ? UIImage_Orvyn::ovImageNamed("hoster_home_navigation_bar_bg.png")
                             : UIImage_Orvyn::ovImageNamed("user_home_navigation_bar_bg.png");
    // A pattern colour repeats its image. Scaling the picture to the full screen width lets one
    // copy span the bar instead of tiling across it.
    auto image = UIImage_OVTinted::scaledToSize(picture, CGSize{UIScreen::mainScreen()->bounds().width(), 64});
    if (image) nav->navigationBar()->setBarTintColor(UIColor::colorWithPatternImage(image));
}

// ---- follow ----

void OVTweetHomeVC::starUser() {
    if (!userHomeModel_) return;
    const std::int64_t now = userHomeModel_->followtype;
    // Types 1 and 2 count as following, so a tap on them unfollows; the others follow.
    const bool unfollow = now == 1 || now == 2;
    // The new state keeps the pairing of the old one: 0 and 1 swap, and so do 2 and 3. From 2, for
    // example, the tap sends the unfollow request "1-3", the type becomes 3 and the fans count
    // drops by one.
    const std::int64_t next = now == 0 ? 1 : now == 1 ? 0 : now == 2 ? 3 : 2;
    const Value params = unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(uid())
                                  : OVTweetApiClient::buildV2_1_1ParamsWithuid(uid());
    OVHudUtil::showMBHudWithText("", view());
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    // The closure holds the model the tap was based on, because next was worked out from its
    // followtype. A refresh during the request may replace userHomeModel_.
    const auto model = userHomeModel_;
    OVTweetApiClient::basePostWithParam(
        params, unfollow ? "1-3" : "1-1", ModelClass::of<OVPostBaseModel>(),
        [weakSelf, model, next, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            const auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            // Nothing has been changed before this point, so a refusal needs only a message and no
            // rollback.
            if (!base || base->code != 0) {
                OVHudUtil::showText(base && !base->msg.empty() ? base->msg : homeText("Home_followFail"));
                return;
            }
            model->followtype = next;
            if (self->favorGiftView_) self->favorGiftView_->setStarWithFollowType(next);
            // The floor keeps a count of 0 at 0 instead of showing -1 when the loaded number was
            // already behind.
            model->fans = unfollow ? std::max<std::int64_t>(model->fans - 1, 0) : model->fans + 1;
            self->categorycCell()->setFans(model->fans);
            // Posted after the page's own state is updated, so listeners that read it see the new
            // values. The uid travels as text, the follow type as a number.
            NSNotificationCenter::defaultCenter().post(
                "OVMessageTypeOfChangeFollowTypeSuccess", nullptr,
                Value{{"userId", std::to_string(self->uid())}, {"followType", next}});
        },
        [weakSelf](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            OVHudUtil::hideHudeMessageInView(self->view());
            OVHudUtil::showText(homeText("Home_followFail"));
        });
}

// ---- pushes ----

void OVTweetHomeVC::pushScreen(const Ref<UIViewController>& screen) {
    // Does nothing for a null screen or a page outside a navigation controller, which lets callers
    // pass the result of screenFor without checking it.
    auto nav = navigationController();
    if (!nav || !screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, true);
}

void OVTweetHomeVC::pushNamedScreen(const std::string& screen, std::map<std::string, std::string> texts) {
    // The last two fields of the request stay empty here; didTapCharmForCategoryCell builds its
    // own request because it also hands over the model.
    pushScreen(OVAppInnerJumpHelper::screenFor({screen, std::move(texts), {}, {}}));
}

void OVTweetHomeVC::jumpToAddTweet() {
    Weak<OVTweetHomeVC> weakSelf = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    auto openEditor = [weakSelf] {
        if (auto self = weakSelf.lock()) self->pushNamedScreen("OVTweetCreateVC");
    };
    // A false result opens the editor straight away. On true the editor is not opened here, and
    // the closure has been passed to the check for it to use; it holds the page weakly in case it
    // is kept for a while.
    if (!OVUtils::judgeShouldTipChangeNameAtNavigationController(navigationController(), openEditor)) openEditor();
}

void OVTweetHomeVC::codeRead() {
    if (auto nav = navigationController()) OVAppInnerJumpHelper::jumpToScanNavigationController(nav);
}

void OVTweetHomeVC::settingAction() { pushNamedScreen("OVSettingViewController"); }

void OVTweetHomeVC::settingViewTap(OVSettingView&) { settingAction(); }

void OVTweetHomeVC::tapMessageAtProfileView(OVTweetHomeBaseProfileView&) {
    event("message_center");
    pushNamedScreen("OVIMMessageViewController");
}

void OVTweetHomeVC::tapGainsAtProfileView(OVTweetHomeBaseProfileView&) {
    auto gains = New<OVNormalGainsVC>();
    gains->setIsOther(!isMineHome_);
    // The model can be null before the first reply. The role list is then left out and the type
    // below counts as 0, which ends in the "other" event unless the page is the user's own.
    if (userHomeModel_) gains->setRoleInfos(userHomeModel_->roleinfo);
    gains->setUserHomeModel(userHomeModel_);
    pushScreen(gains);
    const std::int64_t type = userHomeModel_ ? userHomeModel_->type : 0;
    // Ownership is tested before type, so a host looking at their own page is counted under "my".
    if (isMineHome_) event("my_game_gains_click");
    else if (type == 2) event("host_game_gains_click");
    else if (type == 1) event("member_game_gains_click");
    else event("other_game_gains_click");
}

void OVTweetHomeVC::tapMemberAtProfileView(OVTweetHomeBaseProfileView&) {
    // No address: the signed view opens the member centre.
    pushNamedScreen("OVPersonalCenterViewController", {{"urlStr", "member"}});
    event("me_vip");
}

void OVTweetHomeVC::tapLevelAtProfileView(OVTweetHomeBaseProfileView&) {
    if (!userHomeModel_) return;
    eventLevelDesc();
    // Only the Me tab keeps an experience record. Other pages build one from the home model, with
    // exp going into currentExperience.
    auto expModel = expBaseModel_;
    if (!expModel) {
        expModel = New<OVPostExpBaseModel>();
        expModel->currentExperience = userHomeModel_->exp;
        expModel->nextExp = userHomeModel_->nextExp;
        expModel->rank = userHomeModel_->rank;
        expModel->rankName = userHomeModel_->rankName;
    }
    auto page = New<OVLevelDescViewController>();
    page->setUserHomeModel(userHomeModel_);
    page->setExpModel(expModel);
    pushScreen(page);
}

void OVTweetHomeVC::tapOthersMatchAtProfileView(OVTweetHomeBaseProfileView&) {
    pushNamedScreen("OVEsportOthersMatchsContainerVC", {{"uid", std::to_string(uid())}});
}

void OVTweetHomeVC::tapMineCardAtProfileView(OVTweetHomeBaseProfileView&) {
    pushNamedScreen("OVPersonalQRCodeViewController");
}

void OVTweetHomeVC::tapSignAtProfileView(OVTweetHomeBaseProfileView& header, double height) {
    // A table does not notice a new height on a header it already holds. Setting the frame and
    // then assigning the same header again makes it lay out its rows below the new height.
    header.setFrame(CGRect{0, 0, view()->bounds().width(), height});
    tableView()->setTableHeaderView(profileView_);
    updateTopMarginForTip(height);
}

void OVTweetHomeVC::didTapCharmForCategoryCell(OVTweetHomeCategoryCell&) {
    // The strip gets on screen only through buildProfileView, which runs after a reply, so the
    // model is set by the time this tap can happen.
    pushScreen(OVAppInnerJumpHelper::screenFor(
        {"OVCharmDetailViewController", {{"uid", std::to_string(uid())}}, userHomeModel_, {}}));
}

void OVTweetHomeVC::didTapFollowForCategoryCell(OVTweetHomeCategoryCell&) {
    pushNamedScreen("OVTweetAttentionVC",
                    {{"uid", std::to_string(uid())}, {"title", homeText(isMineHome_ ? "Home_myStar" : "Home_otherStar")}});
}

void OVTweetHomeVC::didTapFansForCategoryCell(OVTweetHomeCategoryCell&) {
    pushNamedScreen("OVTweetFansVC",
                    {{"uid", std::to_string(uid())}, {"title", homeText(isMineHome_ ? "Home_myFans" : "Home_otherFans")}});
}

// ---- the Me tab's counters and level ----

void OVTweetHomeVC::updateBadge() {
    // Adds both counters, so 3 community messages and 4 chat messages show as 7. Without a header
    // the totals simply wait, because reloadVCData calls this again once one is built.
    if (profileView_) profileView_->noReadBadge()->setNoReadCount(totalNoReadCount_ + totalChatNoReadCount_);
}

void OVTweetHomeVC::messageNoReadHadChange() {
    // This callback brings no number, so the total is read again from the tool; the chat callback
    // below delivers its total itself. Separate fields let one change without losing the other.
    totalNoReadCount_ = OVTweetMessageTool::sharedInstance()->getNoReadTotal();
    updateBadge();
    tableView()->reloadData();
}

void OVTweetHomeVC::messageNoReadHasTotalChange(std::int64_t total) {
    totalChatNoReadCount_ = total;
    updateBadge();
    tableView()->reloadData();
}

void OVTweetHomeVC::tweetMessageNewFans(bool hasNewFans) {
    // May run before the first reply. The strip is then created early and holds the flag until
    // setFans supplies a number.
    if (ownsSignedInUser()) categorycCell()->setHasNewFans(hasNewFans);
}

// Compares the newest experience with the baseline in expBaseModel_ and picks the matching header
// update. It needs a user, a home model and a header; without a fresh record it just redraws the
// baseline.
void OVTweetHomeVC::levelChanged() {
    if (!signedInCommunityUser() || !userHomeModel_ || !profileView_) return;
    const auto fresh = OVExperanceUtil::sharedInstance()->getNewExperanceRank();
    if (fresh && expBaseModel_) {
        // Rank is compared before experience because points can restart with a rank. From rank 5
        // with 900 points, rank 6 with 20 is a level-up even though 20 is less than 900, while
        // rank 5 with 950 takes the second branch.
        if (fresh->rank > expBaseModel_->rank) {
            profileView_->setBaseExpForUpLevel(expBaseModel_, fresh);
            // Replaced only after the header has received both records, since it needs the old one
            // as its starting point.
            expBaseModel_ = fresh;
            showLevelUpPopup();
        } else if (fresh->currentExperience > expBaseModel_->currentExperience) {
            profileView_->setBaseExpForSameLevel(expBaseModel_, fresh);
            expBaseModel_ = fresh;
        } else {
            // Reached when neither rank nor points have risen, such as rank 5 with 850 after 900.
            // The fresh record is taken as it stands and saved, with no comparison passed to the
            // header.
            expBaseModel_ = fresh;
            profileView_->setBaseExp(fresh);
            OVExperanceUtil::sharedInstance()->saveNewExperanceRank(fresh);
        }
    } else if (expBaseModel_) {
        profileView_->setBaseExp(expBaseModel_);
    }
}

// ---- the timeline ----

void OVTweetHomeVC::tweetMessageTypeOfCreateSucc() {
    // The pull-to-refresh reloads the header and then the timeline's first page.
    if (ownsSignedInUser() && hasCreateAfterLoginView_) beginingRefresh();
}

void OVTweetHomeVC::tweetMessageTypeOfDeleteSucc(const Ref<NSObject>& object) {
    // The detail page posts its own copy of the entry: matched by id.
    const auto deleted = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(object);
    // Each home page hears about deletions, but only one belonging to the signed-in user can list
    // the entry. An object of another type gives null and is ignored.
    if (!deleted || !ownsSignedInUser()) return;
    auto& rows = dataArray();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Ref<NSObject>& row) {
        const auto tweet = std::dynamic_pointer_cast<OVTweetUserDynamicModel>(row);
        return tweet && tweet->id == deleted->id;
    });
    if (it == rows.end()) return;
    // The row leaves the data before the table reloads, so the row count and the cells agree. If
    // no id matches, the method has already returned and the table is untouched.
    rows.erase(it);
    if (tableView()) tableView()->reloadData();
}

// The timeline is the last section, so the count is its index plus one.
NSInteger OVTweetHomeVC::numberOfSectionsInTableView(UITableView&) { return kTimelineSection + 1; }

NSInteger OVTweetHomeVC::tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) {
    // The account row appears only on the signed-in user's page and after a home reply. Elsewhere
    // the section stays but is empty, which keeps the timeline's index the same on every page.
    if (section != kTimelineSection) return ownsSignedInUser() && userHomeModel_ ? 1 : 0;
    return OVTweetBaseVC::tableViewNumberOfRowsInSection(table, section);
}

Ref<UITableViewCell> OVTweetHomeVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section() == kTimelineSection) return OVTweetBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    // infoCell() creates the cell if needed, so the member returned below is set.
    infoCell()->isNeedToShowHotView(false);
    return infoCell_;
}

std::optional<CGFloat> OVTweetHomeVC::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section() == kTimelineSection) return OVTweetBaseVC::tableViewHeightForRowAtIndexPath(table, indexPath);
    return kInfoRowHeight;
}

void OVTweetHomeVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.section() == kTimelineSection) {
        OVTweetBaseVC::tableViewDidSelectRowAtIndexPath(table, indexPath);
        return;
    }
    // Any row outside the timeline is the account row, and tapping it opens the bill screen.
    table.deselectRowAtIndexPath(indexPath, true);
    pushNamedScreen("OVSoulGoldBillVC");
}

// Holds one cell for the page instead of taking it from the table's reuse queue. loadUserInfo can
// therefore write the amounts before the table has asked for the row, and they survive scrolling
// and reloads.
const Ref<OVEsportGuessInfoCell>& OVTweetHomeVC::infoCell() {
    if (!infoCell_) {
        infoCell_ = New<OVEsportGuessInfoCell>(UITableViewCellStyle::Default, OVEsportGuessInfoCell::kReuseIdentifier);
        infoCell_->setSelectionStyle(UITableViewCellSelectionStyle::None);
        infoCell_->setBackgroundColor(UIColor::clearColor());
        infoCell_->showDetail(true);
        infoCell_->setTipHidden(true);
        infoCell_->setAccessibilityLabel("魂币记录");
    }
    return infoCell_;
}

// Sends the home page's area to the match account when the two differ. With area 3 and no account
// read yet, known is 0 and 3 is sent; once the account reports section 3, nothing is sent.
void OVTweetHomeVC::synchroUserAreaInfo() {
    if (!userHomeModel_) return;
    const std::int64_t area = userHomeModel_->areaid;
    // Compared with the account as last read; none read yet counts as no area.
    const std::int64_t known = esportUserInfo_ ? esportUserInfo_->section : 0;
    // Area 0 means none has been chosen, so it must not overwrite the account's section.
    if (area == 0 || area == known) return;
    OVMatchApiClient::applyForUpdateUserInformationWithSection(
        area, [](const std::optional<std::string>&, bool) {}, [] {});
}

void OVTweetHomeVC::loadUserInfo() {
    // The match service has a login of its own; without it no request is made and the row keeps
    // what it shows.
    if (!OVPostApiData::sharedInstance()->isEsportPossLogin()) return;
    Weak<OVTweetHomeVC> weak = std::static_pointer_cast<OVTweetHomeVC>(selfRef());
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
            // The whole chain is checked before use. A bad reply, like a failed request, leaves
            // the earlier account and amounts in place without a message.
            if (!self || !rsp || !rsp->isGood() || !rsp->data || !rsp->data->user) return;
            self->esportUserInfo_ = rsp->data->user;
            self->infoCell()->setMyGuessMoney(rsp->data->user->account, rsp->data->user->soulGold);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}
