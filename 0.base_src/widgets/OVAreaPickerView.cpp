/*
 * Fills a table with server areas and reports the tapped one. getServerList builds two linked
 * structures: dataArray_ gives the row order as id texts, and serverDic_ maps each id to its name.
 * The table callbacks go from row to id to name, so both have to change together, followed by a
 * reload.
 */
#include "widgets/OVAreaPickerView.h"

#include "8_db/staticData/OVDbStaticParamService.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "widgets/OVAreaCell.h"
#include "widgets/OVServerAreaOrder.h"

namespace {
constexpr const char* kAreaCellIdentifier = "OVAreaCell";
}

OVAreaPickerView::OVAreaPickerView(const CGRect& frame) : OVView(frame) {}

void OVAreaPickerView::didInit() {
    OVView::didInit();
    tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor::clearColor());
    tableView_->setDataSource(weakSelf<OVAreaPickerView>());
    tableView_->setDelegate(weakSelf<OVAreaPickerView>());
    // Dequeuing by this identifier yields an OVAreaCell only because the class is registered here.
    tableView_->registerClass<OVAreaCell>(kAreaCellIdentifier);
    addSubview(tableView_);
    auto self = selfRef<UIView>();
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // Comes last because it reloads the table, which must exist by then.
    getServerList();
}

void OVAreaPickerView::getServerList() {
    serverDic_ = OVDbStaticParamService::getServers();
    dataArray_ = OVServerAreaOrder::sortedIds(serverDic_);
    // The two extra ids are added after sorting, which keeps them at the ends: areas 1, 2 and 10
    // give the rows -1, 1, 2, 10, 0.
    dataArray_.insert(dataArray_.begin(), "-1");
    dataArray_.push_back("0");
    serverDic_["0"] = "无区服";
    serverDic_["-1"] = "全部区服";
    tableView_->reloadData();
}

NSInteger OVAreaPickerView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

std::optional<CGFloat> OVAreaPickerView::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

Ref<UITableViewCell> OVAreaPickerView::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                     const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVAreaCell>(tableView.dequeueReusableCellWithIdentifier(kAreaCellIdentifier));
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (cell && row < dataArray_.size()) cell->areaName()->setText(serverDic_[dataArray_[row]]);
    return cell;
}

void OVAreaPickerView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A negative row becomes a huge value in the unsigned cast, so this one comparison rejects
    // both ends.
    if (row >= dataArray_.size() || !tapForArea_) return;
    // An id that yields no number is reported as 0, the same id as the "无区服" row.
    tapForArea_(serverDic_, OVServerAreaOrder::areaNumber(dataArray_[row]).value_or(0));
}
