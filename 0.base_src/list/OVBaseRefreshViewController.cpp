/*
 * Sets up a plain table without separators and drives the pull-to-refresh header attached to it.
 * The header is not stored here: it is looked up on the table for each call, so begin and end do
 * nothing while none is installed. The table answers with zero rows until a subclass overrides the
 * row count.
 */
#include "list/OVBaseRefreshViewController.h"

#include "uikit/RefreshNormalHeader.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UITableViewCell.h"

void OVBaseRefreshViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    tableView_ = New<UITableView>(root->bounds(), UITableViewStyle::Plain);
    // Weak references, because the controller already owns the table and a strong one back would
    // be a cycle.
    auto self = selfRef<OVBaseRefreshViewController>();
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(tableView_);
}

void OVBaseRefreshViewController::addHeaderRefreshBlock(std::function<void()> block) {
    // Before the view loads there is no table to carry the header, and the block is dropped; add
    // it after viewDidLoad.
    if (!tableView_) return;
    UIScrollView_Refresh::setHeader(
        *tableView_, RefreshHeader::headerWithRefreshingBlock<RefreshNormalHeader>(std::move(block)));
}

Ref<RefreshNormalHeader> OVBaseRefreshViewController::refreshHeader() const {
    // The cast gives null for a header of another type, which callers treat like a missing one.
    return tableView_ ? std::dynamic_pointer_cast<RefreshNormalHeader>(UIScrollView_Refresh::header(*tableView_))
                      : nullptr;
}

void OVBaseRefreshViewController::beginingRefresh() {
    if (auto header = refreshHeader()) header->beginRefreshing();
}

void OVBaseRefreshViewController::endingRefresh() {
    if (auto header = refreshHeader()) header->endRefreshing();
}

NSInteger OVBaseRefreshViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }

Ref<UITableViewCell> OVBaseRefreshViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath&) {
    // A reused cell still shows its last row's content, so an override must set everything it
    // displays.
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(kRefreshCellIdentifier)) return cell;
    return New<UITableViewCell>(UITableViewCellStyle::Default, kRefreshCellIdentifier);
}
