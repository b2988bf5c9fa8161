/*
 * Runs the shared life of a table-based stage page: loading the view starts the first request,
 * pull-to-refresh repeats it, and the subclass fetches the rows. A subclass ends a stage load
 * through finishScheduleLoad, which stops the refresh, chooses between table and empty view, and
 * redraws. The cell helpers wire taps to the page's navigation. The callbacks hold the page
 * weakly, since the page owns the views that store them.
 */
#include "esports/schedule/OVMatchScheduleListPage.h"

#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/schedule/OVMatchScheduleHeaderCell.h"
#include "esports/schedule/OVMatchScheduleMatchCell.h"
#include "esports/schedule/OVMatchScheduleRoutes.h"
#include "forum/OVPostMainNoDataView.h"
#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

Ref<UIScrollView> OVMatchScheduleListPage::streachScrollView() {
    // The table is handed out with its view loaded, which also means that this call can run
    // viewDidLoad and so start the first request.
    loadViewIfNeeded();
    return tableView();
}

void OVMatchScheduleListPage::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->setBackgroundColor(UIColor::clearColor());
    Weak<OVMatchScheduleListPage> weak = weakSelf<OVMatchScheduleListPage>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->firstLoad();
    });
    firstLoad();
}

// A league takes precedence over a stage, so setModel has to come before the view loads to decide
// the first request.
void OVMatchScheduleListPage::firstLoad() { model_ ? loadMatchList() : loadScheduleMatchList(); }

void OVMatchScheduleListPage::viewDidLayoutSubviews() {
    OVBaseMoreViewController::viewDidLayoutSubviews();
    if (!postMainNoneDataView_) return;
    const CGRect b = view()->bounds();
    // With a header the view starts 9/32 of the screen width down, for example 90 points on a
    // 320-point screen; without one it starts at the top.
    const CGFloat top = showHeader_ ? UIScreen::mainScreen()->bounds().width() * 9 / 32 : 0;
    postMainNoneDataView_->setFrame(CGRect{0, top, b.width(), b.height()});
}

Ref<OVPostMainNoDataView> OVMatchScheduleListPage::postMainNoneDataView() {
    if (!postMainNoneDataView_) {
        postMainNoneDataView_ = New<OVPostMainNoDataView>();
        postMainNoneDataView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        postMainNoneDataView_->setTipText(kEmptyTip);
        Weak<OVMatchScheduleListPage> weak = weakSelf<OVMatchScheduleListPage>();
        postMainNoneDataView_->tapLoadPostMain = [weak] {
            if (auto self = weak.lock()) self->loadScheduleMatchList();
        };
    }
    return postMainNoneDataView_;
}

void OVMatchScheduleListPage::reloadControllerView() {
    // The header row counts as content, so a page with a header keeps its table even when it has
    // no matches.
    if (hasRows() || showHeader_) {
        if (postMainNoneDataView_) postMainNoneDataView_->removeFromSuperview();
    } else {
        view()->addSubview(postMainNoneDataView());
        view()->setNeedsLayout();
    }
    tableView()->reloadData();
}

void OVMatchScheduleListPage::finishScheduleLoad() {
    endingRefresh();
    reloadControllerView();
}

Ref<OVMatchScheduleHeaderCell> OVMatchScheduleListPage::makeHeaderCell() {
    auto cell = New<OVMatchScheduleHeaderCell>();
    Weak<OVMatchScheduleListPage> weak = weakSelf<OVMatchScheduleListPage>();
    // The page's block is looked up at the tap, not copied into the cell, so a block set or
    // replaced after the cell was made still takes effect.
    cell->jumpToMoreSchedule = [weak] {
        auto self = weak.lock();
        if (self && self->jumpToMoreScheduleBlock_) self->jumpToMoreScheduleBlock_();
    };
    return cell;
}

void OVMatchScheduleListPage::setEsportBlocks(OVMatchScheduleMatchCell& cell) {
    Weak<OVMatchScheduleListPage> weak = weakSelf<OVMatchScheduleListPage>();
    cell.matchGuessBlock = [weak](const Ref<NSObject>& shown) {
        auto self = weak.lock();
        // The cell may hand over either kind of match; a league match fails this cast and the tap
        // does nothing here.
        const auto match = as<OVEsportMatchModel>(shown);
        if (self && match) OVMatchScheduleRoutes::openLatestBet(self->navigationController(), match->toLatestBetUrl);
    };
    cell.liveBlock = [weak](const std::string& url) {
        if (auto self = weak.lock()) OVMatchScheduleRoutes::openWebPage(self->navigationController(), url);
    };
    cell.videoBlock = cell.liveBlock;
    cell.jumpToTeamHome = [weak](std::int64_t uid) {
        if (auto self = weak.lock()) OVMatchScheduleRoutes::openTeamHome(self->navigationController(), uid);
    };
}

std::string OVMatchScheduleListPage::stageNameOr(const std::string& fallback) const {
    return scheduleModel_ && !scheduleModel_->name.empty() ? scheduleModel_->name : fallback;
}
