/*
 * Lists the teams of one player and lets the user open, leave or apply to a team or, in join mode,
 * enrol one in a match. loadMyselfClans fills dataArray() from the server on a refresh, and the
 * table methods read their rows from it. The row button leads to joinMatchWithClan in join mode
 * and otherwise to leaveTeam or applyForTeam. A team made with the form goes through
 * createClanWithName straight on to enrollMatchWithTeamId. The request callbacks hold the page
 * weakly, so a reply that comes after the page is gone does nothing.
 */
#include "6_util/UIImage+Orvyn.h"
#include "esports/amateur/OVEsportMyClanVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "99_im/chat/OVChatMainVC.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"
#include "esports/amateur/OVEsportAmateurListSupport.h"
#include "esports/amateur/OVEsportMatchCreateClanEnrollHelper.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "social/corps/OVCropsDetailVC.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/CustomAlertController.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "widgets/OVNormalConfirmAlertView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportMyClanVC);

Ref<OVEsportMyClanVC> OVEsportMyClanVC::getMyClanControllerWithUid(std::int64_t uid, bool isMine) {
    return getMyClanControllerWithUid(uid, isMine, false);
}

// uid and both flags must be in place before the view loads: viewDidLoad reads the flags and
// starts the first request with uid. The match data used for enrolling (matchId_, selectedTime_,
// matchType_, matchName_) is not set here and has to come separately.
Ref<OVEsportMyClanVC> OVEsportMyClanVC::getMyClanControllerWithUid(std::int64_t uid, bool isMine, bool isJoinMatch) {
    auto page = New<OVEsportMyClanVC>();
    page->setUid(uid);
    page->setIsMine(isMine);
    page->setIsJoinMatch(isJoinMatch);
    return page;
}

// Takes back the registrations made in observeOwnListChanges, which are made under this pointer.
OVEsportMyClanVC::~OVEsportMyClanVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

const Ref<OVPersonalNoneReplyView>& OVEsportMyClanVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setNumberOfLines(2);
        noneDataView_->tip1()->setText("报名参加全民赛时,\n可以创建参加赛事的队伍哦");
    }
    return noneDataView_;
}

const Ref<OVESMatchDetailCreateClanView>& OVEsportMyClanVC::createClanView() {
    if (!createClanView_) {
        // The form takes gameType_ as it is at the first call. In join mode that is during
        // viewDidLoad, so the game type has to be set before the view loads; a later change does
        // not reach the form from here.
        createClanView_ = New<OVESMatchDetailCreateClanView>(gameType_);
        createClanView_->setShowViewController(weakSelf<OVEsportMyClanVC>());
        const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
        createClanView_->setCreateClan([weak](const std::string& name, const Ref<UIImage>& logo) {
            if (auto page = weak.lock()) page->createClanWithName(name, logo);
        });
    }
    return createClanView_;
}

// A typed copy of the rows. Rows of another type are left out, so an index here need not match one
// in dataArray(), and adding to or removing from the result does not touch the list.
std::vector<Ref<OVEsportClanModel>> OVEsportMyClanVC::clans() {
    std::vector<Ref<OVEsportClanModel>> out;
    for (const auto& row : dataArray()) {
        if (auto clan = std::dynamic_pointer_cast<OVEsportClanModel>(row)) out.push_back(clan);
    }
    return out;
}

void OVEsportMyClanVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("我的战队");
    if (isJoinMatch_) showJoinMatchView();
    // Another player's page does not follow these notices; its rows change only by a refresh or by
    // leaveTeam.
    if (isMine_) observeOwnListChanges();
    // tableViewCellForRowAtIndexPath dequeues by this same name; the two strings have to agree.
    tableView()->registerClass<OVCircleCropsCell>("OVCircleCropsCell");
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    addHeaderRefreshBlock([weak] {
        if (auto page = weak.lock()) page->loadMyselfClans();
    });
    // Starts the first load by way of the refresh header, so the block above has to be set by
    // then.
    beginingRefresh();
}

void OVEsportMyClanVC::observeOwnListChanges() {
    auto& centre = NSNotificationCenter::defaultCenter();
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    // This notice carries the id of the team, so its row can go without a request. For the two
    // below nothing is read from the notice and the whole list is loaded again.
    centre.addObserver(this, kDisbandLeaveTeamNotification, [weak](const NSNotification& note) {
        if (auto page = weak.lock()) page->disbandTeamSuccessNotice(note);
    });
    const auto reload = [weak](const NSNotification&) {
        if (auto page = weak.lock()) page->beginingRefresh();
    };
    centre.addObserver(this, kCreateTeamNotification, reload);
    centre.addObserver(this, kKickoutMemberNotification, reload);
}

// Arranges the page from top to bottom: the tip, the table with a shadow along its lower edge,
// then the button and the hint in the strip left free below the table. Each part hangs from the
// one before, so a changed height moves what follows.
void OVEsportMyClanVC::showJoinMatchView() {
    auto root = view();
    tipLabel_ = New<UILabel>();
    tipLabel_->setBackgroundColor(UIColor::whiteColor());
    tipLabel_->setTextAlignment(NSTextAlignment::Center);
    tipLabel_->setFont(UIFont::systemFontOfSize(12));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0xd82a0f"));
    tipLabel_->setText("您可以选择一支战队报名参赛，还可以重新组建战队参赛.");
    root->addSubview(tipLabel_);
    auto tip = tipLabel_;
    makeConstraints(tip, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(35);
    });
    auto table = tableView();
    makeConstraints(table, [&](ConstraintMaker& make) {
        make.top().equalTo(tip->layoutBottom());
        make.left().right().equalTo(root);
        // The 80 points hold a gap of 10, the button of 40, a gap of 5 and the hint, which leaves
        // 25 for its single line of size 12.
        make.bottom().equalTo(root->layoutBottom()).offset(-80);
    });
    auto shadowImage = UIImage_Orvyn::ovImageNamed("home_action_shadow");
    auto shadow = New<UIImageView>(shadowImage);
    root->addSubview(shadow);
    // A missing picture gives a height of 0 instead of a null access.
    const CGFloat shadowHeight = shadowImage ? shadowImage->size().height : 0;
    makeConstraints(shadow, [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.bottom().equalTo(table->layoutBottom());
        make.height().equalTo(shadowHeight);
    });
    createButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    createButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x10628C"));
    createButton_->setTitle("临时组队", UIControlStateNormal);
    createButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    createButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    createButton_->layer()->setCornerRadius(2);
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    createButton_->addTarget(
        selfRef<NSObject>(),
        [weak](UIControl&, UIEvent*) {
            if (auto page = weak.lock()) page->createClick();
        },
        UIControlEventTouchUpInside);
    root->addSubview(createButton_);
    auto button = createButton_;
    makeConstraints(button, [&](ConstraintMaker& make) {
        make.top().equalTo(table->layoutBottom()).offset(10);
        make.left().equalTo(root->layoutLeft()).offset(10);
        make.right().equalTo(root->layoutRight()).offset(-10);
        make.height().equalTo(40);
    });
    auto hint = New<UILabel>();
    hint->setTextAlignment(NSTextAlignment::Center);
    hint->setFont(UIFont::systemFontOfSize(12));
    hint->setTextColor(UIColor_HexString::colorWithHexString("0xcea56f"));
    hint->setText("小贴士：也可以创建临时战队出战哦～");
    root->addSubview(hint);
    makeConstraints(hint, [&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.top().equalTo(button->layoutBottom()).offset(5);
    });
    // Added last and as large as the page, so that it lies above the other views when createClick
    // shows it.
    auto form = createClanView();
    root->addSubview(form);
    makeConstraints(form, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
}

void OVEsportMyClanVC::loadMyselfClans() {
    if (!OVEsportAmateurListSupport::canLoad(*this)) return;
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    OVMatchApiClient::queryEsportUserInfoWithUid(
        uid_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            // Ends the refresh before the reply is checked, so that a bad reply does not leave the
            // header refreshing either.
            page->endingRefresh();
            auto rsp = std::dynamic_pointer_cast<OVEsportUserModelRsp>(reply);
            // A bad or empty reply keeps the rows that are already shown.
            if (!rsp || !rsp->isGood() || !rsp->data || !rsp->data->user) return;
            const auto& user = rsp->data->user;
            // Only the user's own data may replace the shared profile, since joinMatchWithClan and
            // leaveTeam read it as the current user.
            if (page->isMine_) OVPostApiData::sharedInstance()->setEsportUserInfo(user);
            page->dataArray().assign(user->teams.begin(), user->teams.end());
            page->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto page = weak.lock();
            if (!page) return;
            page->endingRefresh();
            OVHudUtil::showText("请求失败!");
        });
}

// Expects the id as a text wrapped in a ValueObject, the form in which leaveTeam posts it; another
// kind of object is ignored. When leaveTeam on this page sent the notice, the row is normally gone
// already and nothing matches.
void OVEsportMyClanVC::disbandTeamSuccessNotice(const NSNotification& notification) {
    auto id = std::dynamic_pointer_cast<ValueObject>(notification.object());
    if (!id || !id->value.is_string()) return;
    const std::string teamId = id->value.get<std::string>();
    auto& rows = dataArray();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        auto clan = std::dynamic_pointer_cast<OVEsportClanModel>(*it);
        if (clan && clan->clanId == teamId) {
            // Erasing makes the iterator invalid, so the loop has to end with this row.
            rows.erase(it);
            tableView()->reloadData();
            return;
        }
    }
}

void OVEsportMyClanVC::createClick() { createClanView()->showOrHide(); }

// Creates the team and then enrols it. The helper reports progress and failure through the first
// block and the id of the finished team through the second, which goes on to
// enrollMatchWithTeamId.
void OVEsportMyClanVC::createClanWithName(const std::string& name, const Ref<UIImage>& logo) {
    if (!OVEsportAmateurListSupport::canLoad(*this)) return;
    auto hud = ProgressHUD_OVAdd::showMessag(OVEsportMatchCreateClanEnrollHelper::kCreateTeamText, view());
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    const Weak<ProgressHUD> weakHud = hud;
    OVEsportMatchCreateClanEnrollHelper::createClanWithName(
        name, logo,
        [weak, weakHud](bool goingOn, const std::string& text) {
            auto page = weak.lock();
            if (!page) return;
            // True means an interim step, whose text goes onto the running HUD; false means the
            // work has ended without a team and the text is shown as the error.
            if (goingOn) {
                if (auto shown = weakHud.lock()) shown->setLabelText(text);
                return;
            }
            ProgressHUD::hideAllHUDsForView(page->view(), false);
            ProgressHUD_OVAdd::showDetailError(text, page->view());
        },
        [weak](const std::string& teamId) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), false);
            ProgressHUD_OVAdd::showSuccess("创建战队成功", page->view());
            // The same call that opened the form closes it now. A failure does not come through
            // here, so the form then stays open.
            page->createClanView()->showOrHide();
            page->enrollMatchWithTeamId(teamId, 0);
        });
}

// Shared end of both ways to enrol: the team confirmed in joinMatchWithClan and the team just
// created. memberCount is not sent with the request; it is only handed to enrollMatchSucceed_.
void OVEsportMyClanVC::enrollMatchWithTeamId(const std::string& teamId, std::int64_t memberCount) {
    if (!OVEsportAmateurListSupport::canLoad(*this)) return;
    ProgressHUD_OVAdd::showMessag("赛事报名", view());
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    OVEsportMatchCreateClanEnrollHelper::joinMatchWithMatchId(
        matchId_, teamId, selectedTime_,
        [weak, teamId, memberCount](bool ok, std::int64_t status, const std::string& message) {
            auto page = weak.lock();
            if (!page) return;
            ProgressHUD::hideAllHUDsForView(page->view(), false);
            if (ok) {
                // The callback comes before the pop, so the owner knows the result before this
                // page starts to leave.
                if (page->enrollMatchSucceed_) page->enrollMatchSucceed_(teamId, memberCount);
                if (auto nav = page->navigationController()) nav->popViewControllerAnimated(true);
                return;
            }
            // Other failures just show their message. Past this point the profile is incomplete,
            // and the alert offers a way to the editor.
            if (status != kIncompleteProfileStatus) {
                ProgressHUD_OVAdd::showDetailError(message, page->view());
                return;
            }
            const bool college = page->matchType_ == kCollegeMatchType;
            auto alert = UIAlertController::alertControllerWithTitle(
                "", college ? "你的资料不完整，请完善姓名、电话、ZK、身份证和所在高校信息"
                            : "你的资料不完整，请完善姓名、电话、ZK和身份证信息",
                UIAlertControllerStyle::Alert);
            alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
            alert->addAction(UIAlertAction::actionWithTitle(
                NSBundle_Orvyn::ovLocalizedString("confirm"), UIAlertActionStyle::Default, [weak](UIAlertAction&) {
                    auto self = weak.lock();
                    // The alert can be answered long after the reply, so the page and its
                    // navigation controller are looked up again.
                    auto nav = self ? self->navigationController() : nullptr;
                    if (!nav) return;
                    auto editor = New<OVPersonalTrueInfoSettingVC>();
                    // fromType becomes 1 for a college match and 2 for a city match; for other
                    // types it keeps its default.
                    if (self->matchType_ == kCollegeMatchType) editor->fromType = 1;
                    if (self->matchType_ == kCityMatchType) editor->fromType = 2;
                    editor->setHidesBottomBarWhenPushed(true);
                    nav->pushViewController(editor, true);
                }));
            page->presentViewController(alert, true);
        });
}

// In join mode the button of a row ends up here, for the leader and for others alike. The current
// user counts as the leader when the uid in the shared profile equals the leader's, and only then
// is enrolling offered.
void OVEsportMyClanVC::joinMatchWithClan(const Ref<OVEsportClanModel>& clan) {
    if (!clan) return;
    const auto profile = OVPostApiData::sharedInstance()->esportUserInfo();
    // 0 stands for a team without a leader. It is tested apart below, since a profile whose uid is
    // also 0 would otherwise pass for the leader.
    const std::int64_t leaderUid = clan->leader ? clan->leader->uid : 0;
    if (profile && leaderUid != 0 && leaderUid == profile->uid) {
        const std::string message = "你确定率领 " + clan->name + " 参加 " + matchName_ + "？";
        auto alert = UIAlertController::alertControllerWithTitle("", message, UIAlertControllerStyle::Alert);
        alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
        const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
        // Id and count are taken now, so the answer to the alert no longer depends on the model.
        const std::string teamId = clan->clanId;
        const auto count = static_cast<std::int64_t>(clan->members.size());
        alert->addAction(UIAlertAction::actionWithTitle(NSBundle_Orvyn::ovLocalizedString("confirm"),
                                                        UIAlertActionStyle::Default, [weak, teamId, count](UIAlertAction&) {
                                                            if (auto page = weak.lock()) page->enrollMatchWithTeamId(teamId, count);
                                                        }));
        presentViewController(alert, true);
        return;
    }
    // Only the leader enrols: a member asks the leader in a private chat.
    auto nav = navigationController();
    if (!clan->leader || !nav) return;
    const auto& leader = clan->leader;
    auto chat = New<OVChatMainVC>();
    chat->setUid(leader->uid);
    chat->setIsFromTweetHome(true);
    chat->setUserInfoEntity(
        New<OVChatUserInfoEntity>(leader->uid, leader->avatar, 0, leader->name, leader->signature, std::vector<std::int64_t>{}));
    chat->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(chat, true);
}

// Asks first, sends the request on confirmation and changes local data only after the server
// agrees. The order then is the shared profile, the rows of this page and last the notice to other
// pages.
void OVEsportMyClanVC::leaveTeam(const Ref<OVEsportClanModel>& clan) {
    if (!clan) return;
    auto confirm = New<OVNormalConfirmAlertView>();
    confirm->infoLabel()->setText("确定要退出该战队?");
    const Weak<OVEsportMyClanVC> weak = weakSelf<OVEsportMyClanVC>();
    confirm->setConfirmBlcock([weak, clan] {
        auto page = weak.lock();
        if (!page) return;
        OVMatchApiClient::leaveTeamForTeam(
            clan->clanId,
            [weak, clan](bool ok, const std::optional<std::string>& message) {
                auto self = weak.lock();
                if (!self) return;
                if (!ok) {
                    OVHudUtil::alert(message.value_or(""));
                    return;
                }
                ProgressHUD_OVAdd::showSuccess("退出成功", self->view());
                if (auto profile = OVPostApiData::sharedInstance()->esportUserInfo()) {
                    profile->removeTeamsItemWithClanId(clan->clanId);
                }
                if (self->isMine_) {
                    auto& rows = self->dataArray();
                    // Rows are compared by object here. If a refresh has replaced the models
                    // meanwhile, nothing matches, and the notice posted below still removes the
                    // row by its id.
                    rows.erase(std::remove(rows.begin(), rows.end(), clan), rows.end());
                    self->tableView()->reloadData();
                } else if (const auto profile = OVPostApiData::sharedInstance()->esportUserInfo();
                           profile && clan->removeMemberWithUid(profile->uid)) {
                    // In another player's list the team itself stays and only the user is taken
                    // out of its members, so a single row is redrawn, and only if
                    // removeMemberWithUid returned true.
                    auto& rows = self->dataArray();
                    const auto at = std::find(rows.begin(), rows.end(), clan);
                    if (at != rows.end()) {
                        const NSIndexPath path(0, static_cast<NSInteger>(at - rows.begin()));
                        self->tableView()->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::Right);
                    }
                }
                // Other pages that list the team (the own list under another
                // player's, team homes) drop it too, whichever list it was left from.
                NSNotificationCenter::defaultCenter().post(kDisbandLeaveTeamNotification,
                                                          New<ValueObject>(Value(clan->clanId)));
            },
            [weak] {
                if (auto self = weak.lock()) ProgressHUD_OVAdd::showDetailError("退出失败", self->view());
            });
    });
    presentViewController(New<CustomAlertController>(confirm), true);
}

void OVEsportMyClanVC::applyForTeam(const Ref<OVEsportClanModel>& clan) {
    if (clan) OVEsportAmateurListSupport::applyToJoinTeam(selfRef<UIViewController>(), clan->clanId);
}

void OVEsportMyClanVC::circleCropsCellTapForTeam(OVCircleCropsCell& cell) {
    auto nav = navigationController();
    if (!cell.clan() || !nav) return;
    auto detail = New<OVCropsDetailVC>();
    detail->setTeamId(cell.clan()->clanId);
    nav->pushViewController(detail, true);
}

void OVEsportMyClanVC::circleCropsCellTapForMember(std::int64_t uid) {
    auto nav = navigationController();
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid);
    if (nav && home) nav->pushViewController(home, true);
}

void OVEsportMyClanVC::circleCropsCellTapForAplayFor(OVCircleCropsCell& cell) {
    const auto clan = cell.clan();
    // Join mode comes first: the button then enrols, whatever its buttonAction says.
    if (isJoinMatch_) {
        joinMatchWithClan(clan);
        return;
    }
    switch (cell.buttonAction()) {
        case OVCircleCropsCell::ButtonAction::Leave:
            leaveTeam(clan);
            break;
        case OVCircleCropsCell::ButtonAction::Apply:
            applyForTeam(clan);
            break;
        default:
            break;
    }
}

NSInteger OVEsportMyClanVC::tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger) {
    (void)tableView;
    // The table asks for the row count on a reload, so updating the empty view here keeps it in
    // step with dataArray() without a call at each place that changes the rows.
    OVEsportAmateurListSupport::showEmptyState(*this, noneDataView());
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportMyClanVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                     const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVCircleCropsCell>(tableView.dequeueReusableCellWithIdentifier("OVCircleCropsCell"));
    const auto index = static_cast<std::size_t>(indexPath.row());
    // A row beyond the list gets its cell unfilled instead of reading past the end; a row of
    // another type hands the cell a null team.
    if (cell && index < dataArray().size()) {
        cell->setClanInfoWtihClan(std::dynamic_pointer_cast<OVEsportClanModel>(dataArray()[index]), isMine_,
                                  isJoinMatch_);
        // The cells report their taps to the page, and the weak reference keeps a cell from
        // holding the page that shows it.
        cell->setDelegate(weakSelf<OVEsportMyClanVC>());
    }
    return cell;
}

std::optional<CGFloat> OVEsportMyClanVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto clan = index < dataArray().size() ? std::dynamic_pointer_cast<OVEsportClanModel>(dataArray()[index]) : nullptr;
    return OVCircleCropsCell::cellHeightWithMyselfTeamInfo(clan);
}

void OVEsportMyClanVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    // The index is checked because a tap may arrive after the list has shrunk; a null clan then
    // ends it.
    auto clan = index < dataArray().size() ? std::dynamic_pointer_cast<OVEsportClanModel>(dataArray()[index]) : nullptr;
    auto nav = navigationController();
    if (!clan || !nav) return;
    auto detail = New<OVCropsDetailVC>();
    detail->setTeamId(clan->clanId);
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, true);
}
