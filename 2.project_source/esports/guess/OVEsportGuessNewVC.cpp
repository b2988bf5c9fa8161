/*
 * Shows the guess home as one table: section 0 holds the account row with the hot bets, and each
 * later section holds one match whose bets fold out under it. The page waits behind a sign-in view
 * until the esports login exists; setUpList then prepares the table once and a refresh starts
 * loadBetList. Replies land in hotBets_ and dataArray(), which the table callbacks read by section
 * and row, so a change to either needs a reload. With isEsportMatchGuess_ set, the page drops the
 * function header, the account row and the account requests, and shows a placeholder row when
 * there are no matches. Taps on rows, header and cells end in pushPage.
 */
#include "esports/guess/OVEsportGuessNewVC.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/OVRedPacketTipUtil.h"
#include "community/model/OVBattleModel.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/guess/OVEsportActivityUtil.h"
#include "esports/guess/OVEsportGuessFuncView.h"
#include "esports/guess/OVEsportGuessInfoCell.h"
#include "esports/guess/OVEsportGuessListRevesionCell.h"
#include "esports/guess/OVEsportGuessOptionCell.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetModelDataRsp.h"
#include "esports/model/OVEsportBetModelRsp.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "esports/tab/OVESportMatchVC.h"
#include "forum/OVPostMainNoDataView.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVAppConstant.h"
#include "social/clan/OVClanContainerViewController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"
#include "web/OVPlutvHtmlViewController.h"
#include "widgets/OVNoneDataCell.h"
#include "widgets/OVPersonalNoLoginView.h"

OV_REGISTER_CLASS(OVEsportGuessNewVC);

namespace {
constexpr const char* kGuessHomeNoneCell = "OVNoneDataCell";
constexpr const char* kGuessHomeMatchCell = "OVEsportGuessListRevesionCell";
constexpr const char* kGuessHomeBetCell = "OVEsportGuessOptionCell";
constexpr const char* kGuessHomeFailed = "请求失败";
// A reply with this status shows the server's message and reloads the account; the two negative
// codes below just stop further asking.
constexpr std::int64_t kActivityDone = 0;
constexpr std::int64_t kActivityAlreadyAttended = -8004;
constexpr std::int64_t kActivityClosed = -8005;

// Folds the failure cases into null: a reply of another type, one that is not good, and one
// without data. Callers may read rsp->data after one null check, but members inside data still
// need their own.
template <class Rsp>
Ref<Rsp> goodReply(const Ref<NSObject>& reply) {
    auto rsp = as<Rsp>(reply);
    return rsp && rsp->isGood() && rsp->data ? rsp : nullptr;
}
}  // namespace

Ref<UIScrollView> OVEsportGuessNewVC::streachScrollView() { return tableView(); }

// Built on first use, so applyForConfigures can set the store state on it at any time. The
// delegate is weak because the page owns this view.
const Ref<OVEsportGuessFuncView>& OVEsportGuessNewVC::funcHeaderView() {
    if (!funcHeaderView_) {
        funcHeaderView_ = New<OVEsportGuessFuncView>(
            CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, OVEsportGuessFuncView::height()});
        funcHeaderView_->setDelegate(Weak<OVEsportGuessFuncViewDelegate>(weakSelf<OVEsportGuessNewVC>()));
        funcHeaderView_->setBackgroundColor(UIColor::whiteColor());
    }
    return funcHeaderView_;
}

// One cell owned by the page instead of a dequeued one, so the balance can be written to it before
// the table has asked for section 0. Its handlers hold the page weakly; a strong capture would
// form a cycle through infoCell_.
const Ref<OVEsportGuessInfoCell>& OVEsportGuessNewVC::infoCell() {
    if (!infoCell_) {
        infoCell_ = New<OVEsportGuessInfoCell>(UITableViewCellStyle::Default, OVEsportGuessInfoCell::kReuseIdentifier);
        infoCell_->setSelectionStyle(UITableViewCellSelectionStyle::None);
        infoCell_->setSelected(false);
        infoCell_->setBackgroundColor(UIColor::clearColor());
        Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
        infoCell_->jumpToIntroduceGuess = [weak] {
            auto self = weak.lock();
            if (!self) return;
            OVBaseViewController::eventEsportGuessTicket();
            self->openIntroduction();
        };
        infoCell_->TapForGuessDetail = [weak](const Ref<OVEsportBetModel>& bet) {
            if (auto self = weak.lock()) self->openHotBet(bet);
        };
    }
    return infoCell_;
}

// The sign-in prompt that covers the page. A tap asks for the esports login, and on success the
// handler does what viewDidLoad skipped: prepare the list, show the table, refresh. On a failed
// login the prompt stays, so the player can tap again.
const Ref<OVPostMainNoDataView>& OVEsportGuessNewVC::noDataView() {
    if (!noDataView_) {
        noDataView_ = New<OVPostMainNoDataView>(view()->bounds());
        noDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
        noDataView_->tapLoadPostMain = [weak] {
            OVPostApiData::sharedInstance()->esportPossLoginWithBlock([weak](bool success, const auto&) {
                auto self = weak.lock();
                if (!self || !success) return;
                self->noDataView_->removeFromSuperview();
                // A page loaded before the sign-in builds its list now.
                self->setUpList();
                self->tableView()->setHidden(false);
                self->beginingRefresh();
            });
        };
    }
    return noDataView_;
}

// Without a login the method stops before setUpList, leaving the table hidden. viewWillAppear
// reads that hidden state later as the sign that the first refresh is still due.
void OVEsportGuessNewVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle(kTitle);
    if (!OVPostApiData::sharedInstance()->isEsportPossLogin()) {
        view()->setBackgroundColor(UIColor::whiteColor());
        tableView()->setHidden(true);
        createNoLoginView();
        return;
    }
    setUpList();
    beginingRefresh();
    tableView()->setHidden(false);
}

// Can be reached from viewDidLoad, from each appearance and from the sign-in prompt, so listSetUp_
// lets the body run once. It has to come before beginingRefresh, because the refresh block is
// registered here.
void OVEsportGuessNewVC::setUpList() {
    if (listSetUp_) return;
    listSetUp_ = true;
    if (noLoginView_) noLoginView_->removeFromSuperview();
    if (!isEsportMatchGuess_) tableView()->setTableHeaderView(funcHeaderView());
    tableView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadBetList(true);
    });
}

void OVEsportGuessNewVC::createNoLoginView() {
    // Added to the page before the constraints are made, since they tie it to view() and both must
    // be in one view tree.
    noLoginView_ = New<OVPersonalNoLoginView>(OVPersonalNoLoginView::kGuessing);
    view()->addSubview(noLoginView_);
    makeConstraints(noLoginView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.centerY().equalTo(view());
    });
}

// Brings the page in line with the current login each time it appears. With no userInfo it changes
// nothing; with a userInfo but no esports login it covers the page with the prompt; with both it
// shows the list.
void OVEsportGuessNewVC::viewWillAppear(bool animated) {
    OVBaseMoreViewController::viewWillAppear(animated);
    auto session = OVPostApiData::sharedInstance();
    if (!session->userInfo()) return;
    // Shows the balance the session already knows, without waiting for a request.
    if (const auto& account = session->esportUserInfo()) infoCell()->setMyGuessMoney(account->account, account->soulGold);
    if (session->isEsportPossLogin()) {
        // Must be read before the lines below unhide the table and remove the prompt. After a
        // signed-in viewDidLoad the table is already visible, so this is false and no second
        // refresh starts; after a login made elsewhere it is true and the list loads.
        const bool wasWaiting = tableView()->isHidden() || (noDataView_ && noDataView_->superview());
        setUpList();
        tableView()->setHidden(false);
        if (noDataView_ && noDataView_->superview()) noDataView_->removeFromSuperview();
        if (wasWaiting) beginingRefresh();
        if (!isEsportMatchGuess_) esportFirstVisitActivity();
        return;
    }
    // The accessor creates the view if needed, which is why the next lines can use noDataView_
    // directly. The frame is set again because the bounds may have changed since it was built.
    noDataView()->setFrame(view()->bounds());
    noDataView_->setTipText("请点击登录赛事竞猜~");
    view()->addSubview(noDataView_);
    tableView()->setHidden(true);
}

// Fetches the account and passes it to three places: userInfo_ for the bet detail page, the shared
// session, and the balance in the account row. A failure or a reply without a user leaves the old
// values standing and shows nothing.
void OVEsportGuessNewVC::loadUserInfo() {
    if (!OVPostApiData::sharedInstance()->isEsportPossLogin()) return;
    Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
    OVMatchApiClient::queryEsportAccountInfoWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = goodReply<OVEsportUserModelRsp>(reply);
            if (!self || !rsp || !rsp->data->user) return;
            self->userInfo_ = rsp->data->user;
            OVPostApiData::sharedInstance()->updateEsportAccount(rsp->data->user);
            self->infoCell()->setMyGuessMoney(rsp->data->user->account, rsp->data->user->soulGold);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Asks whether the store entry may be shown. A failed request counts as closed, so the entry does
// not stay open on an old answer.
void OVEsportGuessNewVC::applyForConfigures() {
    Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
    OVMatchApiClient::queryConfiguresForJudgeIfNeedShowStoreWithsuccess(
        [weak](bool open) {
            if (auto self = weak.lock()) self->funcHeaderView()->setIsStoreOpen(open);
        },
        [weak] {
            if (auto self = weak.lock()) self->funcHeaderView()->setIsStoreOpen(false);
        });
}

// Loads the first page of matches when refresh is true, otherwise the page after those already
// held. A refresh also asks for the hot bets and, outside the match mode, for the store setting;
// these requests run side by side and their replies may arrive in any order.
void OVEsportGuessNewVC::loadBetList(bool refresh) {
    if (!isEsportMatchGuess_) loadUserInfo();
    // A refresh supersedes whatever page was still on its way.
    if (refresh) ++listGeneration_;
    // The request carries the number it was sent under. If a further page leaves with 3 and a
    // refresh then raises the counter to 4, the late reply still holds 3 and is dropped, so old
    // rows are not appended to the new list.
    const std::uint64_t generation = listGeneration_;
    if (refresh) {
        if (!isEsportMatchGuess_) applyForConfigures();
        // The hot-bet request keeps the page until its reply is applied.
        auto self = selfRef<OVEsportGuessNewVC>();
        OVMatchApiClient::queryEsportHotBetWithGame(
            gameId_,
            [self](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                auto rsp = goodReply<OVEsportBetModelRsp>(reply);
                if (!rsp) return;
                self->hotBets_ = rsp->data->bets;
                self->tableView()->reloadData();
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { OVHudUtil::showText(kGuessHomeFailed); });
    }
    // The offset counts matches, not pages: with 20 held, the next request starts at 20. It relies
    // on dataArray() holding just the matches, with no placeholder entry.
    const auto offset = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
    OVMatchApiClient::queryEsportGuessMatchListWithOffset(
        offset, kPageSize, gameId_,
        [weak, refresh, generation](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Checked before anything is touched, so a superseded reply does not end the loading
            // state that belongs to the newer request.
            if (generation != self->listGeneration_) return;
            // Comes before the reply is judged, so an unusable reply also ends the loading state;
            // the rows already shown then stay.
            self->afterRequstBeforeReloadData();
            auto rsp = goodReply<OVEsportMatchModelRsp>(reply);
            if (!rsp) return;
            self->takeMatches(rsp->data->matches, refresh);
        },
        [weak, generation](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self || generation != self->listGeneration_) return;
            self->afterRequstBeforeReloadData();
            OVHudUtil::showText(kGuessHomeFailed);
        });
}

// Replaces the list on a refresh, where an empty reply clears it, or appends a further page. The
// reload comes last, once both the rows and the footer are settled.
void OVEsportGuessNewVC::takeMatches(const std::vector<Ref<OVEsportMatchModel>>& matches, bool refresh) {
    if (refresh) {
        dataArray().assign(matches.begin(), matches.end());
        // In spite of its name, isHide set to true means the bets are shown, see the row count
        // below. The first match of a fresh list therefore starts opened.
        if (!matches.empty() && matches.front()) matches.front()->isHide = true;
    } else {
        dataArray().insert(dataArray().end(), matches.begin(), matches.end());
    }
    // A short page is taken as the end of the list. If the total is an exact multiple of kPageSize
    // the footer stays, and one more request comes back empty and removes it.
    if (matches.size() < static_cast<std::size_t>(kPageSize)) {
        removeFooterView();
    } else {
        Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
        addFooterRefreshBlock([weak] {
            if (auto self = weak.lock()) self->loadBetList(false);
        });
    }
    tableView()->reloadData();
}

// Asks on each appearance until a final answer has been saved for this activity type. Failed
// requests save nothing, so the next appearance tries again.
void OVEsportGuessNewVC::esportFirstVisitActivity() {
    auto session = OVPostApiData::sharedInstance();
    if (!session->userInfo() || !session->isEsportPossLogin() ||
        OVEsportActivityUtil::isActivityForType(OVEsportActivityUtil::kFirstVisitActivity)) {
        return;
    }
    Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
    OVMatchApiClient::esportFirstVisitActivityWithSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (self) self->takeActivityReply(reply);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// Reads the status from data.attendActivity. A reply
// {"data":{"attendActivity":{"status":0,"msg":"ok"}}} gives 0 and sets message to "ok". A missing
// object or a status that is not an integer, such as the text "0", gives nullopt and leaves
// message untouched; message may be null.
std::optional<std::int64_t> OVEsportGuessNewVC::activityStatus(const Value& reply, std::string* message) {
    const Value* activity = objectAtKeyPath(reply, "data.attendActivity");
    if (!reply.is_object() || !activity || !activity->is_object()) return std::nullopt;
    const Value* status = objectForKey(*activity, "status");
    if (!status || !status->is_number_integer()) return std::nullopt;
    if (message) *message = stringForKey(*activity, "msg");
    return status->get<std::int64_t>();
}

// Status 0 reloads the account so that the balance on show is current, and saves the activity as
// done. -8004 and -8005 save it silently. Other statuses save nothing, which leaves the question
// open for the next appearance.
void OVEsportGuessNewVC::takeActivityReply(const Ref<NSObject>& reply) {
    auto raw = as<ValueObject>(reply);
    if (!raw) return;
    std::string message;
    const auto status = activityStatus(raw->value, &message);
    if (!status) return;
    if (*status == kActivityDone) {
        if (!message.empty()) OVHudUtil::showText(message);
        loadUserInfo();
        OVEsportActivityUtil::saveActivityForType(OVEsportActivityUtil::kFirstVisitActivity);
    } else if (*status == kActivityAlreadyAttended || *status == kActivityClosed) {
        OVEsportActivityUtil::saveActivityForType(OVEsportActivityUtil::kFirstVisitActivity);
    }
}

// Walks up the parent controllers, because the navigation stack may hold a container and not this
// page itself. Once another page has been pushed, no step matches and the result is false, so
// callers can ignore a repeated tap.
bool OVEsportGuessNewVC::containerIsOnTop() const {
    auto nav = navigationController();
    if (!nav) return false;
    const auto top = nav->topViewController();
    // This page, or the container it is a page of, is what the player sees.
    for (auto controller = std::const_pointer_cast<UIViewController>(selfRef<const UIViewController>()); controller;
         controller = controller->parentViewController()) {
        if (controller == top) return true;
    }
    return false;
}

// The common exit for page changes. A null page is accepted and ignored, so callers can pass on
// the result of betDetailFor or screenFor unchecked.
void OVEsportGuessNewVC::pushPage(const Ref<UIViewController>& page) {
    auto nav = navigationController();
    if (!page || !nav) return;
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
}

void OVEsportGuessNewVC::openIntroduction() {
    auto page = New<OVPersonalCenterViewController>();
    page->setHtmlStr(kCurrencyIntroUrl());
    pushPage(page);
}

// Builds the detail screen by class name from the bet id and the account in userInfo_. An empty
// title is left out of the request instead of being sent as empty text; a null bet gives null.
Ref<UIViewController> OVEsportGuessNewVC::betDetailFor(const Ref<OVEsportBetModel>& bet, const std::string& title) const {
    if (!bet) return nullptr;
    OVJumpScreenRequest request{"OVEsportBetDetailNewVC", {{"betId", bet->betId}}, userInfo_, {}};
    if (!title.empty()) request.texts["title"] = title;
    return OVAppInnerJumpHelper::screenFor(request);
}

void OVEsportGuessNewVC::openHotBet(const Ref<OVEsportBetModel>& bet) {
    if (!containerIsOnTop()) return;
    pushPage(betDetailFor(bet, ""));
}

void OVEsportGuessNewVC::jumpToGameDetail(const Ref<OVEsportGameModel>& game) {
    if (!game) return;
    // Either field being non-zero is enough. Just this case needs the page on top; for other games
    // screenForLeague is asked straight away.
    const bool leaguePage = game->professionalLeague != 0 || game->state != 0;
    if (leaguePage && !containerIsOnTop()) return;
    pushPage(OVESportMatchVC::screenForLeague(game));
}

void OVEsportGuessNewVC::guessFuncViewTapGuessOrder(OVEsportGuessFuncView&) {
    OVBaseViewController::eventEsportGuessRank();
    pushPage(OVAppInnerJumpHelper::screenFor({"OVEsportGuessRankMainNewVC", {}, {}, {}}));
}

void OVEsportGuessNewVC::guessFuncViewTapGuessRecord(OVEsportGuessFuncView&) {
    OVBaseViewController::eventEsportGuessRecord();
    pushPage(OVAppInnerJumpHelper::screenFor({"OVEsportMyGuessVC", {}, {}, {}}));
}

void OVEsportGuessNewVC::guessFuncViewTapGuessRule(OVEsportGuessFuncView&) {
    OVBaseViewController::eventEsportGuessRule();
    auto rules = New<OVHostHtmlVC>();
    rules->setUrlStr(DeploymentSettings::shared().string("guessRuleUrl"));
    pushPage(rules);
}

void OVEsportGuessNewVC::guessFuncViewTapGuessStore(OVEsportGuessFuncView&) {
    OVBaseViewController::eventEsportGuessStore();
    auto store = New<OVPersonalCenterViewController>();
    store->setHtmlStr(kCurrencyStoreUrl());
    pushPage(store);
}

// ---- the table ----

Ref<OVEsportMatchModel> OVEsportGuessNewVC::matchAtSection(NSInteger section) {
    // Section 1 maps to index 0. For section 0 the cast wraps to a huge number, which does no harm
    // because section < 1 is tested before the index is used. The result can also be null for a
    // valid index, so callers check it.
    const auto index = static_cast<std::size_t>(section - 1);
    if (section < 1 || index >= dataArray().size()) return nullptr;
    return as<OVEsportMatchModel>(dataArray()[index]);
}

// One section per match plus the account section: 3 matches give 4. An empty list in match mode
// still reports 2, so that section 1 can carry the placeholder. The row, height, cell and tap
// methods test the same condition and must change together with this one.
NSInteger OVEsportGuessNewVC::numberOfSectionsInTableView(UITableView&) {
    if (isEsportMatchGuess_ && dataArray().empty()) return 2;
    return static_cast<NSInteger>(dataArray().size()) + 1;
}

NSInteger OVEsportGuessNewVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    // Section 0 stays in match mode with no rows, which keeps the match sections numbered from 1
    // in both modes.
    if (section == 0) return isEsportMatchGuess_ ? 0 : 1;
    if (isEsportMatchGuess_ && dataArray().empty()) return 1;
    auto match = matchAtSection(section);
    if (!match) return 0;
    // An open match with 4 bets has 5 rows: the match in row 0 and the bets in rows 1 to 4. A
    // closed one has just row 0.
    return match->isHide ? 1 + static_cast<NSInteger>(match->bet.size()) : 1;
}

std::optional<CGFloat> OVEsportGuessNewVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        // Height and content of this row both depend on whether hotBets_ is empty, so a change to
        // hotBets_ needs a reload of the table.
        return OVEsportGuessInfoCell::heightWithHotBets(!hotBets_.empty(), UIScreen::mainScreen()->bounds().size.width);
    }
    if (isEsportMatchGuess_ && dataArray().empty()) return 200;
    if (indexPath.row() == 0) return OVEsportGuessListRevesionCell::cellHeightWithInfo(matchAtSection(indexPath.section()));
    return OVEsportGuessOptionCell::kHeight;
}

// Section 0 uses the page's own cell; the other rows dequeue by identifier and create a cell when
// none is free. A reused cell still has the handlers and content of its last row, so both are set
// on each pass and not just at creation.
Ref<UITableViewCell> OVEsportGuessNewVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    if (indexPath.section() == 0) {
        infoCell()->displayWithBetInfo(hotBets_);
        infoCell_->isNeedToShowHotView(!hotBets_.empty());
        return infoCell_;
    }
    if (isEsportMatchGuess_ && dataArray().empty()) {
        auto cell = as<OVNoneDataCell>(tableView.dequeueReusableCellWithIdentifier(kGuessHomeNoneCell));
        if (!cell) {
            cell = New<OVNoneDataCell>(UITableViewCellStyle::Default, kGuessHomeNoneCell);
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            cell->setBackgroundColor(UIColor::clearColor());
            // The side gaps of 5 are laid out once, when the cell is created, and survive reuse.
            remakeConstraints(cell->contentBackView(), [&](ConstraintMaker& make) {
                make.edges().equalTo(cell->contentView()).insets(UIEdgeInsets{0, 5, 0, 5});
            });
        }
        cell->contentBackView()->setBackgroundColor(tableView.backgroundColor());
        cell->setTipImage(UIImage_Orvyn::ovImageNamed("personal_none_comment"));
        cell->setTipText("暂无竞猜~");
        return cell;
    }
    auto match = matchAtSection(indexPath.section());
    Weak<OVEsportGuessNewVC> weak = weakSelf<OVEsportGuessNewVC>();
    if (indexPath.row() == 0) {
        auto cell = as<OVEsportGuessListRevesionCell>(tableView.dequeueReusableCellWithIdentifier(kGuessHomeMatchCell));
        if (!cell) cell = New<OVEsportGuessListRevesionCell>(UITableViewCellStyle::Default, kGuessHomeMatchCell);
        cell->watchVideoBlock = [weak](const std::string& url) {
            auto self = weak.lock();
            if (!self) return;
            OVBaseViewController::eventEsportGuessWatch();
            // The watch event has already been counted here, even if the tap then leads nowhere.
            // The page opens just for a url that passes as a web address and while this page is on
            // top.
            if (!self->containerIsOnTop() || !OVLeagueWebAddress::isWebAddress(url)) return;
            auto page = New<OVPlutvHtmlViewController>();
            page->setPlatType(1);
            page->setUrlStr(url);
            self->pushPage(page);
        };
        cell->jumpToTeamHome = [weak](std::int64_t uid) {
            auto self = weak.lock();
            // An id of zero or below names no team to open.
            if (!self || uid <= 0) return;
            auto team = New<OVBattleModel>();
            team->uid = uid;
            self->pushPage(OVClanContainerViewController::initWithTeamModel(team));
        };
        cell->jumpToGameBlock = [weak](const Ref<OVEsportGameModel>& game) {
            if (auto self = weak.lock()) self->jumpToGameDetail(game);
        };
        cell->setInfoWithMatch(match);
        return cell;
    }
    auto cell = as<OVEsportGuessOptionCell>(tableView.dequeueReusableCellWithIdentifier(kGuessHomeBetCell));
    if (!cell) cell = New<OVEsportGuessOptionCell>(UITableViewCellStyle::Default, kGuessHomeBetCell);
    // Held weakly so that a cell waiting for reuse does not keep a match alive after a refresh has
    // replaced the list.
    Weak<OVEsportMatchModel> weakMatch = match;
    cell->matchDidStart = [weak, weakMatch] {
        auto self = weak.lock();
        auto started = weakMatch.lock();
        // Each bet row of a match carries this handler. The first to fire moves the state from 0
        // to 1 and reloads; the others then find 1 and return, so one start causes one reload.
        if (!self || !started || started->state != 0) return;
        started->state = 1;
        self->tableView()->reloadData();
    };
    // Row 0 is the match, so row 1 shows bet 0. With 3 bets, row 3 has betIndex 2, and 2 + 1 == 3
    // marks it as the last, which hides its bottom line.
    const auto betIndex = static_cast<std::size_t>(indexPath.row() - 1);
    auto bet = match && betIndex < match->bet.size() ? match->bet[betIndex] : nullptr;
    cell->hidenBottomLine(match && betIndex + 1 == match->bet.size());
    // The flag is set by toggleMatchAtSection when a section opens and cleared when it closes.
    // Rows without it are told to remove the animation, which a reused cell may still have.
    cell->animationWithType(bet && bet->animational ? OVEsportGuessOptionCell::kAnimationFadeIn
                                                    : OVEsportGuessOptionCell::kAnimationRemove);
    cell->displayInfoWithBetModel(bet, match);
    return cell;
}

// Opens or closes the bets of one match by flipping isHide, where true means open. The flags must
// be changed before the section reload, because the row count and the cells are worked out from
// them.
void OVEsportGuessNewVC::toggleMatchAtSection(NSInteger section) {
    auto match = matchAtSection(section);
    if (!match) return;
    match->isHide = !match->isHide;
    for (const auto& bet : match->bet) {
        if (bet) bet->animational = match->isHide;
    }
    tableView()->reloadSections({section}, UITableViewRowAnimation::None);
    // Sections start at 1, so with 5 matches the last is section 5, equal to the size. Its bets
    // would open below the visible part, so the table scrolls to the last of them, whose row
    // number equals bet.size(). The scroll must follow the reload that adds those rows.
    const bool last = static_cast<std::size_t>(section) == dataArray().size();
    if (last && match->isHide && !match->bet.empty()) {
        tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<NSInteger>(match->bet.size()), section),
                                            UITableViewScrollPosition::Bottom, true);
    }
}

void OVEsportGuessNewVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section() == 0) {
        // The first tap on the account row retires its tip for good: the fact is saved and the tip
        // hidden. The introduction opens on each tap.
        if (!OVRedPacketTipUtil::isTipHasShowForType(OVEsportGuessInfoCell::kIntroTipType)) {
            OVRedPacketTipUtil::saveTipHasShowForType(OVEsportGuessInfoCell::kIntroTipType);
            infoCell()->setTipHidden(true);
        }
        openIntroduction();
        return;
    }
    if (isEsportMatchGuess_ && dataArray().empty()) return;
    if (indexPath.row() == 0) {
        toggleMatchAtSection(indexPath.section());
        return;
    }
    auto match = matchAtSection(indexPath.section());
    const auto betIndex = static_cast<std::size_t>(indexPath.row() - 1);
    // The bet is looked up again from the row, with the same shift by one as in the cell method,
    // and a null or absent bet ends the tap here.
    if (!match || betIndex >= match->bet.size() || !match->bet[betIndex]) return;
    const auto& bet = match->bet[betIndex];
    // The title joins game name and bet name with a space: "A" and "B" give "A B". A missing game
    // or short name counts as empty text.
    pushPage(betDetailFor(bet, (match->game ? match->game->name : std::string()) + " " + bet->shortName.value_or("")));
}
