/*
 * Loads a team's matches page by page and shows them in a table that can be refreshed from the top
 * and extended at the bottom. Both ways go through one loader, which numbers the lists so that a
 * late reply to an older list is dropped. A full page arms the footer for the next one and a short
 * page removes it. Row buttons call back into this controller, which opens links, web pages or
 * another team's home. Set the team before the view loads, since loading sends the first request.
 */
#include "social/clan/OVClanScheduleViewController.h"

#include "6_util/UIColor+HexString.h"
#include "community/model/OVBattleModel.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/schedule/OVMatchSchedule2Cell.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/clan/OVClanContainerViewController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneTweetView.h"

namespace {
constexpr const char* kClanScheduleCellId = "OVMatchSchedule2Cell";
}  // namespace

// Hands the table to the segment container as this page's scroll view.
Ref<UIScrollView> OVClanScheduleViewController::streachScrollView() { return tableView(); }

const Ref<UIView>& OVClanScheduleViewController::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<UIView>();
        auto inner = New<OVPersonalNoneTweetView>();
        inner->tip1()->setText(kClanScheduleEmptyTip);
        noneDataView_->addSubview(inner);
        auto outer = noneDataView_;
        makeConstraints(inner, [&](ConstraintMaker& make) {
            // The top inset equals the team header's height, so the tip is centred on or placed in
            // the area below it, not behind it.
            make.edges().equalTo(outer).insets(UIEdgeInsets{OVClanContainerViewController::kClanHeaderHeight, 0, 0, 0});
        });
    }
    return noneDataView_;
}

void OVClanScheduleViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView()->registerClass<OVMatchSchedule2Cell>(kClanScheduleCellId);
    auto root = view();
    // The table may already have a parent from the base class, so it is added only if needed, and
    // its constraints are remade instead of added to the earlier ones.
    if (tableView()->superview() != root) root->addSubview(tableView());
    remakeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    Weak<OVClanScheduleViewController> weak = weakSelf<OVClanScheduleViewController>();
    // The block captures a weak handle: it is stored for later pulls, and a strong one could keep
    // this controller alive.
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshNewData();
    });
    // No footer until a full first page shows that there may be more to load.
    removeFooterView();
    refreshNewData();
}

void OVClanScheduleViewController::loadNewData(bool first) {
    // A new first page starts a new list number; loading more keeps the current one. If a page is
    // still on its way for list 1 when a refresh starts list 2, its reply carries 1 and is dropped
    // below.
    if (first) ++scheduleList_;
    const std::uint64_t list = scheduleList_;
    // The rows already held are the offset: with 20 shown, the next page starts at 20.
    const std::int64_t offset = first ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVClanScheduleViewController> weak = weakSelf<OVClanScheduleViewController>();
    // Without a team the query is sent with uid 0.
    OVMatchApiClient::queryEsportSchedulesWithTeamId(
        "", teamModel_ ? teamModel_->uid : 0, offset, kClanSchedulePageLimit,
        [weak, first, list](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Comes before the list check, so a reply that is about to be dropped still gets this
            // step.
            self->afterRequstBeforeReloadData();
            if (list != self->scheduleList_) return;
            if (auto rsp = std::dynamic_pointer_cast<OVEsportMatchModelRsp>(reply)) {
                auto& rows = self->dataArray();
                // The old rows go only when the new page has arrived, so they stay on screen
                // during a refresh and after a failed one.
                if (first) rows.clear();
                if (rsp->data) {
                    const auto& matches = rsp->data->matches;
                    rows.insert(rows.end(), matches.begin(), matches.end());
                    // Fewer than 20 matches mean the end of the list. With exactly 40 in total the
                    // second page is full, so a third request is made; it brings none and removes
                    // the footer.
                    if (matches.size() < static_cast<std::size_t>(kClanSchedulePageLimit)) {
                        self->removeFooterView();
                    } else {
                        self->addFooterRefreshBlock([weak] {
                            if (auto page = weak.lock()) page->moreNewData();
                        });
                    }
                }
                // The empty tip is the table's background, shown while there are no rows and taken
                // away once there are some.
                self->tableView()->setBackgroundView(rows.empty() ? self->noneDataView() : nullptr);
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failure leaves the rows, the footer and the list number as they were.
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

// Gives null for a row out of range or an entry of another type, so callers must accept null.
Ref<OVEsportMatchModel> OVClanScheduleViewController::matchAt(std::size_t row) {
    return row < dataArray().size() ? std::dynamic_pointer_cast<OVEsportMatchModel>(dataArray()[row]) : nullptr;
}

NSInteger OVClanScheduleViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVClanScheduleViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVMatchSchedule2Cell>(
        tableView.dequeueReusableCellWithIdentifier(kClanScheduleCellId));
    if (!cell) cell = New<OVMatchSchedule2Cell>(UITableViewCellStyle::Default, kClanScheduleCellId);
    // The table holds the cell and the cell holds these blocks, so they capture a weak handle to
    // the controller. They are set again on every use of a cell, recycled or new.
    Weak<OVClanScheduleViewController> weak = weakSelf<OVClanScheduleViewController>();
    cell->matchGuessBlock = [weak](const Ref<NSObject>& match) {
        if (auto self = weak.lock()) self->openGuess(std::dynamic_pointer_cast<OVEsportMatchModel>(match));
    };
    cell->liveBlock = [weak](const std::string& url) {
        if (auto self = weak.lock()) self->openWebPage(url);
    };
    cell->videoBlock = [weak](const std::string& url) {
        if (auto self = weak.lock()) self->openWebPage(url);
    };
    cell->jumpToTeamHome = [weak](std::int64_t uid) {
        if (auto self = weak.lock()) self->openTeamHome(uid);
    };
    cell->setClanSchduleInfo(matchAt(static_cast<std::size_t>(indexPath.row())));
    return cell;
}

std::optional<CGFloat> OVClanScheduleViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                     const NSIndexPath& indexPath) {
    // The cell class computes the height from the match itself, so no template cell is needed
    // here.
    return OVMatchSchedule2Cell::cellHeightWithEsportMatch(matchAt(static_cast<std::size_t>(indexPath.row())));
}

void OVClanScheduleViewController::openGuess(const Ref<OVEsportMatchModel>& match) {
    if (match) OVAppInnerJumpHelper::jumpUrlString(match->toLatestBetUrl, navigationController());
}

void OVClanScheduleViewController::openWebPage(const std::string& url) {
    auto nav = navigationController();
    // Only from the team home itself: a second quick tap finds the web page on top.
    if (!nav || !std::dynamic_pointer_cast<OVClanContainerViewController>(nav->topViewController())) return;
    // The screen is looked up by name, and a null result is not pushed.
    auto page = OVAppInnerJumpHelper::screenFor({"OVHostHtmlVC", {{"urlStr", url}}, {}, {}});
    if (page) nav->pushViewController(page, true);
}

void OVClanScheduleViewController::openTeamHome(std::int64_t uid) {
    auto nav = navigationController();
    if (uid <= 0 || !nav) return;
    // The new home starts from a model that carries nothing but the uid.
    auto team = New<OVBattleModel>();
    team->uid = uid;
    auto home = OVClanContainerViewController::initWithTeamModel(team);
    // Must be set before the push, because the navigation controller reads it at that moment.
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}
