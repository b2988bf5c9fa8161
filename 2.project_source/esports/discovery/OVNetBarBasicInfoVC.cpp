/*
 * Shows a bar's facts as a fixed set of rows in a plain table. rowTexts is the one source of each
 * row's label and value, and both the cell and the height method call it, so the measured text is
 * the displayed text. The model may arrive before or after the view loads: the setter stores it
 * and reloads the table if there is one.
 */
#include "esports/discovery/OVNetBarBasicInfoVC.h"

#include "6_util/UIColor+HexString.h"
#include "esports/amateur/OVEsportMatchBasicInfoCell.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

void OVNetBarBasicInfoVC::setNetBar(const Ref<OVEsportNetBarModel>& bar) {
    netBar_ = bar;
    // Tests the field instead of calling tableView(), so setting a bar early does not create the
    // table; a table made later reads the stored bar anyway.
    if (tableView_) tableView_->reloadData();
}

const Ref<UITableView>& OVNetBarBasicInfoVC::tableView() {
    if (!tableView_) {
        tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
        tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
        tableView_->setDataSource(weakSelf<OVNetBarBasicInfoVC>());
        tableView_->setDelegate(weakSelf<OVNetBarBasicInfoVC>());
    }
    return tableView_;
}

// Goes through the getter, so the container receives a table even when it asks before the view has
// loaded.
Ref<UIScrollView> OVNetBarBasicInfoVC::streachScrollView() { return tableView(); }

void OVNetBarBasicInfoVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->addSubview(tableView());
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    // The class must be registered under the identifier before the first cell is dequeued with it.
    tableView_->registerClass<OVEsportMatchBasicInfoCell>(OVEsportMatchBasicInfoCell::cellReuseIdentifier());
}

std::pair<std::string, std::string> OVNetBarBasicInfoVC::rowTexts(NSInteger row) const {
    // Without a bar the rows are still built, from a default model. The reference below may point
    // to this local because the returned pair holds its own strings.
    const OVEsportNetBarModel empty;
    const OVEsportNetBarModel& bar = netBar_ ? *netBar_ : empty;
    switch (row) {
        case 0: return {"网吧信息", ""};
        case 1: return {"网吧名称:  ", bar.name};
        case 2: return {"网吧等级:  ", OVEsportNetBarModel::getLevelNameWithLevel(bar.level)};
        case 3: return {"地        址:  ", bar.address};
        case 4: return {"联系电话:  ", bar.phone};
        // The services a bar offers belong with its other facts.
        case 5: return {"网吧服务:  ", bar.service.empty() ? std::string("无") : bar.service};
        // Rows outside 0 to 5 give two empty texts instead of failing.
        default: return {"", ""};
    }
}

// The count does not depend on the bar. A new row needs a case in rowTexts and a higher kRowCount,
// and moving rows also affects the checks for row 0 and row 3 below.
NSInteger OVNetBarBasicInfoVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return kRowCount; }

Ref<UITableViewCell> OVNetBarBasicInfoVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                        const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportMatchBasicInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportMatchBasicInfoCell::cellReuseIdentifier()));
    // Covers both an empty queue and a cell of another class, for which the cast gives null.
    if (!cell) {
        cell = New<OVEsportMatchBasicInfoCell>(UITableViewCellStyle::Default,
                                               OVEsportMatchBasicInfoCell::cellReuseIdentifier());
    }
    cell->infoLabel()->setTextColor(UIColor_HexString::colorWithHexString("666666"));
    const auto [name, info] = rowTexts(indexPath.row());
    cell->showName(name, info);
    if (indexPath.row() == 0) {
        cell->nameLabel()->setFont(UIFont::systemFontOfSize(15));
        cell->nameLabel()->setTextColor(UIColor_HexString::colorWithHexString("000000"));
        cell->contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
    }
    return cell;
}

// The heading is fixed at 35 points. The other heights are measured from the value beside the
// shared widest label, not the row's own label, so values are measured at one width.
std::optional<CGFloat> OVNetBarBasicInfoVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const NSInteger row = indexPath.row();
    if (row == 0) return 35;
    const std::string info = rowTexts(row).second;
    // The address, row 3, has its own measuring method; keep this number in step with rowTexts.
    if (row == 3) return OVEsportMatchBasicInfoCell::netBarCellHeightWithName(kWidestName, info);
    return OVEsportMatchBasicInfoCell::cellHeightWithName(kWidestName, info);
}
