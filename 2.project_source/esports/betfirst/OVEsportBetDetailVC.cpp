/*
 * Shows one bet as a sectioned table (card, teams, past meetings, supporters, own orders, ranking,
 * comments) and takes the player through placing a stake on it. A refresh asks for the bet, the
 * player's orders and the account side by side; each reply updates its own field, and the table
 * reads those fields when it draws. The past meetings and supporters need the match, so they wait
 * for the first bet reply. A tap on an option runs through status, balance, payment type, amount
 * and odds checks before one order is sent, with isPaying_ holding back a second. Most callbacks
 * hold the page weakly, while the order request keeps it alive until the answer.
 */
#include "esports/betfirst/OVEsportBetDetailVC.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "6_util/CLLocation+Sino.h"
#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "apputil/OVUtils.h"
#include "base/OVBaseHeaderFooterView.h"
#include "community/OVPostApiData.h"
#include "community/model/OVBattleModel.h"
#include "core/ClassRegistry.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/ValueObject.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/bet/OVEsportBetDetailNewVC.h"
#include "esports/bet/OVEsportBetOrderReply.h"
#include "esports/bet/OVEsportGuessConfirmAlertView.h"
#include "esports/bet/OVEsportGuessInputAlertView.h"
#include "esports/bet/OVEsportGuessPaymentTypeView.h"
#include "esports/betcells/OVEsportBetDetailTeamHeaderCell.h"
#include "esports/betcells/OVEsportGuessDetailHotBetCell.h"
#include "esports/betcells/OVEsportHostSupportCell.h"
#include "esports/betfirst/OVEsportBetDetailTeamInfoCell.h"
#include "esports/betfirst/OVEsportBetEmptyRow.h"
#include "esports/betfirst/OVEsportGuessDetailMatchBetCell.h"
#include "esports/betfirst/OVEsportHostSupportVC.h"
#include "esports/betfirst/OVEsportStakeRules.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"
#include "esports/betinfo/OVEsportBetIncomeListVC.h"
#include "esports/betinfo/OVEsportGainsRecordCell.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportGuessListSectionCell.h"
#include "esports/betinfo/OVEsportGuessRoutes.h"
#include "esports/betinfo/OVEsportMatchInfoCompareCell.h"
#include "esports/betinfo/OVEsportRankRow.h"
#include "esports/betinfo/OVEsportTeamVSRecordVC.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/matchdata/OVEsportOffGameDataMainVC.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportBetSigleModelDataRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"
#include "esports/model/OVEsportExpertsOrderModelRsp.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "esports/model/OVEsportTeamVSModelDataRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/comment/OVEsportGuessCommentToolbar.h"
#include "esports/comment/OVEsportGuessCommentView.h"
#include "forum/OVPostMainNoDataView.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "render/ImageStack.h"
#include "render/TableSnapshot.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "session/OVAppConstant.h"
#include "share/OVShareImgUtil.h"
#include "social/clan/OVClanContainerViewController.h"
#include "uikit/AlertContainerController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/TemplateCellHeightCalculator.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"
#include "web/OVPlutvHtmlViewController.h"
#include "widgets/OVNoneDataCell.h"

OV_REGISTER_CLASS(OVEsportBetDetailVC);

namespace {
// Push links of type 18 open this page.
OV_JUMP_SCREEN_BUILDER(OVEsportBetDetailVC, [](const OVJumpScreenRequest& request) {
    // The id from the link is stored as it comes; the loaders test it with isPlainBetId before
    // asking the server.
    auto page = New<OVEsportBetDetailVC>();
    page->setBetId(request.text("betId"));
    return std::static_pointer_cast<UIViewController>(page);
});

// Not registered in viewDidLoad, so the row that opens the full comment list creates its cell when
// the reuse queue has none.
constexpr const char* kFirstGenMoreRowId = "OVBaseCell";
constexpr const char* kFirstGenLinkOffData = "查看赛后数据";
constexpr const char* kFirstGenLinkMore = "更多";
// The row count, the cell choice and the row height all use this limit to tell a comment from the
// closing "more" row, so they move together.
constexpr std::size_t kFirstGenCommentRows = 5;

// Gives null for a null object as well as for one of another type, so a single test on the result
// covers a missing reply and an unexpected one.
template <class T>
Ref<T> firstGenAs(const Ref<NSObject>& object) {
    return std::dynamic_pointer_cast<T>(object);
}
}  // namespace

OVEsportBetDetailVC::OVEsportBetDetailVC() = default;

OVEsportBetDetailVC::~OVEsportBetDetailVC() {
    // The observer was added with this page as its key in didInit, so it is removed by the same
    // key before the object goes.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    // No monitoring outlives the page.
    if (locationManager_) {
        // Both services are stopped because configLocationManager starts both, and
        // didUpdateLocations ends only the continuous updates.
        locationManager_->stopUpdatingLocation();
        locationManager_->stopMonitoringSignificantLocationChanges();
    }
}

void OVEsportBetDetailVC::didInit() {
    OVBaseMoreViewController::didInit();
    // The notification centre outlives the page, so its block holds a weak reference; a strong one
    // would keep the page from ever being destroyed.
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    NSNotificationCenter::defaultCenter().addObserver(this, UIKeyboardWillChangeFrameNotification,
                                                      [weak](const NSNotification& note) {
                                                          if (auto page = weak.lock()) {
                                                              page->keyboardWillChangeFrame(note.userInfo());
                                                          }
                                                      });
}

bool OVEsportBetDetailVC::isPlainBetId(const std::string& betId) {
    // The length cap is tested first and adds to the other page's rule, so an overlong id is
    // turned down without being examined further.
    return betId.size() <= kMaxBetIdLength && OVEsportBetDetailNewVC::isPlainBetId(betId);
}

// Reads the ranking out of the base class's untyped rows. Null rows and rows of another type are
// dropped, so the result can be shorter than dataArray, and callers must check their index against
// it.
std::vector<Ref<OVEsportEarnestRanksModel>> OVEsportBetDetailVC::ranks() {
    std::vector<Ref<OVEsportEarnestRanksModel>> out;
    for (const auto& row : dataArray()) {
        if (auto entry = firstGenAs<OVEsportEarnestRanksModel>(row)) out.push_back(entry);
    }
    return out;
}

std::size_t OVEsportBetDetailVC::getNumOfRowsWithBet(const Ref<OVEsportBetModel>& bet) {
    // Goes through the same filter that supplies the team rows, so the row count and the row
    // contents agree.
    return getNoRepeatOptions(bet).size();
}

// Lists one option per team in the bet's own order, the first option of a team winning. Options
// for teams A, B, A give the first two; options without a team or a team id are left out.
std::vector<Ref<OVEsportBetOptionModel>> OVEsportBetDetailVC::getNoRepeatOptions(const Ref<OVEsportBetModel>& bet) {
    std::vector<Ref<OVEsportBetOptionModel>> out;
    std::set<std::string> seen;
    if (!bet) return out;
    for (const auto& option : bet->betOptions) {
        if (!option || !option->team || option->team->teamId.empty()) continue;
        // insert reports true only the first time an id is seen, which is what drops later options
        // of the same team.
        if (seen.insert(option->team->teamId).second) out.push_back(option);
    }
    return out;
}

// Builds the title handed to the comment input and the comment list. With a match, game "G", stage
// "S", teams "A" and "B" and short name "N" give "G S A vs B N". Missing parts become empty text
// while their separating spaces stay.
std::string OVEsportBetDetailVC::betNameOf(const Ref<OVEsportBetModel>& bet) {
    if (!bet) return "赛事竞猜";
    if (const auto& match = bet->match) {
        const std::string game = match->game ? match->game->name : "";
        const std::string stage = match->schedule ? match->schedule->name : "";
        const std::string left = match->leftTeam ? match->leftTeam->name : "";
        const std::string right = match->rightTeam ? match->rightTeam->name : "";
        return game + " " + stage + " " + left + " vs " + right + " " + bet->shortName.value_or("");
    }
    // A bet without a match uses its own name, and the general title when that is empty.
    return bet->name.empty() ? "赛事竞猜" : bet->name;
}

const Ref<OVPostMainNoDataView>& OVEsportBetDetailVC::noDataView() {
    // Built on first need, since a page whose bet loads at once has no use for it.
    if (!noDataView_) {
        noDataView_ = New<OVPostMainNoDataView>(view()->bounds());
        noDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
        // A tap on the empty page starts the same refresh as pulling the table down. The block is
        // stored in a view the page owns, so a strong capture would form a cycle.
        noDataView_->tapLoadPostMain = [weak] {
            if (auto page = weak.lock()) page->beginingRefresh();
        };
    }
    return noDataView_;
}

// ---- loading -----------------------------------------------------------------

void OVEsportBetDetailVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("竞猜详情");
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // This is the starting button; reloadData replaces it with the schedule button once a bet with
    // a usable plan address arrives.
    auto share = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                      Weak<NSObject>(), [weak](UIBarButtonItem&) {
                                          if (auto page = weak.lock()) page->shareBetDetail();
                                      });
    share->setAccessibilityLabel("分享");
    navigationItem()->setRightBarButtonItem(share);
    // Measures rows whose height depends on their content, the past meetings and the comments, so
    // it must exist before the table asks for heights.
    heights_ = New<TemplateCellHeightCalculator>();
    auto table = tableView();
    table->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The names registered here are the ones the cell methods dequeue by. Most of those cells are
    // used without a null check, so a new row type needs its registration here first.
    table->registerClass<OVEsportGuessListLittleCell>("OVEsportGuessListLittleCell");
    table->registerClass<OVEsportGuessListSectionCell>("OVEsportGuessListSectionCell");
    table->registerClass<OVEsportGuessDetailMyOrderCell>("OVEsportGuessDetailMyOrderCell");
    table->registerClass<OVEsportBetDetailMyGuessCell>("OVEsportBetDetailMyGuessCell");
    table->registerClass<OVEsportBetDetailMyGuessHeader>("OVEsportBetDetailMyGuessHeader");
    table->registerClass<OVNoneDataCell>("OVNoneDataCell");
    table->registerClass<OVEsportBetDetailTeamInfoCell>("OVEsportBetDetailTeamInfoCell");
    table->registerClass<OVEsportBetDetailTeamHeaderCell>("OVEsportBetDetailTeamHeaderCell");
    table->registerClass<OVEsportGuessDetailMatchBetCell>("OVEsportGuessDetailMatchBetCell");
    table->registerClass<OVEsportGuessDetailHotBetCell>("OVEsportGuessDetailHotBetCell");
    table->registerClass<OVEsportGainsRecordCell>("OVEsportGainsRecordCell");
    table->registerClass<OVEsportHostSupportCell>("OVEsportHostSupportCell");
    table->registerClass<OVEsportMatchInfoCompareCell>("OVEsportMatchInfoCompareCell");
    table->registerClass<OVEsportGuessCommCell>(OVEsportGuessCommCell::kReuseIdentifier);
    table->registerHeaderFooterClass<OVBaseHeaderFooterView>("OVBaseHeaderFooterView");

    auto bar = commentToolbar();
    // The bar joins the view before any constraint is made, since both its own constraints and the
    // table's refer to views in the same hierarchy.
    view()->addSubview(bar);
    auto page = view();
    makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(page);
        make.height().equalTo(kCommentBarHeight);
    });
    // The table's earlier constraints are replaced, not added to, so that its bottom edge can end
    // at the top of the comment bar and the last rows are not covered.
    remakeConstraints(table, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(page);
        make.bottom().equalTo(bar->layoutTop());
    });

    // The block runs on each refresh and starts independent requests whose replies may come in any
    // order. It is kept by the page itself, hence the weak capture.
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->loadBetInfomation();
        self->queryMyGuessOrderRecord();
        self->loadUserInfo();
        // On the first refresh there is no bet yet, so these two are skipped here and started by
        // the bet's reply. Later refreshes start them at once with the match already held.
        if (self->betModel_) {
            self->loadGainsRecord();
            self->loadInsistRecord();
        }
    });
    // Comes last because it triggers the block added just above; started earlier, there would be
    // nothing to run.
    beginingRefresh();
}

void OVEsportBetDetailVC::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    // Tests the field and not the getter, because the getter would create the list and hide
    // whether it existed. A list created here loads its comments; one that is already there only
    // hands its comments to the toolbar again.
    if (!commentListVc_) {
        commentListVc()->refreshData();
    } else if (!commentListVc_->comments().empty()) {
        setCommentMessages(10);
    }
    // The count is raised to zero before the unsigned cast: -1 would otherwise show as
    // 18446744073709551615. Without a bet the toolbar shows 0.
    commentToolbar()->setCommentNum(static_cast<std::uint64_t>(std::max<std::int64_t>(betModel_ ? betModel_->totalComment : 0, 0)));
}

void OVEsportBetDetailVC::loadBetInfomation() {
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // One ending for three cases: a reply, a failed request and an id that is never sent. In each
    // of them the page ends by redrawing.
    auto finish = [weak](const Ref<NSObject>& reply, bool failed) {
        auto page = weak.lock();
        if (!page) return;
        page->afterRequstBeforeReloadData();
        // A failure or a reply of another type gives null here, and the bet already on screen is
        // then kept.
        auto rsp = failed ? nullptr : firstGenAs<OVEsportBetSigleModelRsp>(reply);
        if (rsp && rsp->isGood()) {
            // Remembered before the assignment below, since afterwards the first bet could no
            // longer be told from a refreshed one.
            const bool held = page->betModel_ != nullptr;
            // A good reply without a bet clears the old one, and reloadData then puts up the empty
            // page.
            page->betModel_ = rsp->data ? rsp->data->bet : nullptr;
            if (!held && page->betModel_) {
                // Only the first bet starts these two from here. For a bet already held, the
                // refresh block has started them, and doing it again would double the requests.
                page->loadGainsRecord();
                page->loadInsistRecord();
            }
            // A good reply is the ranking as it stands, an empty one included.
            if (page->betModel_) {
                const auto& earnest = page->betModel_->earnest;
                // The typed entries are copied into the base class's general row list, from which
                // ranks() casts them back.
                page->setDataArray(std::vector<Ref<NSObject>>(earnest.begin(), earnest.end()));
            }
        }
        // Runs on failure too, so that a page without any bet still gets its empty view.
        page->reloadData();
    };
    if (!isPlainBetId(betId_)) {
        // Not an id the server could have made: nothing is asked.
        finish(nullptr, true);
        return;
    }
    // Both callbacks are reduced to the shared ending: the reply passes through, while the error
    // itself is dropped and counts only as a failure.
    OVMatchApiClient::queryEsportBetWithBetId(
        betId_, [finish](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) { finish(reply, false); },
        [finish](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { finish(nullptr, true); });
}

void OVEsportBetDetailVC::queryMyGuessOrderRecord() {
    // The same test as for the bet itself, but silent: the bet's loader already takes care of what
    // the page shows for such an id.
    if (!isPlainBetId(betId_)) return;
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    OVMatchApiClient::queryMyEsportHistoryofBetWithOffset(
        0, betId_, 1,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto rsp = firstGenAs<OVEsportMyBetHistoryModelRsp>(reply);
            // A reply that is missing, of another type or not good changes nothing, so the orders
            // shown stay as they were.
            if (!page || !rsp || !rsp->isGood()) return;
            // Missing data is treated as an empty list, so it clears the orders just as a reply
            // with no entries does.
            const auto entries = rsp->data ? rsp->data->bets : std::vector<Ref<OVEsportMyBetHistoryModelDataRsp>>{};
            const auto& first = entries.empty() ? nullptr : entries.front();
            // A good reply says what the player holds now, nothing included.
            page->mySpecialOrder_ = first && !first->order.empty() ? first : nullptr;
            page->myOrders_ = page->mySpecialOrder_ ? first->order : std::vector<Ref<OVEsportOrderModel>>{};
            // The orders affect the card, the order section and the extra ranking row, so the
            // whole table is reloaded.
            if (page->tableView()) page->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Fetches the balances the stake flow checks. Without a login nothing is asked and userInfo_ keeps
// its value; while it is null, both balances count as 0.
void OVEsportBetDetailVC::loadUserInfo() {
    if (!OVPostApiData::sharedInstance()->isEsportPossLogin()) return;
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto rsp = firstGenAs<OVEsportUserModelRsp>(reply);
            if (!page || !rsp || !rsp->isGood() || !rsp->data) return;
            // No table reload follows, because no row is drawn from the account; it is read only
            // when the player stakes.
            page->userInfo_ = rsp->data->user;
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

void OVEsportBetDetailVC::loadGainsRecord() {
    // Past meetings belong to two teams, so a bet without a match has none to ask for.
    if (!betModel_ || !betModel_->match) return;
    const auto& match = betModel_->match;
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    OVMatchApiClient::queryTeamGameRecordsWithLeftTeam(
        match->leftTeam ? match->leftTeam->teamId : "", match->rightTeam ? match->rightTeam->teamId : "", 0,
        kSideListLimit,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            if (!page) return;
            auto rsp = firstGenAs<OVEsportTeamVSModelRsp>(reply);
            // A reply without data leaves the records already held in place, while one with an
            // empty list empties the section.
            if (rsp && rsp->data) page->teamsVSArray_ = rsp->data->datas;
            if (page->tableView()) page->tableView()->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Asks for the supporters of both sides with two separate requests. Each reply fills its own side,
// so neither their order nor the failure of one matters to the other.
void OVEsportBetDetailVC::loadInsistRecord() {
    if (!betModel_ || !betModel_->match) return;
    const auto& match = betModel_->match;
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    for (const bool left : {true, false}) {
        const auto& team = left ? match->leftTeam : match->rightTeam;
        // The side is captured by value as left, so that each reply still knows which list it
        // belongs to after the loop has ended.
        OVMatchApiClient::queryOrderOfExpertsWithBet(
            betModel_->betId, team ? team->teamId : "", 0, kSideListLimit,
            [weak, left](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                auto page = weak.lock();
                if (!page) return;
                auto rsp = firstGenAs<OVEsportExpertsOrderModelRsp>(reply);
                // The conditional picks the member to assign to, not a value, so one handler
                // serves both sides.
                if (rsp && rsp->data) (left ? page->leftTeamInsistArray_ : page->rightTeamInsistArray_) = rsp->data->orders;
                if (page->tableView()) page->tableView()->reloadData();
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
    }
}

void OVEsportBetDetailVC::reloadData() {
    // Two page states: without a bet the empty view covers the page, and with one that view is
    // removed and everything that depends on the bet is brought up to date.
    if (!betModel_) {
        auto empty = noDataView();
        empty->setTipText("暂时没有竞猜记录~");
        // The view is reused between refreshes, so it is added only when it is not already in a
        // hierarchy.
        if (!empty->superview()) view()->addSubview(empty);
        // The frame is set each time, since the page's size may have changed while the view was
        // off screen.
        empty->setFrame(view()->bounds());
    } else {
        // Uses the field, so a page that never showed the empty view does not build one only to
        // remove it.
        if (noDataView_) noDataView_->removeFromSuperview();
        const std::string name = betNameOf(betModel_);
        // Both getters create their object when needed, so from here on the input and the comment
        // list exist and carry the current title.
        commentView()->betName = name;
        commentListVc()->setBetName(name);
        const auto& match = betModel_->match;
        const std::string plan = match && match->game ? match->game->againstPlanUrl : std::string();
        // The league's plan opens only as a web page.
        if (!scheduleButtonShown_ && OVLeagueWebAddress::isWebAddress(plan)) {
            // The flag keeps later refreshes from building the button again. Once shown it stays,
            // even if a later bet has no plan, which is why matchScheduleClicked tests the address
            // again.
            scheduleButtonShown_ = true;
            const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
            auto button = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("esport_against_pic"),
                                               UIBarButtonItemStyle::Plain, Weak<NSObject>(), [weak](UIBarButtonItem&) {
                                                   if (auto page = weak.lock()) page->matchScheduleClicked();
                                               });
            button->setAccessibilityLabel("赛程");
            // Takes the place of the share button, as both use the same right-hand slot.
            navigationItem()->setRightBarButtonItem(button);
        }
        // The toolbar gets the count with negatives raised to 0, while the list page below
        // receives the raw number.
        commentToolbar()->setCommentNum(static_cast<std::uint64_t>(std::max<std::int64_t>(betModel_->totalComment, 0)));
        commentListVc()->totalComment = betModel_->totalComment;
    }
    // Also needed without a bet: the table then asks for its sections, gets 0 and drops the old
    // rows.
    if (tableView()) tableView()->reloadData();
}

void OVEsportBetDetailVC::shareBetDetail() {
    auto table = tableView();
    auto navigation = navigationController();
    // The progress view goes on the navigation controller's view when there is one, so that it
    // covers the navigation bar as well as the page.
    const Ref<UIView> host = navigation ? navigation->view() : view();
    (void)table_snapshot::imageOfWholeTable(table, UIScreen::mainScreen()->scale());
    ProgressHUD::showHUDAddedTo(host, true);
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    const Weak<UIView> weakHost = host;
    // The picture that is shared is drawn inside this block, 1.5 seconds later, from the table as
    // it stands then. The result of the earlier drawing above is thrown away.
    DispatchQueue::main()->after(1.5, [weak, weakHost] {
        // Hidden before the page is tested, because the host can be the navigation view, which
        // outlives a page left during the wait. With the two steps swapped, the progress view
        // would stay there.
        if (auto hostView = weakHost.lock()) ProgressHUD::hideAllHUDsForView(hostView, true);
        auto page = weak.lock();
        if (!page) return;
        auto image = table_snapshot::imageOfWholeTable(page->tableView(), UIScreen::mainScreen()->scale());
        OVBaseViewController::eventShareGuess();
        OVShareImgUtil::showShareWithTitle("赛事竞猜", "竞猜排行榜", "", image, page);
        OVShareImgUtil::sharedInstance()->setShareIdentifierType(2);
    });
}

// The one way this page opens another. It does nothing when there is no navigation controller or
// no page, so callers can pass a null result.
void OVEsportBetDetailVC::pushPage(const Ref<UIViewController>& page, bool hidesBottomBar) {
    auto navigation = navigationController();
    if (!navigation || !page) return;
    // Set before the push, as the navigation controller reads it while pushing. False leaves the
    // new page's own setting alone.
    if (hidesBottomBar) page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void OVEsportBetDetailVC::matchScheduleClicked() {
    const auto& match = betModel_ ? betModel_->match : nullptr;
    const std::string plan = match && match->game ? match->game->againstPlanUrl : std::string();
    // Tested again at the tap: the button outlives refreshes, and the bet held now may have no
    // plan or no match.
    if (!OVLeagueWebAddress::isWebAddress(plan)) return;
    auto page = New<OVHostHtmlVC>();
    page->setIsNeedChangeOrigin(true);
    page->setUrlStr(plan);
    pushPage(page, false);
}

void OVEsportBetDetailVC::jumpToTeamVS() {
    const auto& match = betModel_ ? betModel_->match : nullptr;
    if (!match) return;
    // Counted only once a match is known, so a tap that opens nothing is not recorded.
    OVBaseViewController::eventEsportGuessDetailTeamVS();
    auto page = New<OVEsportTeamVSRecordVC>();
    // A missing team gives an empty id, and the page opens all the same.
    page->setLeftTeamId(match->leftTeam ? match->leftTeam->teamId : "");
    page->setRightTeamId(match->rightTeam ? match->rightTeam->teamId : "");
    pushPage(page, false);
}

void OVEsportBetDetailVC::jumpToMoreBetGetList() {
    auto page = New<OVEsportBetIncomeListVC>();
    // The income page is given what this page already holds: the typed ranking entries, the bet
    // and the player's orders, each as of the moment of the tap.
    page->setRanks(ranks());
    page->setBetModel(betModel_);
    page->setMyOrders(myOrders_);
    pushPage(page, false);
}

void OVEsportBetDetailVC::jumpToGameOff() {
    const auto& match = betModel_ ? betModel_->match : nullptr;
    // Without a match there is no match id to open, so the tap ends before the event is counted.
    if (!match) return;
    OVBaseViewController::eventEsportGuessDetailOffData();
    auto page = New<OVEsportOffGameDataMainVC>();
    page->setMatchId(match->matchId);
    page->setRounds(match->BORound);
    pushPage(page, false);
}

// ---- comments ------------------------------------------------------------------

std::size_t OVEsportBetDetailVC::commentCount() { return commentListVc_ ? commentListVc_->comments().size() : 0; }

void OVEsportBetDetailVC::setCommentMessages(std::size_t most) {
    // A copy, so cutting it to the wanted length for the toolbar leaves the list page's own
    // comments whole.
    auto comments = commentListVc()->comments();
    if (comments.size() > most) comments.resize(most);
    commentToolbar()->setMessageData(comments);
}

// Creates the comment page once and keeps it, because it is more than a page to open: its comments
// and medals also feed this page's comment rows and toolbar. betId_ has to be set before the first
// call, since it is handed over only here.
const Ref<OVEsportBetCommListVC>& OVEsportBetDetailVC::commentListVc() {
    if (commentListVc_) return commentListVc_;
    commentListVc_ = New<OVEsportBetCommListVC>();
    commentListVc_->setGuessId(betId_);
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // The list page is owned by this page and stores these blocks, so each of them holds this page
    // weakly to avoid a cycle.
    commentListVc_->didLoadCommentBlock = [weak] {
        auto page = weak.lock();
        if (!page) return;
        // An empty result leaves the toolbar's messages as they are, but the table is reloaded
        // either way because the comment section's row count may have changed.
        if (!page->commentListVc_->comments().empty()) page->setCommentMessages(5);
        if (page->tableView()) page->tableView()->reloadData();
    };
    // Shared by sending and deleting, with a step of 1 or -1. A total of 12 becomes 13 or 11 at
    // once, and the next bet reply puts the server's number in its place.
    auto counted = [weak](std::int64_t step) {
        auto page = weak.lock();
        if (!page) return;
        if (page->betModel_) {
            page->betModel_->totalComment += step;
            // The model keeps the plain sum; only the number shown is held at 0 or above.
            page->commentToolbar()->setCommentNum(
                static_cast<std::uint64_t>(std::max<std::int64_t>(page->betModel_->totalComment, 0)));
        }
        page->setCommentMessages(5);
        if (page->tableView()) page->tableView()->reloadData();
    };
    commentListVc_->didSendCommentBlock = [counted] { counted(1); };
    // The medals are not passed on: the reloaded comment rows look them up in the list page's
    // metaDic.
    commentListVc_->didLoadCommentMedalBlock = [weak](const OVEsportBetCommListVC::MedalDic&) {
        auto page = weak.lock();
        if (page && page->tableView()) page->tableView()->reloadData();
    };
    commentListVc_->didLikeCommentBlock = [weak] {
        auto page = weak.lock();
        if (page && page->tableView()) page->tableView()->reloadData();
    };
    commentListVc_->didDeleteCommentBlock = [counted] { counted(-1); };
    return commentListVc_;
}

const Ref<OVEsportGuessCommentToolbar>& OVEsportBetDetailVC::commentToolbar() {
    if (commentToolbar_) return commentToolbar_;
    commentToolbar_ = New<OVEsportGuessCommentToolbar>(CGRect{});
    // Starts with no messages; they arrive when the comment list has loaded.
    commentToolbar_->setMessageData({});
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    commentToolbar_->commentNewBlock = [weak] {
        auto page = weak.lock();
        if (!page) return;
        // The input is created on the first tap at the latest and then reused for later ones.
        auto input = page->commentView();
        auto navigation = page->navigationController();
        const Ref<UIView> host = navigation ? navigation->view() : page->view();
        // Added to the navigation controller's view when there is one, so the input lies above the
        // whole page and not just inside it.
        host->addSubview(input);
        // Comes after addSubview, because a view can take the keyboard only once it is in a
        // window.
        input->becomeCurrentInput();
    };
    commentToolbar_->commentListBlock = [weak] {
        auto page = weak.lock();
        if (!page) return;
        // The kept list page may hold an older total, so it is given the current one just before
        // it opens.
        page->commentListVc()->totalComment = page->betModel_ ? page->betModel_->totalComment : 0;
        page->pushPage(page->commentListVc(), true);
    };
    return commentToolbar_;
}

const Ref<OVEsportGuessCommentView>& OVEsportBetDetailVC::commentView() {
    if (commentView_) return commentView_;
    // The width is read from the page's bounds on the first call and not updated here afterwards.
    commentView_ = New<OVEsportGuessCommentView>(CGRect{0, 0, view()->bounds().size.width, kCommentInputHeight});
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    commentView_->successSendCommentBlock = [weak](const std::string&, bool) {
        auto page = weak.lock();
        if (!page) return;
        // The new comment is fetched by reloading the list, not inserted by hand, so the rows show
        // what the server returns.
        page->commentListVc()->refreshData();
        if (page->betModel_) {
            // Counted locally so that the toolbar changes at once, without asking for the bet
            // again.
            page->betModel_->totalComment += 1;
            page->commentToolbar()->setCommentNum(static_cast<std::uint64_t>(std::max<std::int64_t>(page->betModel_->totalComment, 0)));
        }
    };
    // Like the list page, the input takes the bet id only when it is created, so the id must be
    // known by then.
    commentView_->betId = betId_;
    commentView_->topicType = 0;
    return commentView_;
}

void OVEsportBetDetailVC::keyboardWillChangeFrame(const Value& userInfo) {
    // The keyboard may be raised by something else while this page lives. Testing the field keeps
    // that from building an input nobody asked for.
    if (commentView_) commentView_->followKeyboard(userInfo);
}

Ref<UITableViewCell> OVEsportBetDetailVC::commentRow(UITableView& tableView,
                                                     const Ref<OVEsportGuessCommentModel>& comment) {
    auto cell = std::dynamic_pointer_cast<OVEsportGuessCommCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportGuessCommCell::kReuseIdentifier));
    // Covers a reuse queue that gives nothing or a cell of another type, so the lines below can
    // use the cell directly.
    if (!cell) cell = New<OVEsportGuessCommCell>(UITableViewCellStyle::Default, OVEsportGuessCommCell::kReuseIdentifier);
    cell->hidenBottomLine(false);
    cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    // A null comment still yields a valid cell, as the table must get one for each row it was
    // promised.
    if (!comment) return cell;
    cell->displayData(comment, true);
    const auto& medals = commentListVc()->metaDic();
    // Medals are keyed by the user id written as decimal text, so user 42 is found under "42". An
    // author without an entry gets no displayMeta call.
    if (auto found = medals.find(std::to_string(comment->uid)); found != medals.end()) cell->displayMeta(found->second);
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // Set anew each time the row is filled, because a reused cell would otherwise act on the
    // comment it showed before. The comment is held strongly, so it stays valid if the list is
    // reloaded meanwhile.
    cell->favorBlock = [weak, comment] {
        if (auto page = weak.lock()) page->commentListVc()->favorComment(comment, false);
    };
    const auto uid = static_cast<std::int64_t>(comment->uid);
    cell->avatarBlock = [weak, uid] {
        auto page = weak.lock();
        // Null when the page is gone or no home page could be made for this id; nothing is pushed
        // then.
        auto home = page ? OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid) : nullptr;
        if (home) page->pushPage(home, true);
    };
    return cell;
}

// ---- table -------------------------------------------------------------------

float OVEsportBetDetailVC::comparisonHeight() const {
    // A result of 0 means there is nothing to compare. The row count, the cell choice and the row
    // height all test this value, so they agree on which of the two team rows is shown.
    const auto& match = betModel_ ? betModel_->match : nullptr;
    if (!match) return 0;
    return OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(match->leftTeam, match->rightTeam);
}

// No sections exist without a bet, and this is what lets the cell and height methods use betModel_
// without testing it.
NSInteger OVEsportBetDetailVC::numberOfSectionsInTableView(UITableView&) {
    return betModel_ ? static_cast<NSInteger>(kSectionCount) : 0;
}

// Decides what each section shows. The cell and height methods repeat these conditions, so a
// change here must be carried into both, or a row would be filled from an index that does not
// exist.
NSInteger OVEsportBetDetailVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    if (!betModel_) return 0;
    const auto& match = betModel_->match;
    const std::int64_t status = betModel_->status;
    switch (section) {
        case kBetCard:
            return 1;
        case kTeams:
            // One title row plus one row per distinct team, so two teams make 3 rows.
            if (!match) return static_cast<NSInteger>(getNumOfRowsWithBet(betModel_)) + 1;
            // With nothing to compare, a match that has synced data still keeps one row, the empty
            // one. Without it the section would vanish together with its header, which carries the
            // link to that data.
            return comparisonHeight() > 0 || match->syncKelData ? 1 : 0;
        case kHeadToHead:
            // At most three meetings are listed; from the fourth on, headerOf offers the link to
            // the full record.
            return match ? static_cast<NSInteger>(std::min<std::size_t>(teamsVSArray_.size(), 3)) : 0;
        case kSupport:
            // A single row holds both sides, so one side with supporters is enough. Status 0 hides
            // the section whatever the lists hold.
            return match && status != 0 && (!leftTeamInsistArray_.empty() || !rightTeamInsistArray_.empty()) ? 1 : 0;
        case kMyOrders:
            // Never empty: status 0 gives the one empty row, and otherwise a title row is added to
            // the orders. Two orders make 3 rows; no orders make 1, which the cell method then
            // draws as the empty row.
            return status == 0 ? 1 : static_cast<NSInteger>(myOrders_.size()) + 1;
        case kRanking: {
            const auto n = static_cast<NSInteger>(dataArray().size());
            // The ranking exists only at status 3 and only with entries; the player's own orders
            // do not bring it up by themselves.
            if (status != 3 || n == 0) return 0;
            // A title row and at most three entries, plus one row for the player's own result if
            // there are orders. Ten entries with orders make 4 + 1 = 5 rows; two entries without
            // orders make 3.
            return (n > 3 ? 4 : n + 1) + (myOrders_.empty() ? 0 : 1);
        }
        case kComments: {
            const auto c = commentCount();
            if (c == 0) return 0;
            // One more than the comments shown, for the row that opens the full list: 8 comments
            // make 6 rows and 2 make 3.
            return static_cast<NSInteger>(std::min(c, kFirstGenCommentRows)) + 1;
        }
        default:
            return 0;
    }
}

// Gives a section's title and optional link; an empty title means no header. The header's height
// and its view both go through here, so space is reserved exactly when there is a title.
OVEsportBetDetailVC::Header OVEsportBetDetailVC::headerOf(NSInteger section) {
    // The table is tested because it is dereferenced below for the row count.
    if (!betModel_ || !tableView()) return {};
    // Asking the row count itself, and not repeating its conditions, keeps a header from standing
    // over an empty section.
    if (section == kBetCard || tableViewNumberOfRowsInSection(*tableView(), section) == 0) return {};
    const auto& match = betModel_->match;
    switch (section) {
        case kTeams:
            if (!match) return {"战队概况", ""};
            // The link appears only with synced data, the same flag that keeps the section's row
            // when there is nothing to compare.
            return {"赛前数据对比", match->syncKelData ? kFirstGenLinkOffData : ""};
        case kHeadToHead:
            // Three meetings are listed, so the link is worth showing only from the fourth.
            return {"对战记录", teamsVSArray_.size() >= 4 ? kFirstGenLinkMore : ""};
        case kSupport:
            return {"主播、达人支持", ""};
        case kMyOrders:
            return {"我的本场支持记录", ""};
        case kRanking:
            return {"本场收益土豪榜", kFirstGenLinkMore};
        case kComments:
            return {"评论", ""};
        default:
            return {};
    }
}

std::optional<CGFloat> OVEsportBetDetailVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return headerOf(section).title.empty() ? 0 : kHeaderHeight;
}

void OVEsportBetDetailVC::runHeaderLink(const std::string& link) {
    if (link == kFirstGenLinkOffData) {
        jumpToGameOff();
    } else if (link == kFirstGenLinkMore && !betModel_) {
        return;
    }
}

Ref<UIView> OVEsportBetDetailVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    // Worked out again for this call, so a reused view always gets the title and link that match
    // the current data.
    const Header header = headerOf(section);
    if (header.title.empty()) return nullptr;
    auto view = std::dynamic_pointer_cast<OVBaseHeaderFooterView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier("OVBaseHeaderFooterView"));
    if (!view) return nullptr;
    auto background = New<UIView>();
    background->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    view->setBackgroundView(background);
    // The detail text and arrow of an earlier use are cleared first; a header without a link
    // returns before they would be set again.
    view->detailLabel()->setText("");
    view->moreImg()->setImage(nullptr);
    view->tipLabel()->setText(header.title);
    // A reused header never keeps the link of an earlier section.
    for (const auto& recognizer : std::vector<Ref<UIGestureRecognizer>>(view->gestureRecognizers())) {
        // The loop runs over a copy of the recognizer list, because removing from the list being
        // walked would upset the iteration.
        view->removeGestureRecognizer(recognizer);
    }
    view->setAccessibilityLabel(header.title);
    // Headers without a link leave here with no recognizer, so tapping them does nothing.
    if (header.link.empty()) return view;
    view->detailLabel()->setText(header.link);
    view->moreImg()->setImage(UIImage_Orvyn::ovImageNamed("normal_more_arrow"));
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // Replaces the label set above, so that a screen reader names the link along with the title.
    view->setAccessibilityLabel(header.title + " " + header.link);
    // The tap goes by section and not by link text, since the past meetings and the ranking share
    // the same text but open different pages.
    view->addGestureRecognizer(New<UITapGestureRecognizer>([weak, section](UIGestureRecognizer&) {
        auto page = weak.lock();
        if (!page) return;
        if (section == kTeams) page->jumpToGameOff();
        if (section == kHeadToHead) page->jumpToTeamVS();
        if (section == kRanking) page->jumpToMoreBetGetList();
    }));
    return view;
}

// Row 0 is the column titles. With own orders, row 1 is the player's result and the entries start
// at row 2; otherwise they start at row 1.
Ref<UITableViewCell> OVEsportBetDetailVC::cellForRanking(UITableView& tableView, NSInteger row) {
    if (row == 0) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListSectionCell");
        cell->setBackgroundColor(UIColor::clearColor());
        return cell;
    }
    const auto entries = ranks();
    if (row == 1 && !myOrders_.empty()) {
        auto mine = std::dynamic_pointer_cast<OVEsportGuessDetailMyOrderCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGuessDetailMyOrderCell"));
        // The full ranking is passed along with the order group, not just the three entries on
        // screen.
        mine->setMySepecialOrder(mySpecialOrder_, entries);
        mine->setBackgroundColor(UIColor::clearColor());
        return mine;
    }
    // Turns the row into a place in the ranking: with own orders row 2 gives 0, without them row 1
    // gives 0. Rows 0 and 1 are handled above, so the subtraction cannot go below zero.
    const auto index = static_cast<std::size_t>(row - (myOrders_.empty() ? 1 : 2));
    // ranks() may have dropped entries that the row count included, so the index can lie past the
    // end. The row is then filled from a null entry.
    const auto& entry = index < entries.size() ? entries[index] : nullptr;
    auto cell = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListLittleCell"));
    OVEsportRankRow::fill(*cell, entry, index);
    // Only the id is captured by the taps below, so they do not depend on the entry outliving a
    // refresh. An entry without a user gives 0.
    const std::int64_t uid = entry && entry->user ? entry->user->uid : 0;
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // One block serves both the picture and the name, and it is replaced each time a reused cell
    // is filled.
    auto home = [weak, uid] {
        if (auto page = weak.lock()) OVEsportGuessRoutes::pushUserHome(page->navigationController(), uid);
    };
    cell->clickAvatar = home;
    cell->clickUserName = home;
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

Ref<UITableViewCell> OVEsportBetDetailVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    const NSInteger section = indexPath.section();
    const NSInteger row = indexPath.row();
    // Used without a test: numberOfSectionsInTableView gives no sections while there is no bet, so
    // no row is asked for.
    const auto& bet = betModel_;
    const auto& match = bet->match;
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    Ref<UITableViewCell> cell;
    switch (section) {
        case kBetCard: {
            // Both cards report the tapped option by its index, and handleChipInClick uses that
            // index on betOptions. The page is held weakly because the card, and with it this
            // block, belongs to the page's own table.
            auto tap = [weak](NSInteger index) {
                if (auto page = weak.lock()) page->beforeHandleChipInClick(index);
            };
            if (match) {
                // The card depends on whether the bet has a match. The height method makes the
                // same choice, so the two must stay in step.
                auto card = std::dynamic_pointer_cast<OVEsportGuessDetailMatchBetCell>(
                    tableView.dequeueReusableCellWithIdentifier("OVEsportGuessDetailMatchBetCell"));
                card->setBackgroundColor(UIColor::clearColor());
                card->setBet(bet);
                card->betOptionTapBlock = tap;
                card->watchVideoBlock = [weak](const std::string& url) {
                    auto page = weak.lock();
                    // Live and video addresses open only as web pages.
                    if (!page || !OVLeagueWebAddress::isWebAddress(url)) return;
                    auto player = New<OVPlutvHtmlViewController>();
                    player->setPlatType(1);
                    player->setUrlStr(url);
                    page->pushPage(player, true);
                    OVBaseViewController::eventEsportGuessWatch();
                };
                card->jumpToTeamHome = [weak](std::int64_t uid) {
                    auto page = weak.lock();
                    // An id of zero or below names no team, so the tap opens nothing.
                    if (!page || uid <= 0) return;
                    // The team page is opened from a model that carries nothing but the id.
                    auto team = New<OVBattleModel>();
                    team->uid = uid;
                    page->pushPage(OVClanContainerViewController::initWithTeamModel(team), true);
                };
                if (!myOrders_.empty()) card->setAlreadyDoBetOrder(myOrders_);
                cell = card;
            } else {
                auto card = std::dynamic_pointer_cast<OVEsportGuessDetailHotBetCell>(
                    tableView.dequeueReusableCellWithIdentifier("OVEsportGuessDetailHotBetCell"));
                card->setBackgroundColor(UIColor::clearColor());
                card->setBet(bet);
                card->betOptionTapBlock = tap;
                if (!myOrders_.empty()) card->setAlreadyDoBetOrder(myOrders_);
                cell = card;
            }
            break;
        }
        case kTeams:
            // Three shapes of this section: a table of teams for a bet without a match, the
            // comparison when it has a height, and else the empty row.
            if (!match) {
                if (row == 0) {
                    auto titles = std::dynamic_pointer_cast<OVEsportBetDetailTeamHeaderCell>(
                        tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailTeamHeaderCell"));
                    titles->setBet(bet);
                    cell = titles;
                } else {
                    auto team = std::dynamic_pointer_cast<OVEsportBetDetailTeamInfoCell>(
                        tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailTeamInfoCell"));
                    // Built anew for each row by the same filter that gave the row count, so the
                    // order is stable from row to row.
                    const auto options = getNoRepeatOptions(bet);
                    // Row 0 is the titles, so row 1 shows option 0. An index past the end hands
                    // the cell a null option, which it shows as placeholders.
                    const auto index = static_cast<std::size_t>(row - 1);
                    team->setBetOption(index < options.size() ? options[index] : nullptr);
                    cell = team;
                }
                cell->setBackgroundColor(UIColor::clearColor());
            } else if (comparisonHeight() > 0) {
                auto compare = std::dynamic_pointer_cast<OVEsportMatchInfoCompareCell>(
                    tableView.dequeueReusableCellWithIdentifier("OVEsportMatchInfoCompareCell"));
                compare->setLeftTeamInfo(match->leftTeam, match->rightTeam);
                cell = compare;
            } else {
                // Reached only when synced data keeps the row while there is nothing to compare;
                // the height method gives this row 120.
                cell = OVEsportBetEmptyRow::dequeue(tableView, "暂无数据~");
            }
            break;
        case kHeadToHead: {
            auto record = std::dynamic_pointer_cast<OVEsportGainsRecordCell>(
                tableView.dequeueReusableCellWithIdentifier("OVEsportGainsRecordCell"));
            record->hidenBottomLine(false);
            record->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
            record->setBackgroundColor(UIColor::whiteColor());
            // The row count is capped by the size of this list, so the row is a valid index.
            record->displayData(teamsVSArray_[static_cast<std::size_t>(row)], bet);
            cell = record;
            break;
        }
        case kSupport: {
            auto support = std::dynamic_pointer_cast<OVEsportHostSupportCell>(
                tableView.dequeueReusableCellWithIdentifier("OVEsportHostSupportCell"));
            support->setLeftSupport(leftTeamInsistArray_);
            support->setRightSupport(rightTeamInsistArray_);
            // The match is read at the time of the tap, not when the row is filled, so a refresh
            // in between sends the current team id.
            auto open = [weak](bool left) {
                auto page = weak.lock();
                const auto& m = page && page->betModel_ ? page->betModel_->match : nullptr;
                if (!m) return;
                const auto& team = left ? m->leftTeam : m->rightTeam;
                auto list = New<OVEsportHostSupportVC>();
                list->setGuessId(page->betId_);
                // A missing team is passed on as an empty id, as in the other team links.
                list->setTeamId(team ? team->teamId : "");
                page->pushPage(list, true);
            };
            support->leftTapBlock = [open] { open(true); };
            support->rightTapBlock = [open] { open(false); };
            cell = support;
            break;
        }
        case kMyOrders:
            // The same test, turned round, as in the height method: titles and orders need both
            // orders and a status other than 0, and anything else is the single empty row.
            if (!myOrders_.empty() && bet->status != 0) {
                if (row == 0) {
                    auto titles = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessHeader>(
                        tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailMyGuessHeader"));
                    // At status 3, the one at which the ranking also appears, the column is titled
                    // as income; before that, as expected income.
                    titles->label3()->setText(bet->status == 3 ? "收益" : "预估收益");
                    cell = titles;
                } else {
                    auto order = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessCell>(
                        tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailMyGuessCell"));
                    // Row 0 holds the titles, so order 0 is on row 1; the row count of orders plus
                    // one keeps the index in range.
                    order->setOrder(myOrders_[static_cast<std::size_t>(row - 1)], bet);
                    cell = order;
                }
                cell->setBackgroundColor(UIColor::clearColor());
            } else {
                cell = OVEsportBetEmptyRow::dequeue(tableView, "本场您尚未支持任何战队哟~");
            }
            break;
        case kRanking:
            cell = cellForRanking(tableView, row);
            break;
        case kComments: {
            const auto comments = commentListVc()->comments();
            const auto index = static_cast<std::size_t>(row);
            // Both limits matter: the row after the last comment must not read past the list, and
            // the sixth row must not show a sixth comment.
            if (index < comments.size() && index < kFirstGenCommentRows) return commentRow(tableView, comments[index]);
            // The remaining row leads to the full list. It returns from inside the case, so the
            // line after the switch does not turn off its selection style.
            cell = tableView.dequeueReusableCellWithIdentifier(kFirstGenMoreRowId);
            if (!cell) cell = New<OVBaseCell>(UITableViewCellStyle::Default, kFirstGenMoreRowId);
            cell->textLabel()->setText("点击查看更多");
            cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
            cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
            cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
            return cell;
        }
        default:
            // Keeps the cell non-null for the line after the switch.
            cell = New<UITableViewCell>();
            break;
    }
    // The rows built above act through their own buttons and blocks, so they show no highlight
    // when tapped.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

std::optional<CGFloat> OVEsportBetDetailVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    const NSInteger row = indexPath.row();
    const auto& bet = betModel_;
    // Each branch mirrors a branch of the cell method; a row whose cell type changes there needs
    // its height changed here.
    switch (indexPath.section()) {
        case kBetCard:
            return bet->match ? OVEsportGuessDetailMatchBetCell::getHeight(bet)
                              : OVEsportGuessDetailHotBetCell::getHeight(bet);
        case kTeams:
            if (!bet->match) return row == 0 ? OVEsportBetDetailTeamHeaderCell::getHeight()
                                             : OVEsportBetDetailTeamInfoCell::getHeight();
            // The fixed 120 belongs to the empty row, which has no comparison to measure.
            return comparisonHeight() > 0 ? comparisonHeight() : 120;
        case kHeadToHead: {
            const auto& record = teamsVSArray_[static_cast<std::size_t>(row)];
            // The calculator hands over a template cell to be filled with this row's content and
            // takes the height from it, so what is shown here must match what the real row shows.
            return heights_->heightForCellWithIdentifier(tableView, "OVEsportGainsRecordCell", [&](UITableViewCell& cell) {
                if (auto r = dynamic_cast<OVEsportGainsRecordCell*>(&cell)) r->displayData(record);
            });
        }
        case kSupport:
            return OVEsportHostSupportCell::cellHeight();
        case kMyOrders:
            // The 120 of the empty row again, chosen by the same condition that chooses that row.
            if (myOrders_.empty() || bet->status == 0) return 120;
            return row == 0 ? OVEsportBetDetailMyGuessHeader::getHeight() : OVEsportBetDetailMyGuessCell::getHeight();
        case kRanking:
            // The player's own row and the entries share one height; only the titles differ.
            return row == 0 ? OVEsportGuessListSectionCell::getHeight() : OVEsportGuessListCell::getHeight();
        case kComments: {
            const auto comments = commentListVc()->comments();
            const auto index = static_cast<std::size_t>(row);
            // The row that leads to the full list has no comment to measure, hence the fixed
            // height.
            if (index >= comments.size() || index >= kFirstGenCommentRows) return 44;
            const auto& comment = comments[index];
            return heights_->heightForCellWithIdentifier(tableView, OVEsportGuessCommCell::kReuseIdentifier,
                                                         [&](UITableViewCell& cell) {
                                                             if (auto r = dynamic_cast<OVEsportGuessCommCell*>(&cell)) {
                                                                 r->displayData(comment);
                                                             }
                                                         });
        }
        default:
            return 0;
    }
}

void OVEsportBetDetailVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Each row of this section opens the full list, comments and the closing row alike. Taps on
    // rows of other sections only clear the selection here.
    if (indexPath.section() == kComments) {
        // Refreshed before opening, for the same reason as in the toolbar's list block: the page
        // is kept and may hold an older total.
        commentListVc()->totalComment = betModel_ ? betModel_->totalComment : 0;
        pushPage(commentListVc(), true);
    }
}

// ---- the stake flow ------------------------------------------------------------

void OVEsportBetDetailVC::beforeHandleChipInClick(NSInteger index) {
    OVBaseViewController::eventEsportGuessInsist();
    const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
    // The result says whether a prompt about the player's name came up. If so, the stake goes on
    // from the block given here.
    const bool prompted = OVUtils::judgeShouldTipChangeNameAtNavigationController(navigationController(), [weak, index] {
        if (auto page = weak.lock()) page->handleChipInClick(index);
    });
    // Without a prompt the flow goes straight on, so one tap enters it by one of the two ways and
    // not by both.
    if (!prompted) handleChipInClick(index);
}

void OVEsportBetDetailVC::handleChipInClick(NSInteger index) {
    // Asked for first because a position takes time to arrive. The player spends that time in the
    // dialogs, and an order sent before it arrives carries 0, 0.
    judgeLocation();
    // The earlier choice is cleared before any early return, so a tap that is refused cannot leave
    // an old option behind for currentOption to find.
    currentSelecteBetOptionOdds_ = 0;
    currentSelectBetOptionId_.clear();
    if (!betModel_) return;
    // An empty text means that the bet's status allows staking; any other text is the message to
    // show.
    if (const std::string refusal = OVEsportStakeRules::statusRefusal(betModel_->status); !refusal.empty()) {
        OVHudUtil::alert(refusal);
        return;
    }
    // An account not loaded yet counts as two empty balances, so the player gets the notice below
    // instead of a dialog.
    const std::int64_t account = userInfo_ ? userInfo_->account : 0;
    const std::int64_t soulGold = userInfo_ ? userInfo_->soulGold : 0;
    if (account < 1 && soulGold < 1) {
        const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
        TapBlockDelegate::showAlert("", "抱歉,您暂无可用魂币或支持劵,无法进行竞猜!",
                                    NSBundle_Orvyn::ovLocalizedString("confirm"), {"如何获得?"},
                                    [weak](std::size_t button) {
                                        auto page = weak.lock();
                                        // Any answer other than button 1, the one that asks how to
                                        // get currency, ends here.
                                        if (!page || button != 1) return;
                                        const std::string address = kCurrencyIntroUrl();
                                        // The signed page carries the session: the maker's hosts only.
                                        if (!OVMakerWebHosts::isMakerPage(address)) return;
                                        auto intro = New<OVPersonalCenterViewController>();
                                        intro->setHtmlStr(address);
                                        page->pushPage(intro, true);
                                    });
        return;
    }
    // The sign is tested before the cast, since a negative index turned unsigned would become
    // huge. An empty slot in the list is refused like an index outside it.
    if (index < 0 || static_cast<std::size_t>(index) >= betModel_->betOptions.size() ||
        !betModel_->betOptions[static_cast<std::size_t>(index)]) {
        OVHudUtil::alert("加载失败");
        return;
    }
    const auto option = betModel_->betOptions[static_cast<std::size_t>(index)];
    // The odds the player saw when tapping are kept, so the amount step can notice that a refresh
    // has changed them.
    currentSelecteBetOptionOdds_ = option->odds;
    // The id is kept, not the object, so that the option can be found again in a bet that has been
    // reloaded meanwhile.
    currentSelectBetOptionId_ = option->betOptionId;
    // With both balances there is something to choose, so the chooser comes first; with one, the
    // payment type follows from the balances.
    if (account != 0 && soulGold != 0) {
        auto chooser = New<OVEsportGuessPaymentTypeView>(CGRect{});
        chooser->setBetModel(betModel_);
        chooser->setBetOptionModel(option);
        chooser->setUserInfo(userInfo_);
        const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
        chooser->setTapForSoulGoldSupport([weak, index] {
            if (auto page = weak.lock()) {
                // Set before the next call, because the input dialog copies the payment type when
                // it is built.
                page->paymentType_ = 1;
                page->reloadBetInfoForChipWithDoublePaymentTypes(true, index);
            }
        });
        chooser->setTapForVoucherSupport([weak, index] {
            if (auto page = weak.lock()) {
                page->paymentType_ = 0;
                page->reloadBetInfoForChipWithDoublePaymentTypes(true, index);
            }
        });
        // Stored in alertController_, so that the input dialog can close the chooser before it
        // appears.
        presentAlert(chooser, true, true);
        return;
    }
    // Type 0 pays from account and type 1 from soulGold. An account of 50 with no soulGold gives
    // 0; an account of 0 with 30 soulGold gives 1.
    paymentType_ = account != 0 ? 0 : 1;
    reloadBetInfoForChipWithDoublePaymentTypes(false, index);
}

// Wraps a card in a container and shows it. With store set, alertController_ remembers the
// container for a later step to close; the confirm dialogs pass false, so the field goes on naming
// the earlier card.
Ref<AlertContainerController> OVEsportBetDetailVC::presentAlert(const Ref<UIView>& card, bool dismissesOnTapOutside,
                                                                bool store) {
    auto container = New<AlertContainerController>(card);
    container->setTopDistance(kAlertTopDistance);
    container->setDismissesOnTapOutside(dismissesOnTapOutside);
    if (store) alertController_ = container;
    // A card still leaving goes first: the next one comes once it has gone.
    if (auto leaving = std::dynamic_pointer_cast<AlertContainerController>(presentedViewController())) {
        // A controller can present only one other at a time, so the new card waits for the
        // callback of the one being hidden.
        const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
        // The block owns the new container, which nothing else may be holding yet, but it holds
        // the page weakly, so a page closed meanwhile shows nothing.
        leaving->hide(false, [weak, container] {
            if (auto page = weak.lock()) page->presentViewController(container, true);
        });
        // Returned before it is on screen, since its presentation is still to come.
        return container;
    }
    presentViewController(container, true);
    return container;
}

void OVEsportBetDetailVC::reloadBetInfoForChipWithDoublePaymentTypes(bool fromChooser, NSInteger index) {
    // Checked again although the tap was checked: the chooser may have stayed open while a refresh
    // brought a bet with fewer options, or none at all.
    if (!betModel_ || index < 0 || static_cast<std::size_t>(index) >= betModel_->betOptions.size()) return;
    auto dialog = New<OVEsportGuessInputAlertView>(CGRect{});
    dialog->setBetModel(betModel_);
    // The dialog reports the amount back through this delegate, and a weak link keeps it from
    // holding the page.
    dialog->setDelegate(weakSelf<OVEsportBetDetailVC>());
    dialog->setBetOptionModel(betModel_->betOptions[static_cast<std::size_t>(index)]);
    dialog->setUserInfo(userInfo_);
    dialog->setPaymentStyle(paymentType_);
    // Coming from the chooser, that card has to leave first, and the dialog is shown from its
    // callback. Without a chooser the dialog can be shown directly.
    if (fromChooser && alertController_) {
        const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
        alertController_->hide(false, [weak, dialog] {
            if (auto page = weak.lock()) page->presentAlert(dialog, false, true);
        });
        return;
    }
    // A tap outside does not close it, unlike the chooser, so an amount being typed is not lost by
    // a stray touch.
    presentAlert(dialog, false, true);
}

// Finds the chosen option by id in the bet held now. A refresh replaces the option objects, so a
// kept pointer could carry old odds; null means that nothing is chosen or that the option has
// gone.
Ref<OVEsportBetOptionModel> OVEsportBetDetailVC::currentOption() const {
    if (!betModel_ || currentSelectBetOptionId_.empty()) return nullptr;
    for (const auto& option : betModel_->betOptions) {
        if (option && option->betOptionId == currentSelectBetOptionId_) return option;
    }
    return nullptr;
}

// Used where the odds have changed, whether this page noticed it or the order reply said so. Both
// cases ask the player to confirm the same amount on the given option.
Ref<OVEsportGuessConfirmAlertView> OVEsportBetDetailVC::makeConfirmDialog(const Ref<OVEsportBetOptionModel>& option,
                                                                          std::int64_t amount) {
    auto confirm = New<OVEsportGuessConfirmAlertView>(CGRect{});
    confirm->setBetModel(betModel_);
    confirm->setDelegate(weakSelf<OVEsportBetDetailVC>());
    confirm->setBetOptionModel(option);
    confirm->setPaymentStyle(paymentType_);
    confirm->setAmountCount(amount);
    return confirm;
}

void OVEsportBetDetailVC::guessInputAlertViewDidTapConfirm(OVEsportGuessInputAlertView& view, std::int64_t amount,
                                                           const Ref<OVEsportBetModel>&,
                                                           const Ref<OVEsportBetOptionModel>&) {
    // An order in flight: a second tap places nothing.
    if (isPaying_ || !betModel_) return;
    // The balance and the limits must be those of the payment type chosen earlier, so both follow
    // from this flag.
    const bool soulGold = paymentType_ == 1;
    const std::int64_t balance = userInfo_ ? (soulGold ? userInfo_->soulGold : userInfo_->account) : 0;
    // An empty text lets the amount through. With no account loaded the balance passed in is 0.
    const std::string refusal =
        OVEsportStakeRules::amountRefusal(amount, balance, soulGold, betModel_->minBet, betModel_->maxBet);
    if (!refusal.empty()) {
        // The dialog stays open after a refusal, so the player can correct the amount.
        OVHudUtil::showText(refusal);
        return;
    }
    // The bet and option handed in by the dialog are ignored, as they date from when it opened;
    // the current option is looked up instead.
    const auto option = currentOption();
    if (!option) {
        OVHudUtil::showText("加载失败");
        return;
    }
    // If the option was tapped at 1.85 and a refresh has made it 1.90, no order is sent yet: the
    // player first confirms at the new odds.
    if (!OVEsportBetDetailNewVC::sameOdds(currentSelecteBetOptionOdds_, option->odds)) {
        // The new odds become the ones to compare with, so the same change is not reported a
        // second time.
        currentSelecteBetOptionOdds_ = option->odds;
        auto confirm = makeConfirmDialog(option, amount);
        const Weak<OVEsportBetDetailVC> weak = weakSelf<OVEsportBetDetailVC>();
        auto show = [weak, confirm] {
            if (auto page = weak.lock()) page->presentAlert(confirm, false, false);
        };
        // The input dialog is closed first and the confirm dialog comes from its callback, so the
        // two are not presented at once.
        if (alertController_) {
            alertController_->hide(false, show);
        } else {
            show();
        }
        return;
    }
    // Odds unchanged: the dialog closes and the order goes out without a further question.
    view.hide();
    betInWithMoneyCount(amount, option);
}

void OVEsportBetDetailVC::guessConfirmAlertViewDidTapConfirm(OVEsportGuessConfirmAlertView& view, std::int64_t amount,
                                                             const Ref<OVEsportBetModel>&,
                                                             const Ref<OVEsportBetOptionModel>&) {
    // While an order is on its way the tap is ignored and the dialog stays open.
    if (isPaying_) return;
    const auto option = currentOption();
    // Closed before the option is tested, so the message about a missing option is not left
    // standing behind a dialog that can no longer succeed.
    view.hide();
    if (!option) {
        OVHudUtil::showText("支持失败");
        return;
    }
    betInWithMoneyCount(amount, option);
}

// Sends the order; both confirm paths end here. The guard is repeated, so the rule of one order at
// a time holds whoever calls.
void OVEsportBetDetailVC::betInWithMoneyCount(std::int64_t amount, const Ref<OVEsportBetOptionModel>& option) {
    if (isPaying_ || !betModel_ || !option) return;
    // Raised before the request and lowered in both of its callbacks. A new way out of the request
    // must lower it too, or no further stake could be placed from this page.
    isPaying_ = true;
    double latitude = 0;
    double longitude = 0;
    // Without a position the order is still sent, with 0 for both coordinates.
    if (location_) {
        latitude = location_->coordinate().latitude;
        longitude = location_->coordinate().longitude;
    }
    ProgressHUD::showHUDAddedTo(view(), true);
    // The reply keeps the page until it has arrived.
    auto self = selfRef<OVEsportBetDetailVC>();
    // The odds sent are those of the option passed in, and the server's answer may be that they
    // have moved on.
    OVMatchApiClient::doEsportOrderWithMoney(
        amount, betModel_->betId, currentSelectBetOptionId_, option->odds, latitude, longitude, paymentType_,
        [self, amount, option](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            // Lowered before the reply is handled, because changed odds open a confirm dialog
            // whose tap is ignored while this is set.
            self->isPaying_ = false;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            self->handleOrderReply(reply, amount, option);
        },
        [self](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            self->isPaying_ = false;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            OVHudUtil::showText("支持失败");
        });
}

void OVEsportBetDetailVC::handleOrderReply(const Ref<NSObject>& reply, std::int64_t amount,
                                           const Ref<OVEsportBetOptionModel>& option) {
    auto json = std::dynamic_pointer_cast<ValueObject>(reply);
    // A reply that is not parsed JSON is judged as a default outcome instead of being read.
    const auto outcome = json ? OVEsportBetOrderReply::read(json->value) : OVEsportBetOrderReply{};
    switch (outcome.kind) {
        case OVEsportBetOrderReply::Kind::Accepted:
            // The stake has changed the balance, so the account is asked for again; the refresh
            // below brings the new order and the bet's new figures.
            loadUserInfo();
            OVHudUtil::showText("支持成功");
            beginingRefresh();
            return;
        case OVEsportBetOrderReply::Kind::OddsChanged:
            currentSelecteBetOptionOdds_ = outcome.odds;
            // Written into the shared option too, since the next order takes its odds from there.
            // If 1.85 has become 1.90, the confirmed order then carries 1.90.
            option->odds = outcome.odds;
            // Nothing has been placed at this point; the same amount is sent again only if the
            // player confirms.
            presentAlert(makeConfirmDialog(option, amount), false, false);
            return;
        case OVEsportBetOrderReply::Kind::Refused:
            // The server's own reason is shown when there is one, and the general text otherwise.
            OVHudUtil::showText(outcome.message.empty() ? "支持失败" : outcome.message);
            return;
        case OVEsportBetOrderReply::Kind::Failed:
            // Leaves the switch for the general failure message below; the other kinds have
            // returned by then.
            break;
    }
    OVHudUtil::showText("支持失败");
}

// ---- locating -------------------------------------------------------------------

void OVEsportBetDetailVC::judgeLocation() {
    if (!CLLocationManager::locationServicesEnabled()) return;
    const auto status = CLLocationManager::authorizationStatus();
    // An undecided permission counts as a go, because configLocationManager is what asks for it.
    // Once the player has refused, nothing is started and the stake goes on without a position.
    if (status == CLAuthorizationStatus::NotDetermined || status == CLAuthorizationStatus::AuthorizedAlways ||
        status == CLAuthorizationStatus::AuthorizedWhenInUse) {
        configLocationManager();
    }
}

void OVEsportBetDetailVC::configLocationManager() {
    // Each accepted tap makes a new manager, so the old one is stopped before it is replaced; the
    // destructor can stop only the one held at the end.
    if (locationManager_) {
        locationManager_->stopUpdatingLocation();
        locationManager_->stopMonitoringSignificantLocationChanges();
    }
    locationManager_ = New<CLLocationManager>();
    // Set before the services start, so the first position is not missed. The link is weak, as the
    // page owns the manager.
    locationManager_->setDelegate(weakSelf<OVEsportBetDetailVC>());
    locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
    locationManager_->setDistanceFilter(kCLDistanceFilterNone);
    // Permission is asked for before the updates are started, since they deliver nothing without
    // it.
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->startMonitoringSignificantLocationChanges();
    locationManager_->startUpdatingLocation();
}

void OVEsportBetDetailVC::didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) {
    // Walked from the end because Core Location puts the newest position last; the first usable
    // one found is therefore the latest.
    for (auto it = locations.rbegin(); it != locations.rend(); ++it) {
        // Core Location marks an invalid position with a negative accuracy; this test passes over
        // those, and those with an accuracy of 0 as well.
        if (*it && (*it)->horizontalAccuracy() > 0) {
            // Stored already converted, so the coordinates sent with an order are the converted
            // ones and must not be converted again.
            location_ = CLLocation_Sino::locationMarsFromEarth(*it);
            break;
        }
    }
    // One position is enough for an order, so the continuous updates end here. Significant changes
    // are still watched and can renew location_ until the manager is replaced or the page goes.
    if (location_) manager.stopUpdatingLocation();
}

// Empty because a position is optional: after a failure the order uses the last one held, or 0, 0.
void OVEsportBetDetailVC::didFailWithError(CLLocationManager&, const Ref<NSError>&) {}
