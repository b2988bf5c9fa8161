/*
 * Lists the player's orders on a bet under a header row, or one empty row in their place.
 * showsOrders makes that choice for both the row count and the cells, so the two agree as long as
 * the table is reloaded after the data or the bet changes.
 */
#include "esports/betfirst/OVEsportBetDetailMyOrderVC.h"

#include "core/ClassRegistry.h"
#include "esports/betfirst/OVEsportBetEmptyRow.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "widgets/OVNoneDataCell.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyOrderVC);

void OVEsportBetDetailMyOrderVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->registerClass<OVEsportBetDetailMyGuessCell>("OVEsportBetDetailMyGuessCell");
    tableView()->registerClass<OVEsportBetDetailMyGuessHeader>("OVEsportBetDetailMyGuessHeader");
    tableView()->registerClass<OVNoneDataCell>("OVNoneDataCell");
}

bool OVEsportBetDetailMyOrderVC::showsOrders() {
    // A missing bet counts like no orders, so past this check betModel_ can be used without a null
    // test.
    return !dataArray().empty() && betModel_ && betModel_->status != OVEsportBetModel::kStatusNotStarted;
}

NSInteger OVEsportBetDetailMyOrderVC::numberOfSectionsInTableView(UITableView&) { return 1; }

// Three orders give 4 rows, the header being the extra one.
NSInteger OVEsportBetDetailMyOrderVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    // With no orders, or before the bet starts, the one empty row.
    return showsOrders() ? static_cast<NSInteger>(dataArray().size()) + 1 : 1;
}

Ref<UITableViewCell> OVEsportBetDetailMyOrderVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    const NSInteger row = indexPath.row();
    Ref<UITableViewCell> cell;
    if (!showsOrders()) {
        cell = OVEsportBetEmptyRow::dequeue(tableView, "本场您尚未支持任何战队哟~");
    } else if (row == 0) {
        auto header = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessHeader>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailMyGuessHeader"));
        // The column reads as final earnings once the bet has ended and as estimated earnings
        // before that; showsOrders has already ensured there is a bet.
        header->label3()->setText(betModel_->status == OVEsportBetModel::kStatusEnded ? "收益" : "预估收益");
        cell = header;
    } else {
        auto order = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailMyGuessCell"));
        // Row 1 is order 0. The header took row 0, so the subtraction cannot go below zero before
        // the unsigned cast.
        const auto index = static_cast<std::size_t>(row - 1);
        // Guards the read if the list has become shorter than the table's last count; the cell is
        // then returned without a new order.
        if (index < dataArray().size()) {
            order->setOrder(std::dynamic_pointer_cast<OVEsportOrderModel>(dataArray()[index]), betModel_);
        }
        cell = order;
    }
    // Set after the branches so that the empty row, the header and the orders share the same look.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}
