/*
 * Shows one university's members and teams as two pages of a titled pager. viewDidLoad reads the
 * opener's fields once to build the title, the pages and the first selection. Two notifications,
 * observed from didInit on, carry a page as their object: one refreshes that page, the other ends
 * an open member search when the teams page is the one named. Both pages are unset until the view
 * loads, so the handlers have to cope with null.
 */
#include "esports/discovery/OVCollegeGamingDetailVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVGameCircleCorpsVC.h"
#include "esports/discovery/OVGameCircleMemberVC.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchDisplayController.h"

OV_REGISTER_CLASS(OVCollegeGamingDetailVC);

OVCollegeGamingDetailVC::~OVCollegeGamingDetailVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVCollegeGamingDetailVC::didInit() {
    OVMenuDisplayVC::didInit();
    // The handlers hold the controller weakly. The centre keeps them until the destructor removes
    // them, so a strong capture would stop the destructor from ever running.
    const Weak<OVCollegeGamingDetailVC> weak = weakSelf<OVCollegeGamingDetailVC>();
    auto& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(this, kRepeatClickTitleNote, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->repeatClikc(note);
    });
    centre.addObserver(this, kClickOrScrollDidFinishNote, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->singleCilck(note);
    });
}

void OVCollegeGamingDetailVC::viewDidLoad() {
    OVMenuDisplayVC::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle(schoolName + "电竞协会");
    setUpAllViewController();
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    // A 320 by 568 screen gives a content frame of 320 by 504.
    setUpContentViewFrame([&](UIView& content) { content.setFrame(CGRect{0, 0, screen.width, screen.height - 64}); });
    setUpTitleEffect([screen](Ref<UIColor>&, Ref<UIColor>& norColor, Ref<UIColor>& selColor, Ref<UIFont>&, double&,
                              double& titleWidth) {
        norColor = UIColor_HexString::colorWithHexString("666666");
        selColor = UIColor::blackColor();
        // Two titles share the full width, so each gets 160 points on a 320-point screen.
        titleWidth = screen.width / 2;
    });
    if (auto nav = navigationController()) {
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(true);
    }
    setUpTitleGradient([](std::uint64_t&, Ref<UIColor>&, Ref<UIColor>&) {});
    setUpUnderLineEffect([](bool&, double&, Ref<UIColor>& underLineColor, bool& isUnderLineEqualTitleWidth) {
        underLineColor = UIColor_HexString::colorWithHexString("36a6fa");
        isUnderLineEqualTitleWidth = true;
    });
    // Index 1 exists only once setUpAllViewController has added both pages, so this has to come
    // after it.
    if (defaultSelectCrop) setSelectIndex(kTeamsIndex);
}

void OVCollegeGamingDetailVC::setUpAllViewController() {
    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    // A missing profile, or one without a university, counts as not mine. The answer is worked out
    // once here and handed to both pages.
    const bool mine = profile && profile->university && profile->university->universityId == universityId;
    crops_ = New<OVGameCircleCorpsVC>();
    crops_->setTitle("发现校内战队");
    crops_->isMyUniversity = mine;
    crops_->universityId = universityId;
    crops_->defaultSelectRecruit = defaultSelectCrop;
    member_ = New<OVGameCircleMemberVC>();
    member_->setTitle("成员列表");
    member_->isMyUniversity = mine;
    member_->uiniversityId = universityId;
    // The order of adding sets the page index: members 0, teams 1. kTeamsIndex depends on it.
    addChildViewController(member_);
    addChildViewController(crops_);
}

void OVCollegeGamingDetailVC::repeatClikc(const NSNotification& notification) {
    const auto* object = notification.object().get();
    // Pages are matched by address, so a notification about some other object does nothing. The
    // null check keeps one without an object from matching a page that isn't built yet.
    if (member_ && object == member_.get()) {
        member_->beginingRefresh();
    } else if (crops_ && object == crops_.get()) {
        crops_->beginingRefresh();
    }
}

// Acts only when the teams page is named and a member search is open; in every other case the
// pager is left alone.
void OVCollegeGamingDetailVC::singleCilck(const NSNotification& notification) {
    if (!crops_ || notification.object().get() != crops_.get()) return;
    if (!member_ || !member_->isSearching()) return;
    member_->displayer()->setActive(false, true);
    // Selects the teams page again once the search has been told to close, so the pager ends on
    // the page the user moved to.
    setSelectIndex(kTeamsIndex);
}
