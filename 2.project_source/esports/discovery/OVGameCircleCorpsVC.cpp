/*
 * Lists the teams of one university, split into two status tabs and narrowed by area, and lets the
 * player create, join or leave a team. A pull to refresh first renews the shared player profile
 * and then asks for the list; the tabs and the area picker set status_ or section_ and end in the
 * same list request. The player's own team comes from the profile and fills a section of its own.
 * Notifications about team changes repeat the load at the current length. List requests are
 * numbered through listAsk_, so that just the newest reply may change the table.
 */
#include "esports/discovery/OVGameCircleCorpsVC.h"

#include <algorithm>

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportClanModelDataRsp.h"
#include "esports/model/OVEsportClanModelRsp.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "hud/OVHudUtil.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "social/corps/OVCircleCropsHeaderView.h"
#include "social/corps/OVClanHelper.h"
#include "social/corps/OVCropsCreateVC.h"
#include "social/corps/OVCropsDetailVC.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVAttenHeaderView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVAreaPickerView.h"
#include "widgets/OVNormalConfirmAlertView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVGameCircleCorpsVC);

namespace {
constexpr const char* kCorpsCellId = "OVCircleCropsCell";
constexpr CGFloat kCorpsListHeaderHeight = 44;
constexpr CGFloat kCorpsSectionHeaderHeight = 42;
constexpr float kCorpsPickerDuration = 0.2F;
// circleCropsCellTapForAplayFor() compares the cell button's title with this text to tell leaving
// from applying, so it must stay equal to the title the cell shows for leaving.
constexpr const char* kCorpsLeaveTitle = "退出战队";

Ref<OVEsportUserModel> corpsProfile() { return OVPostApiData::sharedInstance()->esportUserInfo(); }

// Null both when no profile is held and when the profile has no team, so callers need a single
// check.
Ref<OVEsportClanModel> corpsProfileTeam() {
    const auto profile = corpsProfile();
    return profile ? profile->clan : nullptr;
}
}  // namespace

// Each of these names makes the page fetch the profile and the list again. leaveTeam() posts the
// first of them itself, so a renamed entry has to be changed there too.
const std::vector<const char*>& OVGameCircleCorpsVC::reloadNotifications() {
    static const std::vector<const char*> names{
        "OVMessageTypeOfDisBandLeaveTeam",    "OVMessageTypeOfModifyChangeLeader", "OVMessageTypeOfJoinTeamSuccess",
        "OVMessageTypeOfTeamBeginApply",      "OVMessageTypeOfTeamCancelApply",    "OVMessageTypeOfEditTeamInfo",
        "OVMessageTypeOfAgreeApplyJoin",      "OVMessageTypeOfKickoutMemberSuccess", "messageTypeOfModifyPersonalInfo"};
    return names;
}

// The observers were registered under this raw pointer, so they have to go before the object does.
OVGameCircleCorpsVC::~OVGameCircleCorpsVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVGameCircleCorpsVC::didInit() {
    OVBaseViewController::didInit();
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    for (const char* name : reloadNotifications()) {
        // The weak reference keeps the notification center from holding the page alive, which
        // would keep the destructor, and with it the removal of the observer, from ever running.
        NSNotificationCenter::defaultCenter().addObserver(this, name, [weak](const NSNotification&) {
            if (auto self = weak.lock()) self->tryRequetInfoForMatchInfo();
        });
    }
}

const Ref<UITableView>& OVGameCircleCorpsVC::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        tableView_->setSeparatorColor(UIColor_HexString::colorWithHexString("e6e6e8"));
        tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        tableView_->setDataSource(weakSelf<OVGameCircleCorpsVC>());
        tableView_->setDelegate(weakSelf<OVGameCircleCorpsVC>());
        // The refresh controls need their scroll view before viewDidLoad() adds the header block;
        // creating the table there first ensures this order.
        controls_.setScrollView(tableView_);
    }
    return tableView_;
}

const Ref<OVCircleCropsHeaderView>& OVGameCircleCorpsVC::headerView() {
    if (!headerView_) {
        headerView_ = New<OVCircleCropsHeaderView>();
        headerView_->selectedAlreadyBtn(!defaultSelectRecruit);
        headerView_->setAreaName(kAllAreas);
        const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
        // The button's selected state records whether the picker is open: a tap flips it, then the
        // picker zooms to match. The button is kept in areaBtn_ so that closeAreaPicker() can
        // close the picker later without a tap from the player.
        headerView_->setAreaChooseBlock([weak](const Ref<UIButton>& button) {
            auto self = weak.lock();
            if (!self || !button) return;
            button->setSelected(!button->isSelected());
            self->areaBtn_ = button;
            if (button->isSelected()) {
                self->zoomIn(self->areaPickerView(), kCorpsPickerDuration, false);
                // The area list is requested when the picker opens with no entries, so a list that
                // failed to arrive is asked for again at the next opening, and a loaded one is
                // reused.
                if (self->areaPickerView()->dataArray().empty()) self->areaPickerView()->getServerList();
            } else {
                self->zoomOut(self->areaPickerView(), kCorpsPickerDuration, false);
            }
        });
        headerView_->setTapForAlreadyHave([weak] {
            if (auto self = weak.lock()) self->selectStatus(0);
        });
        headerView_->setTapForRecruit([weak] {
            if (auto self = weak.lock()) self->selectStatus(1);
        });
    }
    return headerView_;
}

const Ref<OVAreaPickerView>& OVGameCircleCorpsVC::areaPickerView() {
    if (!areaPickerView_) {
        areaPickerView_ = New<OVAreaPickerView>(CGRect());
        // In UIKit a tap on the status bar scrolls to the top just when a single visible scroll
        // view allows it. Turning it off here leaves that gesture to the team list.
        areaPickerView_->tableView()->setScrollsToTop(false);
        // Closed until the area button opens it.
        areaPickerView_->setTransform(CGAffineTransform::makeScale(0, 0));
        auto root = view();
        // The picker is first asked for by a tap on the area button, after viewDidLoad() has added
        // the other views, so it lies above them. It must be in the root before its constraints
        // refer to the root.
        root->addSubview(areaPickerView_);
        makeConstraints(areaPickerView_, [&](ConstraintMaker& make) {
            make.right().equalTo(root);
            make.top().equalTo(root).offset(kCorpsListHeaderHeight);
            make.width().equalTo(100);
            make.height().equalTo(150);
        });
        const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
        areaPickerView_->setTapForArea([weak](const OVAreaPickerView::AreaNames& names, NSInteger areaId) {
            auto self = weak.lock();
            if (!self) return;
            // The names are keyed by the id written as text, so id 3 is looked up as "3". An id
            // without a name shows an empty area title but still filters the list, as section_
            // takes the id either way.
            const auto name = names.find(std::to_string(areaId));
            self->selectedArea_ = name == names.end() ? std::string() : name->second;
            self->section_ = areaId;
            self->headerView()->setAreaName(self->selectedArea_);
            self->closeAreaPicker();
            // section_ has to be set before this call, because the request reads the filter from
            // the member.
            self->refreshCropsOfSection(self->section_, self->status_);
        });
    }
    return areaPickerView_;
}

const Ref<UIView>& OVGameCircleCorpsVC::footerView() {
    if (!footerView_) {
        footerView_ = New<UIView>();
        footerView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        footerView_->layer()->setShadowColor(UIColor_HexString::colorWithHexString("000000"));
        footerView_->layer()->setShadowOffset(CGSize{0, -10});
        footerView_->layer()->setShadowRadius(2);
        // Hidden until judgeCurrentUserIsHaveTeam() has found a profile without a team at the
        // player's own university.
        footerView_->setHidden(true);
        auto create = UIButton::buttonWithType(UIButtonType::Custom);
        create->setTitle("创建战队", UIControlStateNormal);
        create->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        create->setTitleColor(UIColor_HexString::colorWithHexString("ffffff"), UIControlStateNormal);
        create->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
        create->layer()->setCornerRadius(5);
        const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
        create->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->createTeam(); },
            UIControlEventTouchUpInside);
        footerView_->addSubview(create);
        auto bar = footerView_;
        // The button covers 16 to 58 points from the top of the bar (16 + 42), and the tip below
        // it starts at 68. kCreateBarHeight has to leave room for both.
        makeConstraints(create, [&](ConstraintMaker& make) {
            make.top().equalTo(bar).offset(16);
            make.left().equalTo(bar).offset(16);
            make.right().equalTo(bar).offset(-16);
            make.height().equalTo(42);
        });
        auto tip = New<UILabel>();
        tip->setFont(UIFont::systemFontOfSize(13));
        tip->setTextColor(UIColor_HexString::colorWithHexString("cea56f"));
        tip->setText("小贴士:可以创建属于自己的战队哦~");
        footerView_->addSubview(tip);
        makeConstraints(tip, [&](ConstraintMaker& make) {
            make.centerX().equalTo(bar);
            make.top().equalTo(create->layoutBottom()).offset(10);
        });
    }
    return footerView_;
}

const Ref<OVPersonalNoneReplyView>& OVGameCircleCorpsVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->stackTipUnderImage(kEmptyTip, 80);
    }
    return noneDataView_;
}

// The order matters: the table's top hangs on the header's bottom, so both must be in the root
// before layoutTable() runs. The create bar is added after the table and therefore lies over it.
// The filter members are set before the first refresh, since the request reads them.
void OVGameCircleCorpsVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->addSubview(tableView());
    root->addSubview(headerView());
    makeConstraints(headerView_, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(kCorpsListHeaderHeight);
    });
    root->addSubview(footerView());
    makeConstraints(footerView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.height().equalTo(kCreateBarHeight);
    });
    layoutTable(false);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->registerClass<OVCircleCropsCell>(kCorpsCellId);
    tableView_->registerHeaderFooterClass<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    status_ = defaultSelectRecruit ? 1 : 0;
    // -1 is the section that goes with kAllAreas, the state in which the player has picked no
    // area.
    section_ = -1;
    selectedArea_ = kAllAreas;
    judgeCurrentUserIsHaveTeam();
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    // The profile is fetched before the list because the split between the own section and the
    // rest is worked out from the profile when the list arrives. The block reads section_ and
    // status_ after the profile reply, so a tab changed meanwhile is respected.
    controls_.addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->requestPersonalInfomationComplete([weak] {
            if (auto page = weak.lock()) page->refreshCropsOfSection(page->section_, page->status_);
        });
    });
    // The first load goes through the header block just installed, so it has to come after it.
    controls_.beginingRefresh();
}

// Remaking replaces the table's earlier constraints, so the method can be called over and over
// without conflicting bottoms. With the create bar shown, the table ends kCreateBarHeight higher
// and its last rows are not covered.
void OVGameCircleCorpsVC::layoutTable(bool withCreateBar) {
    auto root = view();
    remakeConstraints(tableView_, [&](ConstraintMaker& make) {
        make.top().equalTo(headerView_->layoutBottom());
        make.left().right().equalTo(root);
        make.bottom().equalTo(root).offset(withCreateBar ? -kCreateBarHeight : 0);
    });
}

// The create bar needs a profile, no team in it, and the player's own university; with no profile
// yet it stays hidden. Before the view is loaded nothing is laid out, since tableView_ and
// headerView_ may still be null, and viewDidLoad() calls this again.
void OVGameCircleCorpsVC::judgeCurrentUserIsHaveTeam() {
    const auto profile = corpsProfile();
    const bool showBar = profile && !profile->clan && isMyUniversity;
    if (!isViewLoaded()) return;
    footerView()->setHidden(!showBar);
    layoutTable(showBar);
}

// Decides whether the own team gets section 0. The team must have an id, the profile's university
// must be the one shown, and the team's status must not be 2. Section count, row count, headers
// and teamAt() all ask this method, so they have to keep using the same answer or rows would map
// to the wrong teams.
bool OVGameCircleCorpsVC::isCurrentUserHaveClanInThisUniversity() const {
    const auto profile = corpsProfile();
    if (!profile || !profile->clan || profile->clan->clanId.empty()) return false;
    if (!profile->university || profile->university->universityId != universityId) return false;
    return profile->clan->status != 2;
}

// Runs the given block after success, refusal and failure alike, and an empty block is allowed. On
// success the shared profile is replaced first, so the block already sees the new one. The profile
// is stored even when the page is gone, and the block runs then too, so callers must capture the
// page weakly.
void OVGameCircleCorpsVC::requestPersonalInfomationComplete(std::function<void()> complete) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    const std::string token = OVMatchApiClient::getTokenForEsportWithUid(user ? user->uid : 0);
    const auto profile = corpsProfile();
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    OVMatchApiClient::queryEsportUserInfoWithToken(
        token, profile ? profile->uid : 0,
        [weak, complete](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
            // A refused reply keeps the old profile but still loads the list:
            // otherwise the pull-to-refresh would never end.
            if (rsp && rsp->esport_error == 0 && rsp->data && rsp->data->user) {
                OVPostApiData::sharedInstance()->setEsportUserInfo(rsp->data->user);
                if (auto self = weak.lock()) self->judgeCurrentUserIsHaveTeam();
            }
            if (complete) complete();
        },
        [complete](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (complete) complete();
        });
}

void OVGameCircleCorpsVC::refreshCropsOfSection(std::int64_t section, std::int64_t status) {
    loadCollegsCrops(true, section, status, kPageLimit, 0);
}

void OVGameCircleCorpsVC::loadMoreCropsOfSection(std::int64_t section, std::int64_t status) {
    // The server's offset counts every team it sent, also the own team that
    // is not listed, wherever it was.
    loadCollegsCrops(false, section, status, kPageLimit, sentCount_);
}

// The profile is renewed even when the view is not loaded; the list is then left alone, because
// viewDidLoad() will load it. If a page held 20 teams, 45 sent so far would ask for 45 from the
// start, and none sent would ask for 20.
void OVGameCircleCorpsVC::tryRequetInfoForMatchInfo() {
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    requestPersonalInfomationComplete([weak] {
        auto self = weak.lock();
        if (!self || !self->isViewLoaded()) return;
        // As many as were sent, so the list keeps its length; at least a
        // page, so an empty list still learns of a new team.
        self->loadCollegsCrops(true, self->section_, self->status_, std::max(self->sentCount_, kPageLimit), 0);
    });
}

void OVGameCircleCorpsVC::loadCollegsCrops(bool refresh, std::int64_t, std::int64_t, std::int64_t limit,
                                           std::int64_t start) {
    ProgressHUD::showHUDAddedTo(view(), true);
    // Each request takes the next number and its callbacks compare it with the latest. If request
    // 4 is still running when 5 starts, the reply to 4 finds 4 != 5 and returns without touching
    // the list, the count or the footer.
    const std::uint64_t ask = ++listAsk_;
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    // The filter is taken from status_ and section_, not from the arguments, so callers must set
    // the members before they call.
    OVMatchApiClient::queryEsportClanWithUniversityId(
        universityId, status_, section_, start, limit,
        [weak, refresh, ask](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // A later request (another tab, area or page) owns the list now.
            if (!self || ask != self->listAsk_) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportClanModelRsp>(reply);
            // The refresh state has been dealt with by now, so a refused reply can leave here and
            // keep the old teams, count and footer.
            if (!rsp || rsp->esport_error != 0) return;
            std::vector<Ref<OVEsportClanModel>> teams;
            // A reply without data counts as an empty page: a refresh then clears the list, while
            // loading more adds nothing and takes the footer away.
            if (rsp->data) teams = rsp->data->teams;
            std::vector<Ref<OVEsportClanModel>> list = refresh ? std::vector<Ref<OVEsportClanModel>>{}
                                                               : self->dataArray_;
            list.insert(list.end(), teams.begin(), teams.end());
            // Counted before the own team is taken out. If a page held 20 teams, one of them the
            // player's own, 19 would be listed but 20 counted, and the next page would start at 20
            // rather than send the last team twice.
            self->sentCount_ = (refresh ? 0 : self->sentCount_) + static_cast<std::int64_t>(teams.size());
            // A reply of at least kPageLimit teams suggests that more follow. With a limit of 20,
            // 20 teams would keep the footer and 19 would remove it. An exactly full last page
            // costs one further request, whose empty reply removes the footer.
            if (teams.size() > static_cast<std::size_t>(kPageLimit - 1)) {
                self->addTableViewFooter();
            } else {
                self->controls_.removeFooterView();
            }
            // The own team leads in its own section: it leaves the copy
            // before the copy replaces the list the table reads.
            bool removed = false;
            // The whole merged list is searched, not just the new page, because the player may
            // have joined a team that an earlier page had already listed.
            if (const auto mine = corpsProfileTeam(); mine && !list.empty()) {
                const auto before = list.size();
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const Ref<OVEsportClanModel>& team) {
                                              return team && team->clanId == mine->clanId;
                                          }),
                           list.end());
                removed = list.size() != before;
            }
            self->dataArray_ = std::move(list);
            self->isContainSelfTeam_ = removed;
            // An own team fills section 0 even when the list is empty, so the empty picture
            // appears just when neither has a row. Passing null takes away a picture left from an
            // earlier load.
            const bool empty = self->dataArray_.empty() && !self->isCurrentUserHaveClanInThisUniversity();
            self->tableView_->setBackgroundView(empty ? std::static_pointer_cast<UIView>(self->noneDataView()) : nullptr);
            self->tableView_->reloadData();
        },
        [weak, ask](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self || ask != self->listAsk_) return;
            self->afterRequstBeforeReloadData();
            ProgressHUD::hideHUDForView(self->view(), true);
            self->tableView_->setBackgroundView(
                self->dataArray_.empty() ? std::static_pointer_cast<UIView>(self->noneDataView()) : nullptr);
            OVHudUtil::showText("请求失败!");
        });
}

void OVGameCircleCorpsVC::addTableViewFooter() {
    // Every full page comes through here, so an existing footer is kept rather than given a second
    // block.
    if (controls_.footer()) return;
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    controls_.addFooterRefreshBlock(
        [weak] {
            if (auto self = weak.lock()) self->loadMoreCropsOfSection(self->section_, self->status_);
        },
        false);
}

void OVGameCircleCorpsVC::afterRequstBeforeReloadData() { controls_.afterRequstBeforeReloadData(); }

// Status 0 is the tab of complete teams and 1 the recruiting one. status_ is set first because
// both branches end in a request that reads it later; even a profile request already under way
// then goes on to ask for the new tab.
void OVGameCircleCorpsVC::selectStatus(std::int64_t status) {
    status_ = status;
    headerView()->selectedAlreadyBtn(status == 0);
    closeAreaPicker();
    if (controls_.isRefreshing()) {
        // A spinning header runs no block again; the older reply is dropped.
        requestPersonalInfomationComplete([weak = weakSelf<OVGameCircleCorpsVC>()] {
            if (auto page = weak.lock()) page->refreshCropsOfSection(page->section_, page->status_);
        });
    } else {
        controls_.beginingRefresh();
    }
}

// Sends the area button a tap instead of hiding the picker, so the button's state and the picker
// change together in the block set in headerView(). Without the check for the selected state, a
// closed picker would be opened.
void OVGameCircleCorpsVC::closeAreaPicker() {
    if (areaBtn_ && areaBtn_->isSelected()) areaBtn_->sendActionsForControlEvents(UIControlEventTouchUpInside);
}

// The start scale is set outside the animation, so the view grows from nothing whatever its state
// was. The closure holds its own reference to the view until the animation has used it.
void OVGameCircleCorpsVC::zoomIn(const Ref<UIView>& view, float duration, bool) {
    view->setTransform(CGAffineTransform::makeScale(0, 0));
    UIView::animateWithDuration(duration, [view] { view->setTransform(CGAffineTransformIdentity); });
}

// The mirror of zoomIn(): it starts at full size and ends at scale 0, where the picker is
// invisible but still in the root, ready to be opened again.
void OVGameCircleCorpsVC::zoomOut(const Ref<UIView>& view, float duration, bool) {
    view->setTransform(CGAffineTransformIdentity);
    UIView::animateWithDuration(duration, [view] { view->setTransform(CGAffineTransform::makeScale(0, 0)); });
}

// An incomplete profile leads to the prompt and not to the form. The success block can run long
// after the push, so it checks that this page still exists before it reloads.
void OVGameCircleCorpsVC::createTeam() {
    if (!OVClanHelper::currentUserInfoIsComplte()) {
        completeUserInfo();
        return;
    }
    auto nav = navigationController();
    if (!nav) return;
    auto create = New<OVCropsCreateVC>();
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    create->setCreateSuccess([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->requestPersonalInfomationComplete({});
        // A new team recruits: the recruiting tab, afresh.
        self->selectStatus(1);
    });
    // UIKit reads this flag during the push, so it has to be set before the controller is handed
    // over.
    create->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(create, true);
}

void OVGameCircleCorpsVC::completeUserInfo() {
    auto alert = New<OVNormalConfirmAlertView>(CGRect());
    // Texts, fonts and colours are matched by position, so the three lists must stay equally long.
    // The middle part, which names the fields to fill in, gets the orange.
    alert->infoLabel()->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        {"请完善 ", "所在城市,所在学校,真实姓名,联系ZK,联系电话 ", "等个人资料"},
        {UIFont::systemFontOfSize(15), UIFont::systemFontOfSize(15), UIFont::systemFontOfSize(15)},
        {UIColor_HexString::colorWithHexString("0x333333"), UIColor_HexString::colorWithHexString("0xef7000"),
         UIColor_HexString::colorWithHexString("0x333333")}));
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    alert->setConfirmBlcock([weak] {
        auto self = weak.lock();
        if (!self || !self->navigationController()) return;
        auto editor = New<OVPersonalTrueInfoSettingVC>();
        editor->setHidesBottomBarWhenPushed(true);
        self->navigationController()->pushViewController(editor, true);
    });
    presentViewController(New<CustomAlertController>(alert), true);
}

// Maps a table position to a team. With an own team, section 0 is that team and section 1 starts
// at row 0 of dataArray_, so the row needs no shift. A row past the end gives null, which protects
// against a position left over from a longer list.
Ref<OVEsportClanModel> OVGameCircleCorpsVC::teamAt(const NSIndexPath& indexPath) const {
    const bool mineFirst = isCurrentUserHaveClanInThisUniversity();
    if (mineFirst && indexPath.section() == 0) return corpsProfileTeam();
    const auto row = static_cast<std::size_t>(indexPath.row());
    return row < dataArray_.size() ? dataArray_[row] : nullptr;
}

// Does nothing outside a navigation controller. A tap on the row hides the bottom bar, whereas a
// tap on the team inside the cell leaves it as it is.
void OVGameCircleCorpsVC::showTeamDetail(const std::string& clanId, bool hidesBottomBar) {
    auto nav = navigationController();
    if (!nav) return;
    auto detail = New<OVCropsDetailVC>();
    detail->setTeamId(clanId);
    if (hidesBottomBar) detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}

void OVGameCircleCorpsVC::circleCropsCellTapForMember(std::int64_t uid) {
    if (auto nav = navigationController()) nav->pushViewController(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid), true);
}

void OVGameCircleCorpsVC::circleCropsCellTapForTeam(OVCircleCropsCell& cell) {
    if (cell.clan()) showTeamDetail(cell.clan()->clanId, false);
}

void OVGameCircleCorpsVC::circleCropsCellTapForAplayFor(OVCircleCropsCell& cell) {
    const auto team = cell.clan();
    if (!team) return;
    // One button serves both actions, and its current title decides: the leave title asks to
    // confirm leaving, anything else sends an application.
    if (cell.inOrOutBtn() && cell.inOrOutBtn()->titleForState(UIControlStateNormal) == kCorpsLeaveTitle) {
        leaveTeam(team);
    } else {
        applyForTeam(team);
    }
}

// The team must not be null, which the caller has checked. Profile completeness is tested before
// the progress view appears, so the early return leaves nothing on screen to hide.
void OVGameCircleCorpsVC::applyForTeam(const Ref<OVEsportClanModel>& team) {
    if (!OVClanHelper::currentUserInfoIsComplte()) {
        completeUserInfo();
        return;
    }
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    OVMatchApiClient::joinTeamForTeam(
        team->clanId, "求加入",
        [weak](bool ok, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            if (ok) {
                OVHudUtil::showSuccessHudMessage("申请成功!", self->view());
            } else {
                // A refusal without a message still raises the alert, with empty text.
                OVHudUtil::alert(message.value_or(""));
            }
        },
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showErrorHudMessage("申请失败", self->view());
        });
}

void OVGameCircleCorpsVC::leaveTeam(const Ref<OVEsportClanModel>& team) {
    auto alert = New<OVNormalConfirmAlertView>(CGRect());
    alert->infoLabel()->setText("确定要退出该战队?");
    const Weak<OVGameCircleCorpsVC> weak = weakSelf<OVGameCircleCorpsVC>();
    // The closure holds the team itself, so its id stays available even if the list is reloaded
    // while the question is open.
    alert->setConfirmBlcock([weak, team] {
        OVMatchApiClient::leaveTeamForTeam(
            team->clanId,
            [weak, team](bool ok, const std::optional<std::string>& message) {
                auto self = weak.lock();
                // Refusal is reported before the page is checked, so the player learns of it even
                // after leaving the page.
                if (!ok) {
                    OVHudUtil::alert(message.value_or(""));
                    return;
                }
                OVHudUtil::showSuccessHudMessage("退出成功", self ? self->view() : nullptr);
                // The team is removed from the shared profile before the notification goes out, so
                // observers that read the profile at once see the change. Both steps come before
                // the check on the page, because other pages need them even if this one is gone.
                if (auto profile = corpsProfile()) profile->removeTeamsItemWithClanId(team->clanId);
                NSNotificationCenter::defaultCenter().post("OVMessageTypeOfDisBandLeaveTeam",
                                                           New<ValueObject>(Value(team->clanId)));
                if (!self) return;
                // The notification above already makes this page reload its list; this request
                // redraws the table as soon as the profile reply is in, without waiting for the
                // teams.
                self->requestPersonalInfomationComplete([weak] {
                    if (auto page = weak.lock()) page->tableView_->reloadData();
                });
            },
            [weak] {
                if (auto self = weak.lock()) OVHudUtil::showErrorHudMessage("退出失败", self->view());
            });
    });
    presentViewController(New<CustomAlertController>(alert), true);
}

NSInteger OVGameCircleCorpsVC::numberOfSectionsInTableView(UITableView&) {
    return isCurrentUserHaveClanInThisUniversity() ? 2 : 1;
}

// The own section has exactly one row; the other one shows dataArray_, from which the own team has
// been taken out.
NSInteger OVGameCircleCorpsVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (isCurrentUserHaveClanInThisUniversity() && section == 0) return 1;
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UITableViewCell> OVGameCircleCorpsVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCircleCropsCell>(tableView.dequeueReusableCellWithIdentifier(kCorpsCellId));
    if (!cell) cell = New<OVCircleCropsCell>(UITableViewCellStyle::Default, kCorpsCellId);
    // The cell is reused, so its team is set on each call, through the same teamAt() that gives
    // the row height; the two must agree or the content would not fit its row.
    cell->setIsMyHomeCollege(isMyUniversity, teamAt(indexPath));
    cell->setDelegate(weakSelf<OVGameCircleCorpsVC>());
    return cell;
}

std::optional<CGFloat> OVGameCircleCorpsVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                           const NSIndexPath& indexPath) {
    return OVCircleCropsCell::cellHeightWithClanInfo(teamAt(indexPath));
}

std::optional<CGFloat> OVGameCircleCorpsVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    if (isCurrentUserHaveClanInThisUniversity() && section == 0) return kCorpsSectionHeaderHeight;
    // An empty list gets no header, so its title does not stand alone over the empty picture. The
    // own section keeps its header whatever the list holds.
    return dataArray_.empty() ? 0 : kCorpsSectionHeaderHeight;
}

Ref<UIView> OVGameCircleCorpsVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    auto header = std::dynamic_pointer_cast<OVAttenHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(OVAttenHeaderView::kReuseIdentifier));
    if (!header) header = New<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    // Reused headers carry the title of their last section, so both branches set one. The list's
    // title follows status_, the same member that filtered the request.
    if (isCurrentUserHaveClanInThisUniversity() && section == 0) {
        header->setTitle("我的战队");
    } else {
        header->setTitle(status_ != 0 ? "招募中的战队" : "已组建完成的战队");
    }
    return header;
}

void OVGameCircleCorpsVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A position without a team opens nothing.
    if (const auto team = teamAt(indexPath)) showTeamDetail(team->clanId, true);
}

// UIKit calls this when a flick has run out, so the picker closes once the list comes to rest; a
// drag released without momentum does not get here.
void OVGameCircleCorpsVC::scrollViewDidEndDecelerating(UIScrollView&) { closeAreaPicker(); }
