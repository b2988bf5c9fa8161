/*
 * Fills the page with its title and an empty table.
 */
#include "base/OVUnservedPageViewController.h"

#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

void OVUnservedPageViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    navigationItem()->setTitle(title());
    const auto root = view();
    tableView_ = New<UITableView>(root->bounds(), UITableViewStyle::Plain);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Index 0 puts the table beneath the tip label from the base viewDidLoad.
    root->insertSubview(tableView_, 0);
}
