/*
 * Shows one amateur match as a table of typed rows above a bar for commenting and enrolling.
 * getMatchDetail loads the match and, on success, starts the news, own-team, participant and
 * day-team loads, whose replies go into dataModel_ and reload the table. The cell, height and tap
 * methods find their row through rowAt and switch on its type, so a new type has to be considered
 * in all three. Comments come from a list page that is kept beside the table and also pushed as
 * the full list. matchDetail_ and dataModel_ must change together, because loads read from both.
 */
#include "esports/amateur/OVEsportSchollMatchDetailVC.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/OVPostNotifyManager.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/OVEsportGuessNotifyUtil.h"
#include "esports/amateur/OVESportSchoolMatchDetailBottom.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "esports/amateur/OVEsportMatchBasicInfoCell.h"
#include "esports/amateur/OVEsportMatchDayEnjoyClanTitleCell.h"
#include "esports/amateur/OVEsportMatchDetailCellModel.h"
#include "esports/amateur/OVEsportMatchDetailDataModel.h"
#include "esports/amateur/OVEsportMatchEnjionNumCell.h"
#include "esports/amateur/OVEsportMatchEnjionPersonCell.h"
#include "esports/amateur/OVEsportMatchEnjoyClanCell.h"
#include "esports/amateur/OVEsportMatchGuestCell.h"
#include "esports/amateur/OVEsportMatchIntroCell.h"
#include "esports/amateur/OVEsportMatchJoinClanVC.h"
#include "esports/amateur/OVEsportMatchMyClanCell.h"
#include "esports/amateur/OVEsportMatchNoDataCell.h"
#include "esports/amateur/OVEsportMatchResultCell.h"
#include "esports/amateur/OVEsportMatchScheduleCell.h"
#include "esports/amateur/OVEsportMatchSpaceCell.h"
#include "esports/amateur/OVEsportMatchTimeCell.h"
#include "esports/amateur/OVEsportMatchTitleCell.h"
#include "esports/amateur/OVEsportMatchWatchMoreCell.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModelDataRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchJoinUserModelDataRsp.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportMatchMyJoinClanModelRsp.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/league/OVMatchDetailShareView.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "forum/OVOperationModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "forum/OVPostOperationSelectView.h"
#include "foundation/ValueAccess.h"
#include "foundation/WholeNumber.h"
#include "8_db/favor/OVDBFavorService.h"
#include "8_db/notify/OVDBLocalNotifyService.h"
#include "99_im/entity/OVChatShareModel.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "news/OVInfoApiClient.h"
#include "news/OVInfoContentCell.h"
#include "news/OVInformationModel.h"
#include "news/OVInformationRsp.h"
#include "news/OVInfoViewController.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/corps/OVCropsDetailVC.h"
#include "social/gift/OVScreenTipHud.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVTweetAttentionVC.h"
#include "userhome/home/OVTweetHomeVC.h"

namespace {
using Row = OVEsportMatchDetailCellModel;
namespace S = OVEsportAmateurStyle;

constexpr const char* kCommentCellId = "OVEsportGuessCommCell";
constexpr const char* kBracketCellId = "OVMatchSchedule8Cell";
constexpr const char* kJoinClansFailed = "获取已报名战队失败";

// The router's match links and pushes open this page, for plain ids only.
OV_JUMP_SCREEN_BUILDER(OVEsportSchollMatchDetailVC, [](const OVJumpScreenRequest& request) {
    // The id comes from outside the page and later goes into requests and share links, so it is
    // checked before a page is made.
    const std::string id = request.text("id_");
    if (!OVEsportSchollMatchDetailVC::isPlainMatchId(id)) return Ref<UIViewController>();
    auto match = New<OVEsportMatchDetailModel>();
    // Just the id is known at this point; the first reply to getMatchDetail replaces this model
    // with the full one.
    match->id_ = id;
    auto page = New<OVEsportSchollMatchDetailVC>();
    page->setMatchDetail(match);
    page->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(page);
});

// Takes a cell from the reuse queue or builds one when the queue gives none of this class. A
// reused cell still shows its previous row, so callers have to fill it again.
template <typename Cell>
Ref<Cell> dequeue(UITableView& tableView) {
    auto cell = as<Cell>(tableView.dequeueReusableCellWithIdentifier(Cell::cellReuseIdentifier()));
    if (!cell) cell = New<Cell>(UITableViewCellStyle::Default, Cell::cellReuseIdentifier());
    return cell;
}

// The first five comments the list holds (all of them when fewer).
std::vector<Ref<OVEsportGuessCommentModel>> firstComments(const std::vector<Ref<OVEsportGuessCommentModel>>& all) {
    // The minimum also bounds the iterator below: with 3 comments held, begin() + 5 would run past
    // the end.
    const std::size_t count = std::min(all.size(), OVEsportSchollMatchDetailVC::kShownComments);
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
}
}  // namespace

OV_REGISTER_CLASS(OVEsportSchollMatchDetailVC);

OVEsportSchollMatchDetailVC::OVEsportSchollMatchDetailVC() = default;
OVEsportSchollMatchDetailVC::~OVEsportSchollMatchDetailVC() = default;

// Accepts ASCII letters, digits, '-' and '_' up to the length limit: "ab_12-C" passes, while
// "12/3", "a b" and empty text fail. Non-ASCII text fails too, since its bytes lie outside these
// ranges.
bool OVEsportSchollMatchDetailVC::isPlainMatchId(const std::string& matchId) {
    if (matchId.empty() || matchId.size() > kMaxMatchIdLength) return false;
    return std::all_of(matchId.begin(), matchId.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

// kMatchLinkFormat serves as a prefix, not as a format string: the id is appended to it without
// escaping.
std::string OVEsportSchollMatchDetailVC::matchLink(const std::string& matchId) { return kMatchLinkFormat + matchId; }

// The state is the index into the table, so 1 gives the enrolling text, the state in which the
// bottom bar enrols. Anything outside 0 to 4 gives empty text, which makes the intro cell hide its
// label. This table and the one in stateColor must keep the same length and order.
std::string OVEsportSchollMatchDetailVC::stateText(std::int64_t state) {
    static const char* const texts[] = {" 未开始 ", " 报名中 ", " 比赛中 ", " 已结束 ", " 报名结束 "};
    return state >= 0 && state <= 4 ? texts[state] : "";
}

// The intro cell asks for a colour after stateText has returned a text, so the empty result for an
// unknown state is not used as a colour there.
std::string OVEsportSchollMatchDetailVC::stateColor(std::int64_t state) {
    static const char* const colors[] = {"0x3db055", "0xf5160c", "0x36a6fa", "0xef7000", "0x999999"};
    return state >= 0 && state <= 4 ? colors[state] : "";
}

// Stores the match and nothing more. viewDidLoad passes it on to the data model, so this belongs
// before the view loads; a later call would leave dataModel_ on the previous match.
void OVEsportSchollMatchDetailVC::setMatchDetail(const Ref<OVEsportMatchDetailModel>& match) { matchDetail_ = match; }

// ---- views ----

const Ref<UITableView>& OVEsportSchollMatchDetailVC::tableView() {
    if (tableView_) return tableView_;
    tableView_ = New<UITableView>(CGRect{}, UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    const auto self = selfRef<OVEsportSchollMatchDetailVC>();
    // Data source and delegate are weak because the page owns the table; strong references back
    // would keep both alive.
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->registerClass<OVEsportMatchIntroCell>(OVEsportMatchIntroCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchBasicInfoCell>(OVEsportMatchBasicInfoCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchMyClanCell>(OVEsportMatchMyClanCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchResultCell>(OVEsportMatchResultCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchEnjoyClanCell>(OVEsportMatchEnjoyClanCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchGuestCell>(OVEsportMatchGuestCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchTimeCell>(OVEsportMatchTimeCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchEnjionNumCell>(OVEsportMatchEnjionNumCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchNoDataCell>(OVEsportMatchNoDataCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchWatchMoreCell>(OVEsportMatchWatchMoreCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchEnjionPersonCell>(OVEsportMatchEnjionPersonCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchTitleCell>(OVEsportMatchTitleCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchSpaceCell>(OVEsportMatchSpaceCell::cellReuseIdentifier());
    tableView_->registerClass<OVEsportMatchDayEnjoyClanTitleCell>(
        OVEsportMatchDayEnjoyClanTitleCell::cellReuseIdentifier());
    // The comment cell is dequeued and measured by kCommentCellId, so the registration has to use
    // the same id.
    tableView_->registerClass<OVEsportGuessCommCell>(kCommentCellId);
    tableView_->registerClass<OVMatchSchedule8Cell>(kBracketCellId);
    tableView_->registerClass<OVEsportMatchScheduleCell>(OVEsportMatchScheduleCell::cellReuseIdentifier());
    return tableView_;
}

// Made on first use, so callers need no null check. rowAt is const and reads the field directly,
// taking a missing model as a table without rows.
const Ref<OVEsportMatchDetailDataModel>& OVEsportSchollMatchDetailVC::dataModel() {
    if (!dataModel_) dataModel_ = New<OVEsportMatchDetailDataModel>();
    return dataModel_;
}

const Ref<OVESportSchoolMatchDetailBottom>& OVEsportSchollMatchDetailVC::bottomView() {
    if (bottomView_) return bottomView_;
    bottomView_ = New<OVESportSchoolMatchDetailBottom>();
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    bottomView_->setCommentClick([weak] {
        if (auto self = weak.lock()) self->pushHidingTabBar(self->commentListVc());
    });
    bottomView_->setEnrollClick([weak] {
        auto self = weak.lock();
        if (!self || !self->matchDetail_) return;
        // State 1 is open for enrolment; in any other state the same button leads to the schedule.
        // enrollClick and toMatchSchedule dereference matchDetail_, which is why the handler tests
        // it first.
        if (self->matchDetail_->state == 1) {
            self->enrollClick();
        } else {
            self->toMatchSchedule();
        }
    });
    return bottomView_;
}

const Ref<OVPostOperationSelectView>& OVEsportSchollMatchDetailVC::opetationSelectView() {
    if (!opetationSelectView_) {
        opetationSelectView_ = New<OVPostOperationSelectView>();
        // opetationSelect reads the hidden flag to choose between opening and closing, so a new
        // sheet has to start hidden or the first tap would close it.
        opetationSelectView_->setHidden(true);
    }
    return opetationSelectView_;
}

// One list page does two jobs: it loads the comments shown in the table, and it is the full list
// pushed on a tap. The match id is read at creation, so matchDetail_ has to be in place before the
// first call.
const Ref<OVEsportBetCommListVC>& OVEsportSchollMatchDetailVC::commentListVc() {
    if (commentListVc_) return commentListVc_;
    commentListVc_ = New<OVEsportBetCommListVC>();
    commentListVc_->setTopicType(kMatchCommentTopicType);
    commentListVc_->setGuessId(matchDetail_ ? matchDetail_->id_ : std::string());
    commentListVc_->setBetName(matchDetail_ ? matchDetail_->title : std::string());
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    commentListVc_->didLoadCommentBlock = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // An empty page keeps the comments shown before.
        if (!self->commentListVc_->comments().empty()) self->takeComments();
        self->reloadTable();
    };
    // Unlike the load callback, this takes an empty list as well: once the last comment is
    // deleted, its row has to go from the table.
    const auto changed = [weak] {
        if (auto self = weak.lock()) {
            self->takeComments();
            self->reloadTable();
        }
    };
    // Medals arrive through a callback of their own, so comments already shown need another reload
    // to display them.
    commentListVc_->didLoadCommentMedalBlock = [weak](const OVEsportBetCommListVC::MedalDic& medals) {
        if (auto self = weak.lock()) {
            self->dataModel()->setMedalDic(medals);
            self->reloadTable();
        }
    };
    commentListVc_->didSendCommentBlock = changed;
    commentListVc_->didDeleteCommentBlock = changed;
    return commentListVc_;
}

void OVEsportSchollMatchDetailVC::takeComments() {
    dataModel()->setDataComment(firstComments(commentListVc()->comments()));
}

// ---- life cycle ----

void OVEsportSchollMatchDetailVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(S::color("0xe2e2e2"));
    setTitle("赛事详情");
    auto more = UIButton::buttonWithType(UIButtonType::Custom);
    more->setFrame(CGRect{0, 0, 30, 30});
    more->setImage(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIControlStateNormal);
    more->setAccessibilityIdentifier("matchDetailMoreButton");
    more->setAccessibilityLabel("更多操作");
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    more->addTarget(
        Weak<NSObject>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->opetationSelect();
        },
        UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(Ref<UIView>(more)));
    // A page opened without a match gets an empty model, so the methods that dereference
    // matchDetail_ from here on have one.
    if (!matchDetail_) matchDetail_ = New<OVEsportMatchDetailModel>();
    dataModel()->setMatchDetail(matchDetail_);
    // The views come before the request: getMatchDetail puts its spinner or the failed view into
    // the same view, and a subview added later lies on top.
    addSubViewWithAutoLayout();
    getMatchDetail();
}

// The list page need not be on screen for this; its load callback hands the first comments to the
// table.
void OVEsportSchollMatchDetailVC::viewWillAppearOnce(bool animated) {
    OVBaseViewController::viewWillAppearOnce(animated);
    commentListVc()->refreshData();
}

// The order of adding sets what covers what, so the operation sheet lies over the table and the
// bar. The table has no height of its own: the bar is 44 points high at the bottom and its top is
// tied to the table's bottom, so a view 603 points high leaves 559 for the table.
void OVEsportSchollMatchDetailVC::addSubViewWithAutoLayout() {
    view()->addSubview(tableView());
    view()->addSubview(bottomView());
    view()->addSubview(opetationSelectView());
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.top().left().right().equalTo(view()); });
    makeConstraints(bottomView_, [&](ConstraintMaker& make) {
        make.top().equalTo(tableView_->layoutBottom());
        make.left().right().bottom().equalTo(view());
        make.height().equalTo(44);
    });
    makeConstraints(opetationSelectView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
}

void OVEsportSchollMatchDetailVC::reloadTable() { tableView()->reloadData(); }

void OVEsportSchollMatchDetailVC::refreshBottom() {
    // The bar depends on two loads, the match and the own team, so this runs after the reply of
    // either one.
    bottomView()->setViewWithMatchDetail(matchDetail_, dataModel()->hasMyTeam());
}

// Does nothing without a navigation controller or a page. The flag is set before the push because
// UIKit reads it when the page is pushed.
void OVEsportSchollMatchDetailVC::pushHidingTabBar(const Ref<UIViewController>& page) {
    auto nav = navigationController();
    if (!nav || !page) return;
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
}

bool OVEsportSchollMatchDetailVC::isTopOfNavigation() const {
    auto nav = navigationController();
    return nav && nav->topViewController().get() == this;
}

// ---- loading ----

void OVEsportSchollMatchDetailVC::showAutoHideTip(const std::string& text) {
    OVScreenTipHud::showAutoHideTip(hud_, view(), text, 1.5);
    // Spinners, the failed view and the sheet share this parent view and may have been added or
    // raised since, so the message is brought above them.
    view()->bringSubviewToFront(hud_);
}

// Each load has a spinner of its own, laid under the page's message: a reload
// right after a message (the one after an enrolment) neither takes the
// message's place nor covers it.
Weak<ProgressHUD> OVEsportSchollMatchDetailVC::showLoadSpinner() {
    auto spinner = ProgressHUD::showHUDAddedTo(view(), true);
    // hud_ may be null, already over or attached to another view, so the tests limit the raising
    // to a message now showing in this one.
    if (hud_ && hud_->isShowing() && hud_->superview() == view()) view()->bringSubviewToFront(hud_);
    return spinner;
}

// Needs no page, just the weak spinner, so a callback can call it even after the page has been
// released.
void OVEsportSchollMatchDetailVC::hideLoadSpinner(const Weak<ProgressHUD>& spinner) {
    if (auto shown = spinner.lock()) shown->hide(true);
}

void OVEsportSchollMatchDetailVC::showFailedState() {
    if (!failedView_) {
        failedView_ = New<OVPostMainNoDataView>(view()->bounds());
        failedView_->setTipText("加载失败,点击重试");
        Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
        failedView_->tapLoadPostMain = [weak] {
            // The retry leaves the failed view in place; it is taken away when a usable reply
            // arrives.
            if (auto self = weak.lock()) self->getMatchDetail();
        };
    }
    // The view is kept after hideFailedState removes it, and a later failure adds it again. The
    // constraints are made anew each time, because removing a view from its parent drops the
    // constraints between the two.
    if (!failedView_->superview()) {
        view()->addSubview(failedView_);
        makeConstraints(failedView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    }
    view()->bringSubviewToFront(failedView_);
}

void OVEsportSchollMatchDetailVC::hideFailedState() {
    if (failedView_) failedView_->removeFromSuperview();
}

// Serves the first load, the retry tap and the reload after an enrolment or after leaving a team.
// loaded_ turns true with the first usable reply and decides whether a later failure may cover the
// page.
void OVEsportSchollMatchDetailVC::getMatchDetail() {
    if (!Reachability::shared()->isReachable()) {
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        if (!loaded_) showFailedState();
        return;
    }
    const Weak<ProgressHUD> spinner = showLoadSpinner();
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    // Until the first detail arrives a failure says so and offers a retry;
    // later ones leave the page as it is.
    const auto failed = [weak, spinner] {
        hideLoadSpinner(spinner);
        auto self = weak.lock();
        if (self && !self->loaded_) self->showFailedState();
    };
    OVMatchApiClient::queryFoundMatchWithMatchId(
        matchDetail_->id_,
        [weak, failed, spinner](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = as<OVEsportFoundMatchDetailModelRsp>(reply);
            // A reply can arrive and still be unusable: of another type, marked as bad, or without
            // a match in it. It is then handled like a network failure.
            if (!rsp || !rsp->isGood() || !rsp->data || !rsp->data->matchDetailModel) {
                failed();
                return;
            }
            hideLoadSpinner(spinner);
            self->loaded_ = true;
            self->hideFailedState();
            // Page and data model take the new match together, before the follow-up loads start.
            // getDayJoinClans takes the date from the data model and the id from matchDetail_;
            // with one of them left behind it would ask for a mix of two matches.
            self->matchDetail_ = rsp->data->matchDetailModel;
            self->dataModel()->setMatchDetail(self->matchDetail_);
            self->refreshBottom();
            self->getMatchNews();
            self->getMyJionClan();
            self->getJionPerson();
            self->getDayJoinClans();
            // Shows the match at once; the follow-up loads reload the table again as their replies
            // come in, in whatever order.
            self->reloadTable();
        },
        [failed](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { failed(); });
}

void OVEsportSchollMatchDetailVC::getMatchNews() {
    // Without a news id there is nothing to ask for. A null reply or a network error leaves the
    // news rows as they are and shows no message.
    if (!matchDetail_ || matchDetail_->newsId.empty()) return;
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    OVInfoApiClient::getInfomationsWithParam(
        OVInfoApiClient::infomationsParamWithChannel(kMatchNewsChannel, matchDetail_->newsId, "json", 3, 1),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<OVInformationRsp>& reply) {
            auto self = weak.lock();
            if (!self || !reply) return;
            self->dataModel()->setMatchNews(reply->indexdata);
            self->reloadTable();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVEsportSchollMatchDetailVC::getMyJionClan() {
    const auto token = OVPostApiData::sharedInstance()->esportToken();
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    OVMatchApiClient::queryMyJoinClanWithToken(
        token.value_or(""), matchDetail_->id_,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = as<OVEsportMatchMyJoinClanModelRsp>(reply);
            if (!rsp || !rsp->isGood()) {
                self->showAutoHideTip("获取我的参赛战队失败");
                return;
            }
            // The own team is stored before refreshBottom, which asks the data model for hasMyTeam
            // and would otherwise pass on the earlier answer.
            self->dataModel()->setMyJoinClan(rsp->data);
            self->refreshBottom();
            self->reloadTable();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVEsportSchollMatchDetailVC::getJionPerson() {
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    OVMatchApiClient::queryJoinUserWithMatchId(
        matchDetail_->id_, 0, 6,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = as<OVEsportMatchJoinUserModelRsp>(reply);
            if (!rsp || !rsp->isGood()) {
                self->showAutoHideTip("获取参赛人员失败");
                return;
            }
            // A usable reply without data counts as no participants and clears the list, whereas a
            // bad reply above leaves the earlier one standing.
            self->dataModel()->setJoinUsers(rsp->data ? rsp->data->joinUsers
                                                      : std::vector<Ref<OVEsportMatchJoinUserModel>>{});
            self->reloadTable();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVEsportSchollMatchDetailVC::getDayJoinClans() {
    // Kept in a local and captured by the reply, which compares it with the date selected by then;
    // the player may pick another day while the request runs.
    const std::string date = dataModel()->seletedTime();
    // The server keys enrolments by play date: a match without one counts all
    // of its teams and asks nothing.
    if (date.empty()) {
        // With teamsNumber 16 the page counts 16 enrolled teams, without a request. This path
        // stores a count but no team list, so the rows are rebuilt explicitly before the table
        // reads them.
        dataModel()->setAlreadyJoinClanNum(matchDetail_->teamsNumber);
        dataModel()->refreDataArray();
        reloadTable();
        return;
    }
    const Weak<ProgressHUD> spinner = showLoadSpinner();
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    OVMatchApiClient::queryDayJoinClanWithDate(
        date, matchDetail_->id_, 0, 5,
        [weak, date, spinner](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            hideLoadSpinner(spinner);
            auto self = weak.lock();
            if (!self) return;
            const auto rsp = as<OVEsportMatchDayJoinClanModelRsp>(reply);
            if (!rsp || !rsp->isGood()) {
                self->showAutoHideTip(kJoinClansFailed);
                return;
            }
            // A reply for a date no longer selected only fills that date's cache.
            const auto model = self->dataModel();
            const OVEsportMatchDetailDataModel::JoinClans teams =
                rsp->data ? rsp->data->teams : OVEsportMatchDetailDataModel::JoinClans{};
            const std::int64_t total = rsp->data ? rsp->data->total : 0;
            if (model->seletedTime() != date) return;
            model->setAlreadyJoinClanNum(total);
            model->setJoinClans(teams);
            self->reloadTable();
        },
        [weak, spinner](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            hideLoadSpinner(spinner);
            if (auto self = weak.lock()) self->showAutoHideTip(kJoinClansFailed);
        });
}

// ---- table ----

Ref<OVEsportMatchDetailCellModel> OVEsportSchollMatchDetailVC::rowAt(const NSIndexPath& indexPath) const {
    // Turns an index path into its row, or null when either index is out of range. Callers answer
    // null with a blank cell, a height of 0 or no action. Negative indexes are sorted out before
    // the cast to the unsigned type used for the comparison with size().
    if (!dataModel_) return nullptr;
    const auto& sections = dataModel_->dataArray();
    if (indexPath.section() < 0 || static_cast<std::size_t>(indexPath.section()) >= sections.size()) return nullptr;
    const auto& rows = sections[static_cast<std::size_t>(indexPath.section())];
    if (indexPath.row() < 0 || static_cast<std::size_t>(indexPath.row()) >= rows.size()) return nullptr;
    return rows[static_cast<std::size_t>(indexPath.row())];
}

NSInteger OVEsportSchollMatchDetailVC::numberOfSectionsInTableView(UITableView&) {
    return static_cast<NSInteger>(dataModel()->dataArray().size());
}

NSInteger OVEsportSchollMatchDetailVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    const auto& sections = dataModel()->dataArray();
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return 0;
    return static_cast<NSInteger>(sections[static_cast<std::size_t>(section)].size());
}

// Fills a cell according to the row's type. The callbacks handed to cells capture the page weakly,
// since the page owns the table and the table its cells; they may also run when the page is
// already gone, hence the lock in each.
Ref<UITableViewCell> OVEsportSchollMatchDetailVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    // A table view has to be given a cell for any path it asks about, so an unknown row gets a
    // blank one instead of null.
    if (!row) return dequeue<OVEsportMatchSpaceCell>(tableView);
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    switch (row->type) {
        case Row::Intro: {
            auto cell = dequeue<OVEsportMatchIntroCell>(tableView);
            UIImageView_WebCache::setImageWithURL(cell->matchImageView(), row->imageUrlStr);
            cell->nameLabel()->setText(row->title);
            cell->introLabel()->setText(row->info);
            // Folded, the row is sized for one line of the description.
            cell->introLabel()->setNumberOfLines(row->showFullInfo ? 0 : 1);
            const std::int64_t type = matchDetail_ ? matchDetail_->type : 0;
            // Type 2 and type 3 have a badge; for other types a null image clears the one a reused
            // cell may still show.
            const char* badge = type == 2 ? "icon_match_school.png" : type == 3 ? "icon_match_city.png" : nullptr;
            cell->typeImageView()->setImage(badge ? UIImage_Orvyn::ovImageNamed(badge) : nullptr);
            // -1 has no text in stateText, so a missing match hides the label just as an unknown
            // state does.
            const std::int64_t state = matchDetail_ ? matchDetail_->state : -1;
            const std::string text = stateText(state);
            cell->statuLabel()->setHidden(text.empty());
            if (!text.empty()) {
                const auto color = S::color(stateColor(state).c_str());
                cell->statuLabel()->setText(text);
                cell->statuLabel()->setTextColor(color);
                cell->statuLabel()->layer()->setBorderColor(color);
            }
            return cell;
        }
        case Row::InfoLine: {
            auto cell = dequeue<OVEsportMatchBasicInfoCell>(tableView);
            cell->showName(row->title, row->info);
            return cell;
        }
        case Row::MyClan: {
            auto cell = dequeue<OVEsportMatchMyClanCell>(tableView);
            cell->setMemberClick([weak](const Ref<OVEsportTeamMemberModel>& member) {
                auto self = weak.lock();
                if (self && member && member->uid != 0) self->pushHomeOfUid(static_cast<std::int64_t>(member->uid));
            });
            cell->showMyClan(as<OVEsportMatchMyJoinClanModelDataRsp>(row->data));
            return cell;
        }
        case Row::Reward: {
            auto cell = dequeue<OVEsportMatchResultCell>(tableView);
            cell->setClanClick([weak](const Value& reward) {
                auto self = weak.lock();
                if (!self) return;
                // The reward is raw JSON. One without a team passes a null Value on, and
                // toCropsDetailWithClan answers that with the disbanded tip.
                const Value* team = reward.is_object() ? objectForKey(reward, "team") : nullptr;
                self->toCropsDetailWithClan(team ? *team : Value());
            });
            cell->showReward(row->value);
            return cell;
        }
        case Row::JoinClan: {
            auto cell = dequeue<OVEsportMatchEnjoyClanCell>(tableView);
            cell->showJoinClan(as<OVEsportMatchDayJoinClanModel>(row->data));
            return cell;
        }
        case Row::News: {
            const auto item = as<OVInformationModel>(row->data);
            // The news class provides the cell here and the row height below, both for the same
            // item, so the two have to be changed together.
            auto cell = OVInfoContentCell::genInfoCellItemWithData(item, tableView);
            cell->setBackgroundColor(S::color("0xffffff"));
            cell->setInformationModel(item, false);
            return cell;
        }
        case Row::Guest: {
            auto cell = dequeue<OVEsportMatchGuestCell>(tableView);
            cell->showGuest(row->value);
            return cell;
        }
        case Row::Comment: return commCellWithTableView(tableView, row);
        case Row::PlayTimes: {
            auto cell = dequeue<OVEsportMatchTimeCell>(tableView);
            cell->setTimeArray(row->value);
            // The strip marks the date whose teams the page lists, on every fill
            // (a reused cell would keep another match's choice).
            const Value& chosen = dataModel()->selectedPlayTime();
            // The position is found by comparing values: with the times A, B and C and C chosen,
            // the loop stops at 2. If the choice is not among them, the first time is marked.
            long index = 0;
            for (std::size_t i = 0; row->value.is_array() && i < row->value.size(); ++i) {
                if (row->value[i] == chosen) {
                    index = static_cast<long>(i);
                    break;
                }
            }
            // An empty strip has no index 0 to select, so it is left alone.
            if (row->value.is_array() && !row->value.empty()) cell->setSelectedIndex(index);
            cell->setSelectedTimeChanged([weak](const Value& playTime) {
                auto self = weak.lock();
                if (!self) return;
                // The new date has to be stored first, because joinClans and getDayJoinClans both
                // go by the selected date. A date whose teams are already held is shown by the
                // reload alone; otherwise they are requested.
                self->dataModel()->setSelectedPlayTime(playTime);
                self->reloadTable();
                if (!self->dataModel()->joinClans()) self->getDayJoinClans();
            });
            return cell;
        }
        case Row::JoinNum: {
            auto cell = dequeue<OVEsportMatchEnjionNumCell>(tableView);
            // Text that is not a whole number counts as 0, and so does a value that is not a
            // number. An info of "12" with a value of 32 calls setNum(12, 32).
            cell->setNum(str::wholeNumber<std::int64_t>(row->info).value_or(0),
                         row->value.is_number() ? row->value.get<std::int64_t>() : 0);
            return cell;
        }
        case Row::NoData: {
            auto cell = dequeue<OVEsportMatchNoDataCell>(tableView);
            cell->tipLabel()->setText(row->title);
            return cell;
        }
        case Row::WatchMore: {
            auto cell = dequeue<OVEsportMatchWatchMoreCell>(tableView);
            // The value says which full list the row leads to, and the tap handler compares it
            // with kMoreTeams and kMoreComments. A row without a number passes -1.
            cell->setType(row->value.is_number() ? row->value.get<std::int64_t>() : -1);
            return cell;
        }
        case Row::JoinPerson: {
            auto cell = dequeue<OVEsportMatchEnjionPersonCell>(tableView);
            cell->setMemberNum(str::wholeNumber<std::int64_t>(row->info).value_or(0));
            cell->setMembers(row->members);
            cell->setMemberClick([weak](const Ref<OVEsportMatchJoinUserModel>& member) {
                auto self = weak.lock();
                // A member without a user or with a uid of 0 or less has no home to open, so the
                // tap is ignored.
                if (self && member && member->user && member->user->uid > 0) self->pushHomeOfUid(member->user->uid);
            });
            return cell;
        }
        case Row::SectionTitle: {
            auto cell = dequeue<OVEsportMatchTitleCell>(tableView);
            cell->titleLabel()->setText(row->title);
            // In a title row showFullInfo controls the arrow, not the folding it stands for in the
            // intro row.
            cell->arrowImageView()->setHidden(!row->showFullInfo);
            // The title text doubles as a key: it picks the icon here and the target in the tap
            // handler. Changing the wording where the rows are built means changing these
            // comparisons too.
            cell->arrowImageView()->setImage(row->title == "基本信息"
                                                 ? UIImage_Orvyn::ovImageNamed("match_detail_rule_icon.png")
                                                 : S::detailArrow());
            return cell;
        }
        case Row::DayJoinClanTitle: return dequeue<OVEsportMatchDayEnjoyClanTitleCell>(tableView);
        case Row::BracketMatch: {
            // This cell is registered under kBracketCellId, so it does not go through the dequeue
            // helper, which uses the class's own identifier.
            auto cell = as<OVMatchSchedule8Cell>(tableView.dequeueReusableCellWithIdentifier(kBracketCellId));
            if (!cell) cell = New<OVMatchSchedule8Cell>(UITableViewCellStyle::Default, kBracketCellId);
            cell->matchGuessBlock = [weak](const Ref<NSObject>& shown) {
                auto self = weak.lock();
                const auto match = as<OVEsportMatchModel>(shown);
                if (self && match) OVMatchScheduleRoutes::openLatestBet(self->navigationController(), match->toLatestBetUrl);
            };
            // Live and video open only while no other screen lies over this page.
            cell->liveBlock = [weak](const std::string& url) {
                auto self = weak.lock();
                if (self && self->isTopOfNavigation()) OVMatchScheduleRoutes::openWebPage(self->navigationController(), url);
            };
            // Copies the block, so liveBlock has to be assigned first; video links thereby get the
            // same top-of-stack test.
            cell->videoBlock = cell->liveBlock;
            cell->jumpToTeamHome = [weak](std::int64_t uid) {
                if (auto self = weak.lock()) OVMatchScheduleRoutes::openTeamHome(self->navigationController(), uid);
            };
            cell->setEsportMatchData(as<OVEsportMatchModel>(row->data), false);
            return cell;
        }
        default: return dequeue<OVEsportMatchSpaceCell>(tableView);
    }
}

Ref<UITableViewCell> OVEsportSchollMatchDetailVC::commCellWithTableView(UITableView& tableView,
                                                                        const Ref<OVEsportMatchDetailCellModel>& row) {
    auto cell = as<OVEsportGuessCommCell>(tableView.dequeueReusableCellWithIdentifier(kCommentCellId));
    if (!cell) cell = New<OVEsportGuessCommCell>(UITableViewCellStyle::Default, kCommentCellId);
    const auto comment = as<OVEsportGuessCommentModel>(row->data);
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(S::color("0xe2e2e2"));
    cell->displayData(comment, true);
    if (comment) {
        // The medals are keyed by the uid as decimal text, so uid 42 is looked up as "42". A
        // commenter without an entry skips displayMeta.
        const auto& medals = dataModel()->medalDic();
        if (auto found = medals.find(std::to_string(comment->uid)); found != medals.end()) {
            cell->displayMeta(found->second);
        }
    }
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    // The blocks hold the comment itself rather than an index path, so a tap still means the same
    // comment after a reload has moved the rows.
    cell->favorBlock = [weak, comment] {
        if (auto self = weak.lock()) self->likeComment(comment);
    };
    cell->avatarBlock = [weak, comment] {
        if (auto self = weak.lock(); self && comment) self->pushHomeOfUid(static_cast<std::int64_t>(comment->uid));
    };
    return cell;
}

std::optional<CGFloat> OVEsportSchollMatchDetailVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                                    const NSIndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    if (!row) return 0;
    // Has to follow the switch that builds the cells: a type handled there but missing here would
    // get height 0 and not be seen.
    switch (row->type) {
        // The fold flag goes into the height as well as into the label's line count; if the two
        // differed, the text would be cut off or leave a gap.
        case Row::Intro: return OVEsportMatchIntroCell::cellHeightWithName(row->title, row->info, row->showFullInfo);
        case Row::InfoLine: return OVEsportMatchBasicInfoCell::cellHeightWithName(row->title, row->info);
        case Row::MyClan: return OVEsportMatchMyClanCell::cellHeight();
        case Row::Reward: return OVEsportMatchResultCell::cellHeightWithReward(row->value);
        case Row::JoinClan: return OVEsportMatchEnjoyClanCell::cellHeight();
        case Row::News: return OVInfoContentCell::getInfoContentHeightWithData(as<OVInformationModel>(row->data));
        case Row::Guest: return OVEsportMatchGuestCell::cellHeight();
        case Row::Comment: {
            // A comment's height depends on its content, so a template cell is filled with it and
            // measured. The calculator is made at the first comment row and kept for the next
            // ones.
            if (!heightCalculator_) heightCalculator_ = New<TemplateCellHeightCalculator>();
            const auto comment = as<OVEsportGuessCommentModel>(row->data);
            return heightCalculator_->heightForCellWithIdentifier(tableView, kCommentCellId, [&](UITableViewCell& cell) {
                // Inside the lambda, row is the template cell and hides the outer row, which is
                // why the comment is read from the outer one beforehand.
                if (auto* row = dynamic_cast<OVEsportGuessCommCell*>(&cell)) row->displayData(comment);
            });
        }
        case Row::PlayTimes: return OVEsportMatchTimeCell::cellHeight();
        case Row::JoinNum: return OVEsportMatchEnjionNumCell::cellHeight();
        case Row::NoData:
        case Row::WatchMore: return OVEsportMatchNoDataCell::cellHeight();
        case Row::JoinPerson: return OVEsportMatchEnjionPersonCell::cellHeight();
        case Row::SectionTitle: return OVEsportMatchTitleCell::cellHeight();
        case Row::Space: return OVEsportMatchSpaceCell::cellHeight();
        case Row::DayJoinClanTitle: return OVEsportMatchDayEnjoyClanTitleCell::cellHeight();
        case Row::BracketMatch: return OVMatchSchedule8Cell::cellHeightWithEsportMatch(as<OVEsportMatchModel>(row->data));
        default: return 0;
    }
}

void OVEsportSchollMatchDetailVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                   const NSIndexPath& indexPath) {
    // Comes before the lookup, so the highlight goes away even when the tap leads nowhere.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowAt(indexPath);
    if (!row) return;
    switch (row->type) {
        case Row::Intro:
            // The flag lives in the row model and is flipped before the reload, because the reload
            // asks for height and cell again and both read it: one line when folded, no line limit
            // when open.
            row->showFullInfo = !row->showFullInfo;
            tableView.reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimation::Automatic);
            break;
        case Row::JoinClan: {
            const auto clan = as<OVEsportMatchDayJoinClanModel>(row->data);
            const auto team = clan ? clan->team : nullptr;
            // A missing team, an empty id or status 2 counts as disbanded. toCropsDetailWithClan
            // applies the same rule to teams that come as JSON.
            if (team && !team->teamId.empty() && team->status != 2) {
                auto page = New<OVCropsDetailVC>();
                page->setTeamId(team->teamId);
                pushHidingTabBar(page);
            } else {
                showAutoHideTip("战队已经解散");
            }
            break;
        }
        case Row::News: {
            auto page = New<OVInfoWebBrowserViewController>();
            page->setInformationModel(as<OVInformationModel>(row->data));
            pushHidingTabBar(page);
            break;
        }
        case Row::Comment: pushHidingTabBar(commentListVc()); break;
        case Row::JoinNum:
        case Row::DayJoinClanTitle: toJoinClanVC(); break;
        case Row::WatchMore:
            // The row's value chooses the list; any other value makes the tap do nothing.
            if (row->value == Row::kMoreTeams) {
                toJoinClanVC();
            } else if (row->value == Row::kMoreComments) {
                pushHidingTabBar(commentListVc());
            }
            break;
        case Row::JoinPerson: toJoinUserVC(); break;
        case Row::SectionTitle:
            // Compared with the same title texts the rows carry; a title without a branch here
            // ignores the tap.
            if (row->title == "基本信息") {
                OVMatchScheduleRoutes::openWebPage(navigationController(), matchDetail_->ruleURL);
            } else if (row->title == "比赛资讯") {
                auto page = New<OVInfoViewController>();
                page->setTitle("比赛资讯");
                page->setInformationCode(matchDetail_->newsId);
                pushHidingTabBar(page);
            } else if (row->title == "赛事进程") {
                toMatchSchedule();
            }
            break;
        case Row::BracketMatch: toMatchSchedule(); break;
        default: break;
    }
}

// ---- navigation ----

void OVEsportSchollMatchDetailVC::pushHomeOfUid(std::int64_t uid) {
    pushHidingTabBar(OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid));
}

void OVEsportSchollMatchDetailVC::toCropsDetailWithClan(const Value& clan) {
    const Value* id = clan.is_object() ? objectForKey(clan, "id") : nullptr;
    const Value* status = clan.is_object() ? objectForKey(clan, "status") : nullptr;
    // The id must be non-empty text and the status must not be the number 2. {"id":"77"} opens the
    // team, since a missing status is accepted, while {"id":"77","status":2} and a null value show
    // the tip.
    const bool usable = id && id->is_string() && !id->get<std::string>().empty() &&
                        !(status && status->is_number() && status->get<double>() == 2);
    if (!usable) {
        showAutoHideTip("战队已经解散");
        return;
    }
    auto page = New<OVCropsDetailVC>();
    page->setTeamId(id->get<std::string>());
    pushHidingTabBar(page);
}

void OVEsportSchollMatchDetailVC::toJoinClanVC() {
    auto page = New<OVEsportMatchJoinClanVC>();
    page->setTimeArray(matchDetail_->playTimeArray);
    page->setMatchId(matchDetail_->id_);
    // Hands over the play time chosen in the strip, so the full list can start on the day shown
    // here.
    page->setSelectedPlayTime(dataModel()->selectedPlayTime());
    page->setTeamsNum(matchDetail_->teamsNumber);
    page->setHadJoinMatch(dataModel()->hasMyTeam());
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    page->setQuitClanSucceed([weak] {
        // Leaving a team on that page changes the own team, the counts and the bar here, so the
        // whole match is loaded again.
        if (auto self = weak.lock()) self->getMatchDetail();
    });
    pushHidingTabBar(page);
}

// ---- comments ----

void OVEsportSchollMatchDetailVC::likeComment(const Ref<OVEsportGuessCommentModel>& comment) {
    // Lets a comment be liked once. The stored favours stop a repeat after a success, and
    // favoringArrays_ stops a second tap while the first request is still running; without that
    // list two quick taps would send two requests.
    if (!comment || comment->id.empty()) return;
    const std::string id = comment->id;
    if (OVDBFavorService::isFavorExist(id)) return;
    if (std::find(favoringArrays_.begin(), favoringArrays_.end(), id) != favoringArrays_.end()) return;
    favoringArrays_.push_back(id);
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    // Run on success and on failure alike, so the id leaves the list either way and a failed like
    // can be tried again.
    const auto done = [weak, id] {
        auto self = weak.lock();
        if (!self) return;
        auto& list = self->favoringArrays_;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    };
    OVMatchApiClient::favorEsportGuessComment(
        id,
        [weak, done, comment, id](bool ok, const std::optional<std::string>&) {
            done();
            auto self = weak.lock();
            // The favour is saved after the server has agreed, so a refused like is not stored.
            // The count rises, say from 7 to 8, when the saving has worked too.
            if (!self || !ok || !OVDBFavorService::saveFavor(id)) return;
            comment->likes += 1;
            self->reloadTable();
        },
        done);
}

// ---- operation sheet and sharing ----

void OVEsportSchollMatchDetailVC::opetationSelect() {
    // The same button opens and closes the sheet. Its entries are rebuilt at each opening, so the
    // collect entry shows the state stored at that moment.
    auto sheet = opetationSelectView();
    if (sheet->isHidden()) {
        OVBaseViewController::eventEsportMatchNorMatchScheduleMore();
        Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
        const bool collected = OVDBLocalNotifyService::isCollectWholePeopleMatch(matchDetail_->id_);
        sheet->setDataArray({
            OVOperationModel::getModelWithType(2, false,
                                               [weak] {
                                                   if (auto self = weak.lock()) self->share();
                                               }),
            OVOperationModel::getModelWithType(10, collected,
                                               [weak] {
                                                   if (auto self = weak.lock()) self->collectClick();
                                               }),
        });
        // The failed view or a spinner may have been put above the sheet since the layout, so it
        // is raised before it is shown.
        view()->bringSubviewToFront(sheet);
        sheet->setHidden(false);
    } else {
        sheet->hide();
    }
}

void OVEsportSchollMatchDetailVC::collectClick() {
    // Asks the store again at the time of the tap instead of relying on the flag read when the
    // sheet was opened, then switches to the opposite.
    if (OVDBLocalNotifyService::isCollectWholePeopleMatch(matchDetail_->id_)) {
        OVEsportGuessNotifyUtil::removeLocalNotifyWithWholePeopleMatch(*matchDetail_);
    } else {
        OVEsportGuessNotifyUtil::addLocalNotifyWithWholePeopleMatch(*matchDetail_);
    }
}

void OVEsportSchollMatchDetailVC::share() {
    if (!shareView_) {
        shareView_ = New<OVMatchDetailShareView>();
        Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
        // The share view is owned by the page and reused, so its callback holds the page weakly.
        // Index 0 goes to a friend, 1 becomes a post, and other values do nothing.
        shareView_->shareClick = [weak](std::int64_t index) {
            auto self = weak.lock();
            if (!self) return;
            if (index == 0) self->shareToFriend();
            if (index == 1) self->shareToTweet();
        };
    }
    shareView_->show();
}

void OVEsportSchollMatchDetailVC::shareToFriend() {
    auto page = New<OVTweetAttentionVC>();
    page->setTitle("分享给好友");
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    page->setUid(user ? user->uid : 0);
    // The link is built from the current match id through matchLink, just as in shareToTweet, so
    // both kinds of share lead to the same match.
    page->setShareModel(New<OVChatShareModel>(matchDetail_->title, matchDetail_->advertisingImage,
                                              matchLink(matchDetail_->id_), std::string("[应用内分享] 全民赛")));
    pushHidingTabBar(page);
}

void OVEsportSchollMatchDetailVC::shareToTweet() {
    // The match title is passed twice, once as the content of the post and again next to the link
    // and the image.
    const Value params = OVTweetApiClient::buildV2_0_1ParamsWithContent(
        matchDetail_->title, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 0, std::nullopt,
        matchDetail_->title, matchLink(matchDetail_->id_), matchDetail_->advertisingImage + "|i");
    const Weak<ProgressHUD> spinner = showLoadSpinner();
    Weak<OVEsportSchollMatchDetailVC> weak = weakSelf<OVEsportSchollMatchDetailVC>();
    OVTweetApiClient::basePostWithParam(
        params, "0-1",
        [weak, spinner](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->hideLoadSpinner(spinner);
            const auto answer = as<OVPostBaseModel>(reply);
            // Comes before the code is checked, so the notice goes out for any reply whose data is
            // an object.
            if (answer && answer->data.is_object()) {
                OVPostNotifyManager::postExperanceChangeNotifyWithObject(New<ValueObject>(answer->data));
            }
            // The null test stands first, so a reply of another type ends here as a failure
            // without its code being read.
            if (!answer || answer->code != 0) {
                OVHudUtil::showErrorHudMessage("动态发送失败", nullptr);
                return;
            }
            // A non-empty extraMessage from the server replaces the standard success text;
            // anything else, including a value that is not text, falls back to it.
            const Value* extra = answer->data.is_object() ? objectForKey(answer->data, "extraMessage") : nullptr;
            const bool hasExtra = extra && extra->is_string() && !extra->get<std::string>().empty();
            OVHudUtil::showSuccessHudMessage(hasExtra ? extra->get<std::string>() : std::string("发送成功"), nullptr);
            // Reached after the code check above, so listeners hear about posts the server has
            // accepted and not about failed ones.
            NSNotificationCenter::defaultCenter().post("TweetMessageTypeOfCreateSucc");
        },
        [weak, spinner](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->hideLoadSpinner(spinner);
            OVHudUtil::showErrorHudMessage("动态发送失败", nullptr);
        });
}
