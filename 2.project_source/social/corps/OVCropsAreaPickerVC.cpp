/*
 * Lists the realms of the local database and hands the tapped one to a callback before closing.
 * getServerList fills two members that belong together: serverKeyArray_ gives the row order and
 * serverDic_ the names, so the table methods go from row to key to name. selectedKey_ decides
 * which row has the checkmark; setting it does not redraw the table, so it is best set before the
 * screen loads.
 */
#include "social/corps/OVCropsAreaPickerVC.h"

#include "6_util/UIColor+HexString.h"
#include "8_db/staticData/OVDbStaticParamService.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVCustomBackItem.h"
#include "widgets/OVServerAreaOrder.h"

void OVCropsAreaPickerVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("所属区服");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::clearColor());
    // The table is owned by this controller, so it gets weak references back; strong ones would
    // form a cycle.
    auto self = selfRef<OVCropsAreaPickerVC>();
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->registerClass<UITableViewCell>(kCellIdentifier);
    view()->addSubview(tableView_);
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    getServerList();
}

void OVCropsAreaPickerVC::getServerList() {
    serverDic_ = OVDbStaticParamService::getServers();
    // Realms by number; "无区服" is added last.
    serverKeyArray_ = OVServerAreaOrder::sortedIds(serverDic_);
    // An empty database shows no rows at all instead of a lone "无区服". Ids 1 and 2 give the rows 1,
    // 2, 0; a realm 0 from the database keeps its own name and sorted place.
    if (!serverKeyArray_.empty() && !serverDic_.count("0")) {
        serverKeyArray_.push_back("0");
        serverDic_["0"] = kNoRealmName;
    }
    // Without a table yet, the call just fills the data.
    if (tableView_) tableView_->reloadData();
}

void OVCropsAreaPickerVC::customBackItemClicked() { OVCustomBackItem::goBack(*this); }

NSInteger OVCropsAreaPickerVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(serverKeyArray_.size());
}

Ref<UITableViewCell> OVCropsAreaPickerVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= serverKeyArray_.size()) return cell;
    const std::string& key = serverKeyArray_[row];
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->textLabel()->setText(serverDic_[key]);
    cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
    // Both states are set, because a reused cell would otherwise keep the checkmark of its former
    // row.
    cell->setAccessoryType(key == selectedKey_ ? UITableViewCellAccessoryType::Checkmark
                                               : UITableViewCellAccessoryType::None);
    return cell;
}

std::optional<CGFloat> OVCropsAreaPickerVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 44;
}

void OVCropsAreaPickerVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= serverKeyArray_.size()) return;
    selectedKey_ = serverKeyArray_[row];
    table.reloadData();
    // An id that yields no number is reported as 0, the same value as "无区服". The callback runs
    // before the screen goes back, and the name is passed as listed, leading spaces included.
    if (tapForArea_) tapForArea_(serverDic_[selectedKey_], OVServerAreaOrder::areaNumber(selectedKey_).value_or(0));
    customBackItemClicked();
}
