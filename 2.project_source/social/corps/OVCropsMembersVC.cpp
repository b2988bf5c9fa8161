/*
 * Lists a team's members and lets the viewer act on them according to a role worked out from the
 * team and the viewer's own profile. A team comes in through setTeamDetailInfo, which fills the
 * rows, while setTeamUserInfo settles the role and the leader's uid and so has to run after the
 * team is set; viewDidLoad runs it once. The role decides which rows show the more button and what
 * its action sheet offers. Kicking and handing over the lead go through a confirmation to the
 * match API, and a successful reply edits the shared team object, refreshes the table and posts a
 * notification.
 */
#include "social/corps/OVCropsMembersVC.h"

#include <algorithm>

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "social/corps/OVClanHelper.h"
#include "social/corps/OVCropsDetailVC.h"
#include "social/corps/OVCorpsScreens.h"
#include "social/corps/OVCropsMemberCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/NSAttributedString.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVNormalConfirmAlertView.h"

OVCropsMembersVC::OVCropsMembersVC() = default;
OVCropsMembersVC::~OVCropsMembersVC() = default;

// Works on a copy, so the team's own order stays as it was. With leader 7, the uids 3, 5, 7 become
// 7, 5, 3: the leader and the first entry trade places and nobody else moves. Empty entries are
// skipped, and without a match the order is unchanged.
std::vector<Ref<OVEsportTeamMemberModel>> OVCropsMembersVC::leaderFirst(const OVEsportTeamModel& team) {
    auto members = team.members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i] && static_cast<std::int64_t>(members[i]->uid) == team.leaderUid) {
            std::swap(members[0], members[i]);
            break;
        }
    }
    return members;
}

// Builds the table on first use, so the container can ask for the scroll view before viewDidLoad.
// Code that just wants to refresh tests tableView_ instead, which avoids creating the table too
// early.
const Ref<UITableView>& OVCropsMembersVC::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        // The table is owned by the page and therefore gets weak references back to it.
        auto self = selfRef<OVCropsMembersVC>();
        tableView_->setDataSource(Weak<UITableViewDataSource>(self));
        tableView_->setDelegate(Weak<UITableViewDelegate>(self));
        tableView_->registerClass<OVCropsMemberCell>(kCellIdentifier);
    }
    return tableView_;
}

Ref<UIScrollView> OVCropsMembersVC::streachScrollView() { return tableView(); }

void OVCropsMembersVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("战队成员");
    view()->addSubview(tableView());
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    setTeamUserInfo();
}

// Replaces the team and the rows but leaves leaderUid_ and userType_ alone; call setTeamUserInfo
// afterwards to bring these in line with the new team.
void OVCropsMembersVC::setTeamDetailInfo(const Ref<OVEsportTeamModel>& team) {
    teamDetailInfo_ = team;
    resetTeamInfo(team);
}

// Changes the rows alone. The role and the kick, handover and join calls keep working from
// teamDetailInfo_; a null team empties the list.
void OVCropsMembersVC::resetTeamInfo(const Ref<OVEsportTeamModel>& team) {
    memberArray_ = team ? leaderFirst(*team) : std::vector<Ref<OVEsportTeamMemberModel>>();
    if (tableView_) tableView_->reloadData();
}

void OVCropsMembersVC::setTeamUserInfo() {
    const auto& profile = OVPostApiData::sharedInstance()->esportUserInfo();
    // A starting value from the profile: a viewer with a clan counts as being in another team
    // until the next step finds them in this one.
    userType_ = profile && profile->clan ? kInOtherTeam : kInNoTeam;
    worksOutRoleAgain();
    if (tableView_) tableView_->reloadData();
}

// Can raise the role to leader or member but never lowers it, so callers first put a neutral role
// into userType_. For viewer 7 and leader 7 the result is kLeader; with leader 5 and 7 among the
// members it is kMember.
void OVCropsMembersVC::worksOutRoleAgain() {
    if (!teamDetailInfo_) return;
    const std::int64_t viewer = OVCorpsScreens::viewerUid();
    leaderUid_ = teamDetailInfo_->leaderUid;
    // A viewer uid of 0 matches nobody, so it cannot pass for a team whose leader uid is also 0.
    if (viewer != 0 && viewer == leaderUid_) {
        userType_ = kLeader;
        return;
    }
    for (const auto& member : teamDetailInfo_->members) {
        if (member && viewer != 0 && static_cast<std::int64_t>(member->uid) == viewer &&
            static_cast<std::int64_t>(member->uid) != leaderUid_) {
            userType_ = kMember;
            return;
        }
    }
}

NSInteger OVCropsMembersVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(memberArray_.size());
}

Ref<UITableViewCell> OVCropsMembersVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                      const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVCropsMemberCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    // Past the end of the list the row is handed back unfilled, which keeps the access below in
    // range.
    if (!cell || row >= memberArray_.size()) return cell;
    const auto& member = memberArray_[row];
    cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Delegate and blocks are set again on each pass because the table decides which cell object
    // serves a row. They hold the page weakly, since the page owns the table and through it the
    // cells.
    cell->setDelegate(Weak<OVCropsMemberCellDelegate>(selfRef<OVCropsMembersVC>()));
    cell->setTeamMember(member);
    Weak<OVCropsMembersVC> weak = weakSelf<OVCropsMembersVC>();
    cell->setClickAvatarBlock([weak](std::uint64_t uid) {
        if (auto self = weak.lock()) OVCorpsScreens::pushUserHome(self->navigationController(), static_cast<std::int64_t>(uid));
    });
    cell->setClickHeroBlock([weak](const Ref<OVHeroModel>& hero) {
        auto self = weak.lock();
        if (!self || !self->navigationController()) return;
        auto detail = New<OVGameHeroDetailViewController>(hero);
        detail->setHidesBottomBarWhenPushed(true);
        self->navigationController()->pushViewController(detail, true);
    });
    // An empty entry counts as uid 0; the checks on member below keep that 0 from matching a
    // leader or viewer uid of 0.
    const std::int64_t memberUid = member ? static_cast<std::int64_t>(member->uid) : 0;
    cell->setIsLeader(member && leaderUid_ == memberUid);
    bool showMore = false;
    // The leader gets the button on all rows, their own included, a plain member on their own row
    // alone, and other viewers on none.
    if (userType_ == kLeader) {
        showMore = true;
    } else if (userType_ == kMember) {
        showMore = member && memberUid == OVCorpsScreens::viewerUid();
    }
    cell->hideMore(!showMore);
    return cell;
}

std::optional<CGFloat> OVCropsMembersVC::tableViewHeightForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
    // The calculator is kept in a field, so the height requests share one instance.
    if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
    const auto row = static_cast<std::size_t>(indexPath.row());
    const auto member = row < memberArray_.size() ? memberArray_[row] : nullptr;
    // Fills a template cell with the row's member and measures it through its constraints. Leader
    // marks and the more button are left out because they do not change the height; anything added
    // to a row that does must be set here as well.
    return heightCalculator_->heightForCellWithIdentifier(table, kCellIdentifier, [&](UITableViewCell& cell) {
        if (auto* row = dynamic_cast<OVCropsMemberCell*>(&cell)) row->setTeamMember(member);
    });
}

void OVCropsMembersVC::memberCellDidClickMore(OVCropsMemberCell& cell) {
    // The row is looked up from the cell at tap time, as cells are reused and a position noted
    // earlier could have gone stale.
    const auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath) return;
    const auto row = static_cast<std::size_t>(indexPath->row());
    if (row >= memberArray_.size() || !memberArray_[row]) return;
    // A reference of its own, so the sheet and the confirmation keep acting on this member even if
    // the list changes while they are open.
    const auto member = memberArray_[row];
    std::vector<std::string> buttons;
    // The leader gets kick and promote on other people's rows. On their own row they fall through
    // to the next branch and can just edit their profile, so nobody can kick or promote the leader
    // from here.
    if (userType_ == kLeader && static_cast<std::int64_t>(member->uid) != leaderUid_) {
        buttons = {"开除队员", "提升队长"};
    } else if (userType_ == kLeader || userType_ == kMember) {
        buttons = {"编辑资料"};
    } else {
        return;
    }
    Weak<OVCropsMembersVC> weak = weakSelf<OVCropsMembersVC>();
    TapBlockDelegate::showActionSheet(view(), "", "取消", "", buttons, [weak, buttons, member](std::size_t index) {
        auto self = weak.lock();
        if (!self || index >= buttons.size()) return;
        // Fonts and colours run parallel to the three text pieces of both messages; the middle
        // entry highlights the member's name.
        const auto font = std::vector<std::string>{"15", "15", "15"};
        const auto colours = std::vector<std::string>{"333333", "ef7000", "333333"};
        // Chooses by label and not by index, because index 0 means kick in one list and edit
        // profile in the other. The labels here must stay identical to those put into buttons
        // above.
        if (buttons[index] == "开除队员") {
            self->confirm(OVStrUtil::genAttributeStringWithStrs({"确认要踢出队员 ", member->name, " 吗"}, font, colours),
                          [weak, member] {
                              if (auto page = weak.lock()) page->kickoutMember(member);
                          });
        } else if (buttons[index] == "提升队长") {
            self->confirm(
                OVStrUtil::genAttributeStringWithStrs({"确认要将 ", member->name, " 提升为队长?"}, font, colours),
                [weak, member] {
                    if (auto page = weak.lock()) page->modifyLeaderToMember(member);
                });
        } else {
            self->pushProfileEditor();
        }
    });
}

// The action is handed to the alert and runs from its confirm block, so nothing is sent before the
// viewer agrees.
void OVCropsMembersVC::confirm(const Ref<NSAttributedString>& message, std::function<void()> action) {
    auto alert = New<OVNormalConfirmAlertView>();
    alert->infoLabel()->setAttributedText(message);
    alert->setConfirmBlcock(std::move(action));
    presentViewController(New<CustomAlertController>(alert), true);
}

void OVCropsMembersVC::pushProfileEditor() {
    if (!navigationController()) return;
    auto editor = New<OVPersonalTrueInfoSettingVC>();
    editor->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(editor, true);
}

void OVCropsMembersVC::kickoutMember(const Ref<OVEsportTeamMemberModel>& member) {
    if (!teamDetailInfo_ || !member) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    const auto team = teamDetailInfo_;
    const std::uint64_t kicked = member->uid;
    // The callbacks hold the page strongly, unlike the tap handlers: it stays alive until the
    // reply, so the view whose progress display has to be hidden still exists.
    auto self = selfRef<OVCropsMembersVC>();
    OVMatchApiClient::kickMemberForTeam(
        team->teamId, static_cast<std::int64_t>(kicked),
        [self, team, kicked](bool ok, const std::optional<std::string>& message) {
            ProgressHUD::hideHUDForView(self->view(), true);
            if (!ok) {
                // Prefers the text that came with the reply and falls back to the fixed one when
                // there is none.
                OVHudUtil::showText(message.value_or("踢出成员失败"));
                return;
            }
            OVHudUtil::showText("踢出成员成功");
            // Removes from the shared team, since memberArray_ is a rearranged copy. With members
            // 3, 5, 7 and leader 7, kicking 5 leaves 3, 7 in the team, and the rebuilt rows read
            // 7, 3.
            auto& members = team->members;
            const auto found = std::find_if(members.begin(), members.end(),
                                            [kicked](const auto& m) { return m && m->uid == kicked; });
            // A reply about a member this list no longer holds changes nothing.
            if (found == members.end()) return;
            members.erase(found);
            self->memberArray_ = leaderFirst(*team);
            self->tableView()->reloadData();
            // Posted last, so that observers already find the team without the member. Early
            // returns above also skip it, which means it goes out just for a real removal.
            NSNotificationCenter::defaultCenter().post(
                "OVMessageTypeOfKickoutMemberSuccess", nullptr,
                Value{{"teamId", team->teamId}, {"memberId", kicked}});
        },
        [self] {
            // This callback must take down the progress display too, or it would stay over the
            // page when the request fails.
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showText("踢出成员失败");
        });
}

void OVCropsMembersVC::modifyLeaderToMember(const Ref<OVEsportTeamMemberModel>& member) {
    if (!teamDetailInfo_ || !member) return;
    ProgressHUD::showHUDAddedTo(view(), true);
    const auto team = teamDetailInfo_;
    const std::uint64_t next = member->uid;
    auto self = selfRef<OVCropsMembersVC>();
    OVMatchApiClient::changeLeaderForTeam(
        team->teamId, static_cast<std::int64_t>(next),
        [self, team, next](bool ok, const std::optional<std::string>&) {
            ProgressHUD::hideHUDForView(self->view(), true);
            if (!ok) {
                OVHudUtil::showText("更换队长失败");
                return;
            }
            OVHudUtil::showText("更换队长成功");
            team->leaderUid = static_cast<std::int64_t>(next);
            // The role is reset first because worksOutRoleAgain would leave an old kLeader
            // standing if it found no match. The viewer who gave up the lead normally comes out as
            // kMember, through the entry in the member list.
            self->userType_ = kInOtherTeam;
            self->worksOutRoleAgain();
            // Goes out once leaderUid is already changed on the shared team, so an observer
            // reading the team sees the same leader as in the message.
            NSNotificationCenter::defaultCenter().post("OVMessageTypeOfModifyChangeLeader", nullptr,
                                                       Value{{"teamId", team->teamId}, {"leaderUid", next}});
            self->tableView()->reloadData();
        },
        [self] {
            ProgressHUD::hideHUDForView(self->view(), true);
            OVHudUtil::showText("更换队长失败");
        });
}

// The profile check comes first: with an incomplete profile no application is sent, and the viewer
// is pointed to the editor instead. After completing it they have to apply again.
void OVCropsMembersVC::applyJoinTeam() {
    if (!OVClanHelper::currentUserInfoIsComplte()) {
        completeUserInfo();
        return;
    }
    if (teamDetailInfo_) OVCropsDetailVC::sendApplication(view(), teamDetailInfo_->teamId);
}

void OVCropsMembersVC::completeUserInfo() {
    Weak<OVCropsMembersVC> weak = weakSelf<OVCropsMembersVC>();
    // Text pieces, font sizes and colours are three parallel lists of five; a piece added to one
    // needs an entry in the others. The highlighted pieces, second and fourth, name what has to be
    // filled in.
    confirm(OVStrUtil::genAttributeStringWithStrs(
                {"请完善 ", "所在城市,所在学校,真实姓名,联系ZK,联系电话 ", "和", " 身份证明 ", "等个人资料"},
                std::vector<std::string>(5, "15"),
                std::vector<std::string>{"333333", "ef7000", "333333", "ef7000", "333333"}),
            [weak] {
                if (auto self = weak.lock()) self->pushProfileEditor();
            });
}
