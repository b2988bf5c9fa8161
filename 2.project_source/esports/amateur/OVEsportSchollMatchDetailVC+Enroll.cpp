// Enrolment from the match detail: a player with teams picks one in the team
// picker; a player without one, once his contest profile is complete, creates
// a temporary team in the form and enrols it.
#include "esports/amateur/OVEsportSchollMatchDetailVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"
#include "esports/amateur/OVEsportMatchCreateClanEnrollHelper.h"
#include "esports/amateur/OVEsportMatchDetailDataModel.h"
#include "esports/amateur/OVEsportMatchJoinUserVC.h"
#include "esports/amateur/OVEsportMyClanVC.h"
#include "esports/amateur/OVEsportUnpMatchScheduleVC.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "personal/contest/OVPersonalTrueInfoSettingVC.h"
#include "social/corps/OVCorpsAddMemberVC.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationController.h"

namespace {
// Shown by both enrolment paths, the team picker and the newly created team.
constexpr const char* kEnrolledTip = "报名成功，可以点击右上角分享赛事寻找队友哦～";
constexpr const char* kMemberPrompt =
    "裂风杯战队5名成员均需满足裂风谷地分数≥2600，当前战队不足5人，是否立即拉人？";
constexpr std::int64_t kSchoolMatch = 2;
constexpr std::int64_t kCityMatch = 3;
// A refused join with this status leads back to the profile alert instead of showing the server's
// message.
constexpr std::int64_t kIncompleteProfile = 107;

// A two-button alert whose confirm button runs `confirm`.
Ref<UIAlertController> confirmAlert(const std::string& message, std::function<void()> confirm) {
    // Nothing is presented here; the caller presents the alert it gets back. Cancel has no
    // handler, so it just closes the alert.
    auto alert = UIAlertController::alertControllerWithTitle("", message, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    alert->addAction(UIAlertAction::actionWithTitle(NSBundle_Orvyn::ovLocalizedString("confirm"),
                                                    UIAlertActionStyle::Default,
                                                    [confirm](UIAlertAction&) {
                                                        if (confirm) confirm();
                                                    }));
    return alert;
}
}  // namespace

// The four texts are required for any match type, the university for a school match alone. A
// player with the four texts and no university therefore passes for type 3 and fails for type 2.
bool OVEsportSchollMatchDetailVC::isProfileComplete(const OVEsportUserModel& user, std::int64_t matchType) {
    if (user.realName.empty() || user.zk.empty() || user.telephone.empty() || user.idNumber.empty()) return false;
    return matchType != kSchoolMatch || user.university != nullptr;
}

// Made on first use and kept, so gameType is read once and a later reload of matchDetail_ does not
// rebuild the form. The form gets the page weakly because the page owns the form; a strong
// reference back would keep both alive.
const Ref<OVESMatchDetailCreateClanView>& OVEsportSchollMatchDetailVC::createClanView() {
    if (createClanView_) return createClanView_;
    createClanView_ = New<OVESMatchDetailCreateClanView>(matchDetail_ ? matchDetail_->gameType : 0);
    createClanView_->setShowViewController(weakSelf<OVEsportSchollMatchDetailVC>());
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    createClanView_->setCreateClan([weak](const std::string& name, const Ref<UIImage>& logo) {
        if (auto self = weak.lock()) self->createClanWithName(name, logo);
    });
    view()->addSubview(createClanView_);
    makeConstraints(createClanView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    return createClanView_;
}

// Picks one of three ways from the stored player data: the team picker, the creation form or the
// profile alert. A missing user has no profile to check and gets the alert. matchDetail_ must be
// set, which the bottom bar's handler tests before calling.
void OVEsportSchollMatchDetailVC::enrollClick() {
    const auto user = OVPostApiData::sharedInstance()->esportUserInfo();
    if (user && !user->teams.empty()) {
        auto picker = OVEsportMyClanVC::getMyClanControllerWithUid(user->uid, true, true);
        picker->setMatchId(matchDetail_->id_);
        picker->setMatchName(matchDetail_->title);
        picker->setMatchType(matchDetail_->type);
        picker->setGameType(matchDetail_->gameType);
        picker->setSelectedTime(dataModel()->seletedTime());
        Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
        picker->setEnrollMatchSucceed([weak](const std::string& teamId, std::int64_t memberCount) {
            auto self = weak.lock();
            if (!self) return;
            self->showAutoHideTip(kEnrolledTip);
            // The limit fits the five-member rule in kMemberPrompt: a team of 4 is asked to
            // invite, a team of 5 is not.
            if (memberCount <= 4) self->inviteClanMemberWithTeamId(teamId);
            // The enrolment changes the own team, the participants and the bottom bar, and
            // getMatchDetail loads these again.
            self->getMatchDetail();
        });
        pushHidingTabBar(picker);
        return;
    }
    if (user && isProfileComplete(*user, matchDetail_->type)) {
        createClanView()->showOrHide();
    } else {
        compeletInfo();
    }
}

void OVEsportSchollMatchDetailVC::compeletInfo() {
    const bool school = matchDetail_->type == kSchoolMatch;
    const std::string text = school ? "你的资料不完整，请完善姓名、电话、ZK、身份证和所在高校信息"
                                    : "你的资料不完整，请完善姓名、电话、ZK和身份证信息";
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    // Copied out so that the editor opened later fits the alert's text, even when a reload
    // replaces matchDetail_ while the alert is open.
    const std::int64_t type = matchDetail_->type;
    presentViewController(confirmAlert(text,
                                       [weak, type] {
                                           auto self = weak.lock();
                                           if (!self) return;
                                           auto editor = New<OVPersonalTrueInfoSettingVC>();
                                           // School gives 1 and city gives 2; for other types
                                           // fromType keeps the editor's own default.
                                           if (type == kSchoolMatch) editor->fromType = 1;
                                           if (type == kCityMatch) editor->fromType = 2;
                                           self->pushHidingTabBar(editor);
                                       }),
                          true, nullptr);
}

// First of two server steps: the team is created here, and the success callback passes its id to
// enrollMatchWithTeamId. Offline, nothing is sent and the form stays as it is.
void OVEsportSchollMatchDetailVC::createClanWithName(const std::string& name, const Ref<UIImage>& logo) {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    auto hud = OVHudUtil::showMBHudWithText("创建战队", view());
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    Weak<ProgressHUD> weakHud = hud;
    OVEsportMatchCreateClanEnrollHelper::createClanWithName(
        name, logo,
        [weak, weakHud](bool goingOn, const std::string& text) {
            auto self = weak.lock();
            auto shown = weakHud.lock();
            // While goingOn is true the text replaces the hud's label; with false the work has
            // ended, so the hud goes and the text becomes a tip.
            if (goingOn) {
                if (shown) shown->setLabelText(text);
                return;
            }
            if (shown) shown->hide(false);
            if (self) self->showAutoHideTip(text);
        },
        [weak, weakHud](const std::string& teamId) {
            if (auto shown = weakHud.lock()) shown->hide(false);
            auto self = weak.lock();
            if (!self) return;
            self->showAutoHideTip("创建战队成功");
            // The call that opened the form in enrollClick is used again, now to close it before
            // the enrolment hud comes up.
            self->createClanView()->showOrHide();
            self->enrollMatchWithTeamId(teamId);
        });
}

void OVEsportSchollMatchDetailVC::enrollMatchWithTeamId(const std::string& teamId) {
    auto hud = OVHudUtil::showMBHudWithText("赛事报名", view());
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    Weak<ProgressHUD> weakHud = hud;
    OVEsportMatchCreateClanEnrollHelper::joinMatchWithMatchId(
        matchDetail_->id_, teamId, dataModel()->seletedTime(),
        [weak, weakHud, teamId](bool success, std::int64_t status, const std::string& message) {
            // Hidden before the page is tested, so that every outcome below starts without the
            // hud.
            if (auto shown = weakHud.lock()) shown->hide(false);
            auto self = weak.lock();
            if (!self) return;
            if (success) {
                self->showAutoHideTip(kEnrolledTip);
                // No member count is tested here, unlike in the picker's callback: this team was
                // created a moment ago.
                self->inviteClanMemberWithTeamId(teamId);
                self->getMatchDetail();
            } else if (status == kIncompleteProfile) {
                self->compeletInfo();
            } else {
                self->showAutoHideTip(message);
            }
        });
}

// Both enrolment paths end here. A match whose gameType is not 1 gets no prompt, since the text
// states the rule of one particular cup.
void OVEsportSchollMatchDetailVC::inviteClanMemberWithTeamId(const std::string& teamId) {
    if (!matchDetail_ || matchDetail_->gameType != 1) return;
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    presentViewController(confirmAlert(kMemberPrompt,
                                       [weak, teamId] {
                                           auto self = weak.lock();
                                           if (!self) return;
                                           auto invite = New<OVCorpsAddMemberVC>();
                                           const auto& user = OVPostApiData::sharedInstance()->userInfo();
                                           invite->setUid(user ? user->uid : 0);
                                           // The model carries just the team id; its other fields
                                           // keep their defaults.
                                           auto team = New<OVEsportTeamModel>();
                                           team->teamId = teamId;
                                           invite->setTeamModel(team);
                                           self->pushHidingTabBar(invite);
                                       }),
                          true, nullptr);
}

// Reached from the bottom bar when the match is not open for enrolment, from the progress title
// and from bracket rows.
void OVEsportSchollMatchDetailVC::toMatchSchedule() {
    auto page = New<OVEsportUnpMatchScheduleVC>();
    page->setMatchId(matchDetail_->id_);
    page->setAgainstPlanURL(matchDetail_->againstPlanURL);
    pushHidingTabBar(page);
}

void OVEsportSchollMatchDetailVC::toJoinUserVC() {
    auto page = New<OVEsportMatchJoinUserVC>();
    page->setMatchId(matchDetail_->id_);
    page->setHadJoinMatch(dataModel()->hasMyTeam());
    pushHidingTabBar(page);
}
