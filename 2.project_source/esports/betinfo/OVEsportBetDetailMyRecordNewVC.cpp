/*
 * Shows the stakes on one bet as a single table section, with the column titles in row 0 and one
 * order in each row after it. The owner hands over the bet and the orders and then calls
 * reloadData. The table asks for the row count, and that same call puts the empty-state view in
 * the background or takes it away. Count, cells and heights must agree that row 0 is the titles.
 */
#include "esports/betinfo/OVEsportBetDetailMyRecordNewVC.h"

#include "core/ClassRegistry.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessCell.h"
#include "esports/betinfo/OVEsportBetDetailMyGuessHeader.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportBetDetailMyRecordNewVC);

void OVEsportBetDetailMyRecordNewVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    makeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().equalTo(view()).offset(2);
        make.left().right().bottom().equalTo(view());
    });
    // The cell method relies on dequeuing by these two names giving a cell of the matching class,
    // so both must be registered before rows are asked for.
    tableView()->registerClass<OVEsportBetDetailMyGuessCell>("OVEsportBetDetailMyGuessCell");
    tableView()->registerClass<OVEsportBetDetailMyGuessHeader>("OVEsportBetDetailMyGuessHeader");
}

void OVEsportBetDetailMyRecordNewVC::setOrders(const std::vector<Ref<OVEsportOrderModel>>& orders) {
    // Widened to NSObject to suit the base list's array; the cell method casts each item back to
    // an order.
    setDataArray(std::vector<Ref<NSObject>>(orders.begin(), orders.end()));
}

void OVEsportBetDetailMyRecordNewVC::reloadData() {
    // Does nothing while there is no table.
    if (tableView()) tableView()->reloadData();
}

bool OVEsportBetDetailMyRecordNewVC::showsOrders() {
    // Orders alone are not enough: two orders with no bet set still give false, and the empty
    // state shows.
    return !dataArray().empty() && betModel_ && betModel_->status != OVEsportBetModel::kStatusNotStarted;
}

const Ref<OVPersonalNoneReplyView>& OVEsportBetDetailMyRecordNewVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        // Zero means no limit on lines, so the text wraps instead of being cut.
        noneDataView_->tip1()->setNumberOfLines(0);
        noneDataView_->tip1()->setText("本场您尚未支持任何战队哟~");
    }
    return noneDataView_;
}

NSInteger OVEsportBetDetailMyRecordNewVC::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVEsportBetDetailMyRecordNewVC::tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger) {
    // Returning 0 drops the title row too, leaving just the background view.
    if (!showsOrders()) {
        tableView.setBackgroundView(noneDataView());
        return 0;
    }
    tableView.setBackgroundView(nullptr);
    // One more than the orders, for the titles: three orders make four rows.
    return static_cast<NSInteger>(dataArray().size()) + 1;
}

Ref<UITableViewCell> OVEsportBetDetailMyRecordNewVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                    const NSIndexPath& indexPath) {
    Ref<UITableViewCell> cell;
    if (indexPath.row() == 0) {
        auto header = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessHeader>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailMyGuessHeader"));
        // The title is written each time, since a reused cell may hold the other wording. A
        // missing bet counts as not ended.
        const bool ended = betModel_ && betModel_->status == OVEsportBetModel::kStatusEnded;
        header->label3()->setText(ended ? "收益" : "预估收益");
        cell = header;
    } else {
        auto row = std::dynamic_pointer_cast<OVEsportBetDetailMyGuessCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportBetDetailMyGuessCell"));
        // Row 0 is taken by the titles, so row 1 shows item 0.
        const auto& item = dataArray()[static_cast<std::size_t>(indexPath.row() - 1)];
        row->setOrder(std::dynamic_pointer_cast<OVEsportOrderModel>(item), betModel_);
        cell = row;
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

std::optional<CGFloat> OVEsportBetDetailMyRecordNewVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                        const NSIndexPath& indexPath) {
    return indexPath.row() == 0 ? OVEsportBetDetailMyGuessHeader::getHeight() : OVEsportBetDetailMyGuessCell::getHeight();
}
