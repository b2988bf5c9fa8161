/*
 * Shows a bet's earnings ranking as one table section, drawn from dataArray and myOrders_. The row
 * count here and the row order in OVEsportRankRow::richListRow have to agree, since that helper
 * picks the cell for each index. New data shows after the owner reloads the table.
 */
#include "esports/betfirst/OVEsportBetDetailEarnestVC.h"

#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportGuessListSectionCell.h"
#include "esports/betinfo/OVEsportGuessRoutes.h"
#include "esports/betinfo/OVEsportRankRow.h"
#include "esports/model/OVEsportEarnestRanksModel.h"

OV_REGISTER_CLASS(OVEsportBetDetailEarnestVC);

void OVEsportBetDetailEarnestVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("本场收益土豪榜");
    tableView()->registerClass<OVEsportGuessListLittleCell>("OVEsportGuessListLittleCell");
    tableView()->registerClass<OVEsportGuessListSectionCell>("OVEsportGuessListSectionCell");
    tableView()->registerClass<OVEsportGuessDetailMyOrderCell>("OVEsportGuessDetailMyOrderCell");
}

std::vector<Ref<OVEsportEarnestRanksModel>> OVEsportBetDetailEarnestVC::ranks() {
    std::vector<Ref<OVEsportEarnestRanksModel>> entries;
    // An item of another type becomes a null entry instead of being dropped, so positions still
    // match dataArray.
    for (const auto& item : dataArray()) entries.push_back(std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(item));
    return entries;
}

NSInteger OVEsportBetDetailEarnestVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportBetDetailEarnestVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    // One row for the titles and one for the player's own orders, however many there are: 10
    // ranked players give 11 rows, or 12 with orders.
    return static_cast<NSInteger>(dataArray().size()) + 1 + (myOrders_.empty() ? 0 : 1);
}

Ref<UITableViewCell> OVEsportBetDetailEarnestVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    // The page sits in the footer, which sits in the navigated screen.
    const Weak<OVEsportBetDetailEarnestVC> weak = weakSelf<OVEsportBetDetailEarnestVC>();
    // The outer function makes a tap action for a given uid. The screen is looked up at the tap,
    // and a page, footer or screen that is gone by then ends it quietly.
    return OVEsportRankRow::richListRow(tableView, indexPath.row(), ranks(), myOrders_, [weak](std::int64_t uid) {
        return [weak, uid] {
            auto page = weak.lock();
            auto footer = page ? page->parentViewController() : nullptr;
            auto screen = footer ? footer->parentViewController() : nullptr;
            if (screen) OVEsportGuessRoutes::pushUserHome(screen->navigationController(), uid);
        };
    });
}
