/*
 * Builds the table when the view loads, then serves it as data source and delegate from the row
 * array. The table is handed to the refresh controls last, so a subclass calls the base
 * viewDidLoad before it adds a header or footer. Cells come from the reuse queue first, then from
 * the class registry, then from a plain cell, so a row always gets one. Filling the cell is left
 * to the subclass.
 */
#include "list/OVBaseMoreViewController.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/Log.h"
#include "uikit/UIColor.h"
#include "uikit/UIScreen.h"

void OVBaseMoreViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    tableView_ = New<UITableView>(root->bounds(),
                                  useGroupStyleTable_ ? UITableViewStyle::Grouped : UITableViewStyle::Plain);
    // The controller owns the table, so the table gets only weak references back; strong ones
    // would keep both alive for ever.
    auto self = selfRef<OVBaseMoreViewController>();
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setSeparatorStyle(separatorStyle_);
    tableView_->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::OnDrag);
    root->addSubview(tableView_);
    // Until this runs the controls have no scroll view, and adding a header or footer does
    // nothing.
    controls_.setScrollView(tableView_);
}

// The base has nothing to load, so it just ends the running controls; otherwise a header or footer
// would keep spinning in a subclass that does not override this.
void OVBaseMoreViewController::requestLoad(bool) { afterRequstBeforeReloadData(); }

void OVBaseMoreViewController::addHeaderBackView() {
    if (!tableView_) return;
    const CGRect screen = UIScreen::mainScreen()->bounds();
    // On a 400 by 800 screen the view covers y from -800 to 0, which shows only when the list is
    // pulled down.
    auto back = New<UIView>(CGRect{0, -screen.height(), screen.width(), screen.height()});
    back->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    back->setBackgroundColor(UIColor_HexString::colorWithHexString(OVListRefreshControls::kPageBackgroundHex));
    // Index 0 puts it behind the table's other subviews, so it does not cover the refresh header.
    tableView_->insertSubview(back, 0);
}

NSInteger OVBaseMoreViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger OVBaseMoreViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UITableViewCell> OVBaseMoreViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath&) {
    // The defaults are written into the fields, so the getters return them from the first cell on.
    if (cellIdentifier_.empty()) cellIdentifier_ = kDefaultCellIdentifier;
    if (cellClassName_.empty()) cellClassName_ = kDefaultCellClassName;
    // The queue is asked by identifier alone: a new class name under an old identifier can still
    // get cells of the old class.
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(cellIdentifier_)) return cell;
    Ref<UITableViewCell> cell;
    if (cellClassName_ != kDefaultCellClassName) {
        cell = ClassRegistry::createAs<UITableViewCell>(cellClassName_);
        if (cell) {
            // Without the identifier the cell could not be found in the queue again.
            cell->setReuseIdentifier(cellIdentifier_);
        } else {
            // Every row needs a cell: a plain one stands in for a class that
            // is not there.
            Log::error("list", "no table cell class " + cellClassName_ + "; a plain cell stands in");
        }
    }
    // cellStyle_ reaches only cells made here, not those made by class name.
    if (!cell) cell = New<UITableViewCell>(cellStyle_, cellIdentifier_);
    return cell;
}

std::optional<CGFloat> OVBaseMoreViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return cellHeight();
}
