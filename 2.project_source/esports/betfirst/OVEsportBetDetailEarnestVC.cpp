#include "esports/betfirst/OVEsportBetDetailEarnestVC.h"

#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportGuessListSectionCell.h"
#include "esports/betinfo/OVEsportGuessRoutes.h"
#include "esports/betinfo/OVEsportRankRow.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UIColor.h"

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
    for (const auto& item : dataArray()) entries.push_back(std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(item));
    return entries;
}

NSInteger OVEsportBetDetailEarnestVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportBetDetailEarnestVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size()) + 1 + (myOrders_.empty() ? 0 : 1);
}

Ref<UITableViewCell> OVEsportBetDetailEarnestVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    const NSInteger own = myOrders_.empty() ? 0 : 1;
    const NSInteger row = indexPath.row();
    Ref<UITableViewCell> cell;
    if (row == 0) {
        cell = tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListSectionCell");
    } else if (row == 1 && own) {
        auto mine = std::dynamic_pointer_cast<OVEsportGuessDetailMyOrderCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGuessDetailMyOrderCell"));
        mine->setMyData(myOrders_, ranks());
        cell = mine;
    } else {
        const auto index = static_cast<std::size_t>(row - 1 - own);
        const auto entry = index < dataArray().size()
                               ? std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(dataArray()[index])
                               : nullptr;
        auto rankCell = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListLittleCell"));
        OVEsportRankRow::fill(*rankCell, entry, index);
        // The page sits in the footer, which sits in the navigated screen.
        const Weak<OVEsportBetDetailEarnestVC> weak = weakSelf<OVEsportBetDetailEarnestVC>();
        const std::int64_t uid = entry && entry->user ? entry->user->uid : 0;
        rankCell->clickAvatar = [weak, uid] {
            auto page = weak.lock();
            auto footer = page ? page->parentViewController() : nullptr;
            auto screen = footer ? footer->parentViewController() : nullptr;
            if (screen) OVEsportGuessRoutes::pushUserHome(screen->navigationController(), uid);
        };
        rankCell->clickUserName = nullptr;
        cell = rankCell;
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}
