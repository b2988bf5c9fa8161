/*
 * Shows the rich list of one bet in a single section: titles, one row for the player if there are
 * orders, then the entries. The owner sets entries and orders and calls refreshData, after which
 * the table's questions are answered from the data array and myOrders_. Building a row is left to
 * OVEsportRankRow::richListRow, which is given the row number, both lists and a maker of callbacks
 * that open a user's home page.
 */
#include "esports/betinfo/OVEsportBetIncomeListVC.h"

#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportGuessListSectionCell.h"
#include "esports/betinfo/OVEsportGuessRoutes.h"
#include "esports/betinfo/OVEsportRankRow.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportBetIncomeListVC);

void OVEsportBetIncomeListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("本场收益土豪榜");
    tableView()->registerClass<OVEsportGuessListLittleCell>("OVEsportGuessListLittleCell");
    tableView()->registerClass<OVEsportGuessListSectionCell>("OVEsportGuessListSectionCell");
    tableView()->registerClass<OVEsportGuessDetailMyOrderCell>("OVEsportGuessDetailMyOrderCell");
    // The flag is read just here, so changing it after the view has loaded moves nothing.
    if (isNeedInset_) {
        makeConstraints(tableView(), [&](ConstraintMaker& make) {
            make.top().equalTo(view()).offset(2);
            make.left().right().bottom().equalTo(view());
        });
    }
}

void OVEsportBetIncomeListVC::setRanks(const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks) {
    setDataArray(std::vector<Ref<NSObject>>(ranks.begin(), ranks.end()));
}

std::vector<Ref<OVEsportEarnestRanksModel>> OVEsportBetIncomeListVC::ranks() {
    std::vector<Ref<OVEsportEarnestRanksModel>> entries;
    // An item of another class becomes a null entry rather than being dropped, so positions still
    // match the data array.
    for (const auto& item : dataArray()) entries.push_back(std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(item));
    return entries;
}

void OVEsportBetIncomeListVC::refreshData() {
    if (tableView()) tableView()->reloadData();
}

const Ref<OVPersonalNoneReplyView>& OVEsportBetIncomeListVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setText("暂无土豪榜~");
    }
    return noneDataView_;
}

NSInteger OVEsportBetIncomeListVC::numberOfSectionsInTableView(UITableView& tableView) {
    // Without entries there are no sections at all: the titles and the player's own row stay away
    // even when myOrders_ has orders.
    if (dataArray().empty()) {
        tableView.setBackgroundView(noneDataView());
        return 0;
    }
    tableView.setBackgroundView(nullptr);
    return 1;
}

NSInteger OVEsportBetIncomeListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    // The orders add one row however many they are: ten entries and three orders make 12 rows, ten
    // entries and no orders make 11.
    return static_cast<NSInteger>(dataArray().size()) + (myOrders_.empty() ? 0 : 1) + 1;
}

Ref<UITableViewCell> OVEsportBetIncomeListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                             const NSIndexPath& indexPath) {
    // Held weakly, so that a callback kept by a cell does not keep alive the controller whose
    // table holds that cell.
    const Weak<OVEsportBetIncomeListVC> weak = weakSelf<OVEsportBetIncomeListVC>();
    // Called with a uid, this returns the callback for that user. Once the controller is gone the
    // lock fails and a tap does nothing.
    return OVEsportRankRow::richListRow(tableView, indexPath.row(), ranks(), myOrders_, [weak](std::int64_t uid) {
        return [weak, uid] {
            if (auto self = weak.lock()) OVEsportGuessRoutes::pushUserHome(self->navigationController(), uid);
        };
    });
}

std::optional<CGFloat> OVEsportBetIncomeListVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                 const NSIndexPath& indexPath) {
    // The little row and the player's own row inherit this static height, so the rows below the
    // titles are equally tall.
    return indexPath.row() == 0 ? OVEsportGuessListSectionCell::getHeight() : OVEsportGuessListCell::getHeight();
}
