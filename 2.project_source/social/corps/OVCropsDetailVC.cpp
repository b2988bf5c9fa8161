/*
 * Loads one team by id and shows it as a header above two pages, members and honours, with a join
 * button and a menu fitted to the viewer. Loading sets detailTeamModel_, which the rest depends
 * on: buildView makes the page tree once a team is known, and later changes refresh those same
 * views. Menu operations that change the team pass through confirmThen and runTeamMutation, which
 * adjusts the model and then posts a notification. Notifications posted elsewhere come back
 * through the observers registered in didInit and update the model or redraw from it.
 */
#include "social/corps/OVCropsDetailVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "container/OVSegmentPageViewController.h"
#include "container/OVSegmentStripeStyle.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/Reachability.h"
#include "render/ImageStack.h"
#include "router/OVAppInnerJumpHelper.h"
#include "share/OVShareImgUtil.h"
#include "social/corps/OVClanHelper.h"
#include "social/corps/OVCorpsScreens.h"
#include "social/corps/OVCorpsAddMemberVC.h"
#include "social/corps/OVCropsApplyListVC.h"
#include "social/corps/OVCropsHeaderView.h"
#include "social/corps/OVCropsHonerVC.h"
#include "social/corps/OVCropsInfoVC.h"
#include "social/corps/OVCropsMembersVC.h"
#include "social/corps/OVCropsOperationModel.h"
#include "social/corps/OVCropsOperationView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"
#include "widgets/OVNormalConfirmAlertView.h"

OV_REGISTER_CLASS(OVCropsDetailVC);

namespace {
// Team lists and rows open the detail through the router: "teamId".
OV_JUMP_SCREEN_BUILDER(OVCropsDetailVC, [](const OVJumpScreenRequest& request) {
    // The router supplies only the id, and the team itself is fetched in viewDidLoad. The id
    // therefore has to be set before the view loads, because loadTeamDetailModules reads teamId_
    // at that point.
    auto screen = New<OVCropsDetailVC>();
    screen->setTeamId(request.text("teamId"));
    return std::static_pointer_cast<UIViewController>(screen);
});

// Enough to tell 1 to 99 pending applications from "99+".
constexpr std::int64_t kOVCropsDetailApplyCountLimit = 100;
// Time between showing the spinner in shareTeam and capturing the views for the shared picture.
constexpr double kOVCropsDetailShareDelay = 1.5;

// Returns a reference, not a copy. It points either into the reply object, so the caller must keep
// reply alive while using it, or to a static empty Value that outlives every call. A reply of
// another type therefore reads as empty instead of needing a null check at each call.
const Value& ovCropsDetailReplyValue(const Ref<NSObject>& reply) {
    static const Value kOVCropsDetailNoReply;
    auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
    return raw ? raw->value : kOVCropsDetailNoReply;
}

// Gives the boxed string, or an empty string for a missing object or a value that isn't a string.
// The caller has to treat empty as "no team named".
std::string ovCropsDetailNotificationText(const Ref<NSObject>& object) {
    if (auto boxed = std::dynamic_pointer_cast<ValueObject>(object); boxed && boxed->value.is_string()) {
        return boxed->value.get<std::string>();
    }
    return {};
}
}  // namespace

OVCropsDetailVC::OVCropsDetailVC() = default;

// The observers were added with this as their key, so one call drops all of them.
OVCropsDetailVC::~OVCropsDetailVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVCropsDetailVC::didInit() {
    OVBaseViewController::didInit();
    // The notification center keeps the blocks, so they hold the screen weakly. A strong reference
    // would keep the screen alive and the destructor that removes the observers would not run.
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, "OVMessageTypeOfModifyChangeLeader", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->messageTypeOfModifyChangeLeader(note);
    });
    center.addObserver(this, "OVMessageTypeOfEditTeamInfo", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->messageTypeOfEditTeamInfo(note);
    });
    center.addObserver(this, "OVMessageTypeOfAgreeApplyJoin", [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->messageTypeOfAgreeApplyJoin(note);
    });
}

// Sorts a user by id against the team. Zero means no viewer and is tested first, since a team
// whose leaderUid is also 0 would otherwise make that viewer its leader. With leader 7 and members
// 7 and 9, id 7 gives Leader, 9 gives Member and 12 gives Outsider.
OVCropsDetailVC::MemberType OVCropsDetailVC::memberTypeOf(const OVEsportTeamModel& team, std::int64_t uid) {
    if (uid == 0) return MemberType::Outsider;
    if (uid == team.leaderUid) return MemberType::Leader;
    for (const auto& member : team.members) {
        // Null entries in the list are skipped, and the member's id is cast so that both sides
        // compare as signed 64-bit numbers.
        if (member && static_cast<std::int64_t>(member->uid) == uid && uid != team.leaderUid) {
            return MemberType::Member;
        }
    }
    return MemberType::Outsider;
}

// Worked out afresh at each call, so a changed leaderUid or member list shows in the next menu
// without any cached role to reset. Before a team has loaded the viewer counts as an outsider.
OVCropsDetailVC::MemberType OVCropsDetailVC::memberType() const {
    return detailTeamModel_ ? memberTypeOf(*detailTeamModel_, OVCorpsScreens::viewerUid()) : MemberType::Outsider;
}

void OVCropsDetailVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("战队详情");
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    auto more = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                     weak, [weak](UIBarButtonItem&) {
                                         if (auto self = weak.lock()) self->opetationSelect();
                                     });
    more->setAccessibilityLabel("战队操作");
    navigationItem()->setRightBarButtonItem(more);
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));

    postMainNoneDataView_ = New<OVPostMainNoDataView>(view()->bounds());
    postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    postMainNoneDataView_->setTipText("加载数据中~");
    // The placeholder doubles as the retry control: a tap on it runs the same load again.
    postMainNoneDataView_->tapLoadPostMain = [weak] {
        if (auto self = weak.lock()) self->loadTeamDetailModules();
    };
    view()->addSubview(postMainNoneDataView_);
    view()->bringSubviewToFront(postMainNoneDataView_);

    hudView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    hudView_->setHidesWhenStopped(true);
    view()->addSubview(hudView_);
    makeConstraints(hudView_, [&](ConstraintMaker& make) { make.center().equalTo(view()); });

    // Has to come after the placeholder and the spinner are created, because the load uses both,
    // and when offline it calls reloadData before returning.
    loadTeamDetailModules();

    // Created hidden and added last so that it lies over the other views. buildView adds its views
    // later and raises the menu again for the same reason.
    operationView_ = New<OVCropsOperationView>();
    operationView_->setHidden(true);
    view()->addSubview(operationView_);
    makeConstraints(operationView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
}

void OVCropsDetailVC::loadTeamDetailModules() {
    // With no network no request is sent. reloadData still runs, so the placeholder changes from
    // its loading text to the text inviting a tap.
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        reloadData();
        return;
    }
    hudView_->startAnimating();
    view()->bringSubviewToFront(hudView_);
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    OVMatchApiClient::queryEsportTeamDetailWithTeamId(
        teamId_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->hudView_->stopAnimating();
            // A reply that holds no team leaves detailTeamModel_ as it was. The model is set
            // before buildView, which returns early without one, and before reloadData, which
            // decides from the model whether the placeholder goes or stays.
            if (auto team = OVEsportTeamModel::teamFromDetailReply(ovCropsDetailReplyValue(reply))) {
                self->detailTeamModel_ = team;
                self->buildView();
            }
            self->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->hudView_->stopAnimating();
            self->reloadData();
        });
}

// Settles the placeholder after a load attempt, successful or not. Only the presence of a model
// counts, so a failed attempt with a team already held still removes the placeholder.
void OVCropsDetailVC::reloadData() {
    postMainNoneDataView_->setTipText("点击加载数据~");
    if (detailTeamModel_) {
        postMainNoneDataView_->removeFromSuperview();
        return;
    }
    // The placeholder may have been taken out of the view earlier; its frame is set again because
    // the bounds may have changed since.
    if (postMainNoneDataView_->superview() != view()) {
        postMainNoneDataView_->setFrame(view()->bounds());
        view()->addSubview(postMainNoneDataView_);
    }
    view()->bringSubviewToFront(postMainNoneDataView_);
}

// The header's height depends on the team's description, so it must be asked for again whenever
// that text may have changed. Without a model the height is that of an empty description.
double OVCropsDetailVC::getSegHeaderHeight() const {
    return OVCropsHeaderView::getHeight(detailTeamModel_ ? detailTeamModel_->desc : std::string());
}

// Decides whether the join button is offered: a team must be loaded, the viewer's own profile must
// not list it, and it must have room. A team with kMaxMembers - 1 members still shows the button,
// one with kMaxMembers does not.
bool OVCropsDetailVC::footerShown() const {
    if (!detailTeamModel_) return false;
    // Membership is read from the viewer's profile here, whereas memberType reads the team's
    // member list. Code that changes membership has to update both, as didLeave does. With no
    // profile, only the team's size decides.
    if (const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo()) {
        for (const auto& clan : profile->teams) {
            if (clan && clan->clanId == detailTeamModel_->teamId) return false;
        }
    }
    return detailTeamModel_->members.size() < kMaxMembers;
}

void OVCropsDetailVC::buildView() {
    // Builds the page tree a single time. Once segmentPageVC_ exists a second call does nothing,
    // so a newer model reaches the existing views through resetTeamData instead.
    if (segmentPageVC_ || !detailTeamModel_) return;
    memberVC_ = New<OVCropsMembersVC>();
    memberVC_->setTeamDetailInfo(detailTeamModel_);
    honorVC_ = New<OVCropsHonerVC>();
    honorVC_->setTeamDetailInfo(detailTeamModel_);

    segmentPageVC_ = New<OVSegmentPageViewController>(std::vector<Ref<UIViewController>>{memberVC_, honorVC_});
    segmentPageVC_->setHeaderHeight(getSegHeaderHeight());
    segmentPageVC_->setSegmentHeight(kSegmentHeight);
    segmentPageVC_->setSegmentType(0);
    // Child controller containment goes in this order: add the child, insert its view, then tell
    // it that the move is complete.
    addChildViewController(segmentPageVC_);
    segmentPageVC_->view()->setFrame(view()->bounds());
    view()->addSubview(segmentPageVC_->view());
    segmentPageVC_->didMoveToParentViewController(selfRef<UIViewController>());

    if (const auto& bar = segmentPageVC_->segmentControl()) {
        NSTextAttributes normal;
        normal.font = UIFont::systemFontOfSize(14);
        normal.foregroundColor = UIColor_HexString::colorWithHexString("0x666666");
        NSTextAttributes selected;
        selected.font = UIFont::systemFontOfSize(16);
        selected.foregroundColor = UIColor_HexString::colorWithHexString("0x36a6fa");
        OVSegmentStripeStyle::apply(*bar, selected.foregroundColor, 3, normal, selected);
        // A thin line along the whole bottom edge of the bar, in the same colour as the selected
        // title.
        auto line = New<UIView>();
        line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        bar->addSubview(line);
        makeConstraints(line, [&](ConstraintMaker& make) {
            make.left().right().bottom().equalTo(bar);
            make.height().equalTo(1);
        });
    }

    topView_ = New<OVCropsHeaderView>();
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    // The block reads detailTeamModel_ when it runs, not when it is set, so the editor opens with
    // the current model even if a later reply has replaced the one used here.
    topView_->setEditTeamInfoBlcok([weak] {
        auto self = weak.lock();
        if (!self || !self->navigationController()) return;
        auto editor = New<OVCropsInfoVC>();
        editor->setTeamModel(self->detailTeamModel_);
        self->navigationController()->pushViewController(editor, true);
    });
    segmentPageVC_->headerView()->addSubview(topView_);
    makeConstraints(topView_, [&](ConstraintMaker& make) { make.edges().equalTo(segmentPageVC_->headerView()); });
    topView_->setTeamModel(detailTeamModel_);
    // The leader flag comes from memberType, so the header and the menu follow the same rule.
    topView_->setIsLeader(memberType() == MemberType::Leader);

    footerView_ = New<UIView>();
    footerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    view()->addSubview(footerView_);
    view()->bringSubviewToFront(footerView_);
    makeConstraints(footerView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(kFooterHeight);
    });
    auto apply = UIButton::buttonWithType(UIButtonType::Custom);
    apply->setTitle("申请加入", UIControlStateNormal);
    apply->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    apply->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    apply->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
    apply->layer()->setCornerRadius(5);
    apply->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->applyForJoinTeam();
        },
        UIControlEventTouchUpInside);
    footerView_->addSubview(apply);
    makeConstraints(apply, [&](ConstraintMaker& make) {
        make.top().equalTo(footerView_).offset(5);
        make.left().equalTo(footerView_).offset(16);
        make.right().equalTo(footerView_).offset(-16);
        make.height().equalTo(40);
    });
    // Comes after both the pages and the footer exist, since decideFooter returns without effect
    // if either is missing.
    decideFooter();
    // The pages and the footer were added after the menu view and would cover it if it weren't
    // raised again.
    if (operationView_) view()->bringSubviewToFront(operationView_);
}

// Brings the join button and the pages' height in line with footerShown. Call it after any change
// to the member list or the viewer's profile, because nothing here watches them.
void OVCropsDetailVC::decideFooter() {
    if (!footerView_ || !segmentPageVC_) return;
    const bool shown = footerShown();
    footerView_->setHidden(!shown);
    const auto& pages = segmentPageVC_->scrollView();
    if (!pages) return;
    // The pages end at the footer's top while it shows.
    remakeConstraints(pages, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(segmentPageVC_->view());
        // Constraints are remade, not added, so that the bottom offset of an earlier call doesn't
        // remain beside the new one. A visible footer gives -kFooterHeight, a hidden one 0, which
        // lets the pages reach the bottom edge.
        make.bottom().equalTo(segmentPageVC_->view()).offset(shown ? -kFooterHeight : 0);
    });
}

// Puts a newly fetched model into the views. The caller sets detailTeamModel_ first. If the first
// load failed there are no pages yet, and building them from the new model is all that is needed.
void OVCropsDetailVC::resetTeamData() {
    if (!segmentPageVC_) {
        buildView();
        return;
    }
    // Each page was handed the earlier model object, so replacing detailTeamModel_ alone would
    // leave them showing the old team.
    memberVC_->setTeamDetailInfo(detailTeamModel_);
    honorVC_->setTeamDetailInfo(detailTeamModel_);
    // The new header height is set before the pages are reloaded below, so that the reload works
    // with the height of the new description.
    segmentPageVC_->setHeaderHeight(getSegHeaderHeight());
    topView_->setTeamModel(detailTeamModel_);
    segmentPageVC_->reloadAllStreachView();
    topView_->setIsLeader(memberType() == MemberType::Leader);
}

// Builds the menu from the viewer's role and the team's state, anew at each opening. A leader of a
// full team with status 1 gets share, disband and cancel recruiting; with status 0 and a free
// place, share, disband, invite, applications and begin recruiting. A member gets share and leave,
// an outsider share alone, and before a team has loaded the list is empty.
std::vector<Ref<OVCropsOperationModel>> OVCropsDetailVC::menuItems() {
    std::vector<Ref<OVCropsOperationModel>> items;
    if (!detailTeamModel_) return items;
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    // The outer lambda captures by reference because it runs only inside this method. The inner
    // one is kept by the menu item and outlives the call, so it copies the method pointer and
    // holds the screen weakly.
    auto item = [&](std::int64_t type, void (OVCropsDetailVC::*operation)()) {
        items.push_back(OVCropsOperationModel::getModelWithType(type, [weak, operation] {
            if (auto self = weak.lock()) ((*self).*operation)();
        }));
    };
    item(OVCropsOperationModel::kShare, &OVCropsDetailVC::shareTeam);
    switch (memberType()) {
        case MemberType::Leader:
            item(OVCropsOperationModel::kDisband, &OVCropsDetailVC::disbandTeam);
            // A full team can take nobody in, so inviting and the application list are left out,
            // while recruiting below stays on offer whatever the size.
            if (detailTeamModel_->members.size() < kMaxMembers) {
                item(OVCropsOperationModel::kInvite, &OVCropsDetailVC::inviteJoinTeam);
                item(OVCropsOperationModel::kApplyList, &OVCropsDetailVC::applyJoinMessageList);
            }
            // Recruiting is offered by the team's state: open it, or close it.
            if (detailTeamModel_->status == 1) {
                item(OVCropsOperationModel::kCancelRecruit, &OVCropsDetailVC::cancelApplyJoinTeam);
            } else {
                item(OVCropsOperationModel::kBeginRecruit, &OVCropsDetailVC::applyJoinTeam);
            }
            break;
        case MemberType::Member:
            item(OVCropsOperationModel::kLeave, &OVCropsDetailVC::leaveTeam);
            break;
        case MemberType::Outsider:
            break;
    }
    return items;
}

// Toggles the menu: hidden, it is refilled and slid in; visible, it is stopped and hidden.
void OVCropsDetailVC::opetationSelect() {
    if (!operationView_) return;
    view()->bringSubviewToFront(operationView_);
    if (operationView_->isHidden()) {
        auto items = menuItems();
        // Must be worked out before the items are moved into the view below, as the vector can't
        // be relied on afterwards.
        const bool countApplies = std::any_of(items.begin(), items.end(), [](const auto& item) {
            return item->type == OVCropsOperationModel::kApplyList;
        });
        // Clears the count from the previous opening, which would otherwise stay visible until the
        // new answer arrives.
        operationView_->setNoReadCount(0);
        operationView_->setDataArray(std::move(items));
        if (countApplies) {
            // The menu opens without waiting for the count. When the answer comes it is written
            // into the view and the cells are reloaded; if the view is gone by then, the answer is
            // dropped.
            Weak<OVCropsOperationView> menu = operationView_;
            loadAppliesCompleteBlock([menu](std::int64_t count) {
                auto shown = menu.lock();
                if (!shown) return;
                shown->setNoReadCount(count);
                shown->collectionView()->reloadData();
            });
        }
        operationView_->setAnimation(AnimationView::kSlideDown);
        operationView_->setDuration(0.3);
        operationView_->setDelay(0);
        operationView_->setHidden(false);
        operationView_->animate();
    } else {
        operationView_->stopAnimating();
        operationView_->setHidden(true);
    }
}

void OVCropsDetailVC::applyForJoinTeam() { sendApplication(view(), teamId_); }

// Works only from its arguments, not from the screen's state. The callbacks hold host strongly, so
// the view that shows the spinner still exists when the reply removes it. A reply with ok false
// shows the server's message, while a request that fails outright shows the fixed error text.
void OVCropsDetailVC::sendApplication(const Ref<UIView>& host, const std::string& teamId) {
    ProgressHUD::showHUDAddedTo(host, true);
    OVMatchApiClient::joinTeamForTeam(
        teamId, kApplyWords,
        [host](bool ok, const std::optional<std::string>& message) {
            ProgressHUD::hideHUDForView(host, true);
            if (ok) {
                ProgressHUD_OVAdd::showSuccess("申请成功!", host);
            } else {
                OVHudUtil::alert(message.value_or(""));
            }
        },
        [host] {
            ProgressHUD::hideHUDForView(host, true);
            ProgressHUD_OVAdd::showError("申请失败", host);
        });
}

// Shares a picture of the screen. The spinner is put on the navigation controller's view, and the
// capture waits for kOVCropsDetailShareDelay.
void OVCropsDetailVC::shareTeam() {
    auto nav = navigationController();
    if (!nav || !segmentPageVC_) return;
    ProgressHUD_OVAdd::showMessag("", nav->view());
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    // The screen may be closed during the delay, so the block holds it weakly and looks up the
    // navigation controller again instead of using the one found above.
    RunLoop::main().postAfter(kOVCropsDetailShareDelay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto navigation = self->navigationController()) ProgressHUD::hideAllHUDsForView(navigation->view(), true);
        self->lastShareImage_ = self->shareImage();
        OVBaseViewController::eventShareGuess();
        OVShareImgUtil::showShareWithTitle("电竞赛事", "战队详情", "", self->lastShareImage_, self);
        OVShareImgUtil::sharedInstance()->setShareIdentifierType(2);
    });
}

// Joins up to three captures from top to bottom: the header, the segment bar and the list of the
// page now on display. A missing part is left out. Before buildView has run there is nothing to
// capture and the result is null.
Ref<UIImage> OVCropsDetailVC::shareImage() const {
    if (!segmentPageVC_) return nullptr;
    std::vector<Ref<UIImage>> parts;
    if (topView_) parts.push_back(UIImage_OVTinted::ConvertViewToPngImage(topView_));
    if (const auto& bar = segmentPageVC_->segmentControl()) parts.push_back(UIImage_OVTinted::ConvertViewToPngImage(bar));
    // Only a page that implements the delegate interface can hand over its scroll view. For
    // another kind of page the cast gives null and the picture ends at the segment bar.
    if (auto* page = dynamic_cast<OVSegmentPageViewControllerDelegate*>(segmentPageVC_->currentDisplayController().get())) {
        if (auto list = page->streachScrollView()) parts.push_back(UIImage_OVTinted::captureScrollView(list));
    }
    return image_stack::stackVertically(parts);
}

// Asks before a change is sent. The request is passed as a method pointer and runs only from the
// confirm block, on this screen if it still exists.
void OVCropsDetailVC::confirmThen(const std::string& question, void (OVCropsDetailVC::*request)()) {
    auto alert = New<OVNormalConfirmAlertView>();
    alert->infoLabel()->setText(question);
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    alert->setConfirmBlcock([weak, request] {
        if (auto self = weak.lock()) ((*self).*request)();
    });
    presentViewController(New<CustomAlertController>(alert), true);
}

// Common path of disband, leave and the two recruiting changes. The mutation supplies the API
// call, both texts, the notification's name and an optional effect on this screen. The model check
// at the top matters to the effects too, since they use detailTeamModel_ without testing it.
void OVCropsDetailVC::runTeamMutation(const TeamMutation& mutation) {
    if (!detailTeamModel_) return;
    auto nav = navigationController();
    const Ref<UIView> hudHost = nav ? nav->view() : view();
    ProgressHUD_OVAdd::showMessag("", hudHost);
    // Held strongly, unlike in the loading callbacks: the change happens on the server even if the
    // user has left the screen, so the effect and the notification must still run when the reply
    // arrives.
    auto self = selfRef<OVCropsDetailVC>();
    // Copied before the request, so the notification names the team that was changed even if
    // detailTeamModel_ is replaced while waiting.
    const std::string teamId = detailTeamModel_->teamId;
    mutation.call(
        teamId,
        [self, hudHost, teamId, mutation](bool ok, const std::optional<std::string>& message) {
            ProgressHUD::hideAllHUDsForView(hudHost, true);
            if (!ok) {
                // The server's own message is preferred; failureText stands in when the reply
                // carries none.
                OVHudUtil::showText(message.value_or(mutation.failureText));
                return;
            }
            OVHudUtil::showText(mutation.successText);
            // The effect runs before the notification is posted, so observers that look at this
            // team's model find the change already made.
            if (mutation.effect) mutation.effect(*self);
            NSNotificationCenter::defaultCenter().post(mutation.notification, New<ValueObject>(Value(teamId)));
        },
        [hudHost, mutation] {
            ProgressHUD::hideAllHUDsForView(hudHost, true);
            OVHudUtil::showText(mutation.failureText);
        });
}

void OVCropsDetailVC::disbandTeam() { confirmThen("您确定要解散战队?", &OVCropsDetailVC::disbandTeamRequest); }

void OVCropsDetailVC::disbandTeamRequest() {
    runTeamMutation({OVMatchApiClient::disbandTeamForTeam, "解散战队成功", "解散战队失败",
                     "OVMessageTypeOfDisBandLeaveTeam", [](OVCropsDetailVC& self) {
                         if (auto nav = self.navigationController()) nav->popViewControllerAnimated(true);
                     }});
}

void OVCropsDetailVC::leaveTeam() { confirmThen("您确定要退出战队?", &OVCropsDetailVC::leaveTeamRequest); }

void OVCropsDetailVC::leaveTeamRequest() {
    // Read before the request is sent, so the reply removes the member who asked to leave even if
    // the viewer's id has changed by then.
    const std::int64_t leaving = OVCorpsScreens::viewerUid();
    runTeamMutation({OVMatchApiClient::leaveTeamForTeam, "退出战队成功", "退出战队失败",
                     "OVMessageTypeOfDisBandLeaveTeam", [leaving](OVCropsDetailVC& self) { self.didLeave(leaving); }});
}

// Makes the local data match a successful leave without fetching the team again. With members 7
// and 9 and uid 9, the list becomes 7 alone and memberType then gives Outsider for that viewer.
void OVCropsDetailVC::didLeave(std::int64_t uid) {
    auto& members = detailTeamModel_->members;
    const auto found = std::find_if(members.begin(), members.end(), [uid](const auto& member) {
        return member && static_cast<std::int64_t>(member->uid) == uid;
    });
    // The id may be absent from the list, and erasing the end iterator is undefined behaviour,
    // hence the check.
    if (found != members.end()) members.erase(found);
    // The profile no longer lists the team: the footer and the next menu
    // follow the outsider's rules.
    if (const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo()) {
        profile->removeTeamsItemWithClanId(detailTeamModel_->teamId);
        // The profile keeps one clan apart from its list of teams, so removing the list entry
        // doesn't clear it. It is reset only if it is the team just left.
        if (profile->clan && profile->clan->clanId == detailTeamModel_->teamId) profile->clan = nullptr;
    }
    if (memberVC_) memberVC_->setTeamDetailInfo(detailTeamModel_);
    if (operationView_) operationView_->setHidden(true);
    // Runs after the member list and the profile have been changed, since footerShown reads both.
    // A full team that loses a member drops below kMaxMembers, so the join button can appear
    // again.
    decideFooter();
}

void OVCropsDetailVC::inviteJoinTeam() {
    if (!navigationController() || !detailTeamModel_) return;
    auto invite = New<OVCorpsAddMemberVC>();
    invite->setUid(OVCorpsScreens::viewerUid());
    invite->setTeamModel(detailTeamModel_);
    invite->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(invite, true);
}

void OVCropsDetailVC::applyJoinMessageList() {
    if (!navigationController() || !detailTeamModel_) return;
    auto applies = New<OVCropsApplyListVC>();
    applies->setTeamModel(detailTeamModel_);
    applies->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(applies, true);
}

void OVCropsDetailVC::applyJoinTeam() { confirmThen("您确定要开始战队招募?", &OVCropsDetailVC::applyJoinTeamRequest); }

void OVCropsDetailVC::applyJoinTeamRequest() {
    // Status 1 is the value menuItems tests, so the next opening offers to cancel recruiting
    // instead of beginning it.
    runTeamMutation({OVMatchApiClient::beginTeamApply, "招募操作成功", "招募操作失败", "OVMessageTypeOfTeamBeginApply",
                     [](OVCropsDetailVC& self) { self.detailTeamModel_->status = 1; }});
}

void OVCropsDetailVC::cancelApplyJoinTeam() {
    confirmThen("您确定要退出战队招募?", &OVCropsDetailVC::cancelApplyJoinTeamRequest);
}

void OVCropsDetailVC::cancelApplyJoinTeamRequest() {
    // Any status other than 1 makes menuItems offer recruiting again; 0 is stored here.
    runTeamMutation({OVMatchApiClient::cancelTeamApply, "取消招募成功", "取消招募失败",
                     "OVMessageTypeOfTeamCancelApply",
                     [](OVCropsDetailVC& self) { self.detailTeamModel_->status = 0; }});
}

// Passes on the number of pending applications by fetching the first page of them and counting its
// rows. The result describes that page, not a total kept by the server. An empty callback sends no
// request.
void OVCropsDetailVC::loadAppliesCompleteBlock(std::function<void(std::int64_t)> complete) {
    if (!complete) return;
    OVMatchApiClient::getTeamJoinApplyList(
        teamId_, 0, kOVCropsDetailApplyCountLimit,
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            const Value* records = objectAtKeyPath(ovCropsDetailReplyValue(reply), "data.ApplyJoinRecords");
            // A reply without the array counts as 0, as does a failed request below, so complete
            // gets a number in either case and the menu needs no error path.
            complete(records && records->is_array() ? static_cast<std::int64_t>(records->size()) : 0);
        },
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { complete(0); });
}

// Takes over a new leader without fetching the team. The payload must be an object with a string
// teamId equal to this team's and an integer leaderUid; anything else is ignored, so changes to
// other teams have no effect here.
void OVCropsDetailVC::messageTypeOfModifyChangeLeader(const NSNotification& notification) {
    const Value& info = notification.userInfo();
    if (!detailTeamModel_ || !info.is_object() || !info.contains("teamId") || !info.contains("leaderUid")) return;
    if (!info["teamId"].is_string() || info["teamId"].get<std::string>() != detailTeamModel_->teamId) return;
    const Value& leader = info["leaderUid"];
    if (!leader.is_number_integer()) return;
    // The parsed number may be stored as signed or unsigned, so it is read in its own form and
    // then brought to the signed type of leaderUid.
    detailTeamModel_->leaderUid = leader.is_number_unsigned() ? static_cast<std::int64_t>(leader.get<std::uint64_t>())
                                                              : leader.get<std::int64_t>();
    // Only the header needs telling. The menu asks memberType again the next time it opens.
    if (topView_) topView_->setIsLeader(memberType() == MemberType::Leader);
}

// Redraws from the model already held: no request is made and the notification's content isn't
// read. Before the pages exist there is nothing to redraw.
void OVCropsDetailVC::messageTypeOfEditTeamInfo(const NSNotification&) {
    if (!segmentPageVC_ || !topView_) return;
    // An edited description can change the header's height, so this is set before the pages are
    // reloaded.
    segmentPageVC_->setHeaderHeight(getSegHeaderHeight());
    topView_->setTeamModel(detailTeamModel_);
    segmentPageVC_->reloadAllStreachView();
}

// Fetches the team again after an application is accepted, because the notification carries just
// the team's id and not the new member.
void OVCropsDetailVC::messageTypeOfAgreeApplyJoin(const NSNotification& notification) {
    // The empty check is needed because an object that isn't a string also reads as empty and
    // would match a screen with no team id.
    if (ovCropsDetailNotificationText(notification.object()) != teamId_ || teamId_.empty()) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVCropsDetailVC> weak = weakSelf<OVCropsDetailVC>();
    OVMatchApiClient::queryEsportTeamDetailWithTeamId(
        teamId_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (auto team = OVEsportTeamModel::teamFromDetailReply(ovCropsDetailReplyValue(reply))) {
                // The reply yields a new model object, so resetTeamData has to follow to hand it
                // to the header and both pages.
                self->detailTeamModel_ = team;
                self->resetTeamData();
            }
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // On failure only the spinner goes; the team shown before stays on screen.
            if (auto self = weak.lock()) ProgressHUD::hideHUDForView(self->view(), true);
        });
}
