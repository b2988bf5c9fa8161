/*
 * Shows a table of blank cells on a yellow background, leaving the rows themselves to the base
 * class.
 */
#include "list/popover/OVPopoverVC.h"

#include "uikit/UIColor.h"

void OVPopoverVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->setBackgroundColor(UIColor::yellowColor());
    // Dequeuing with an index path requires the identifier to be registered first.
    tableView()->registerClass<UITableViewCell>(kPopoverCellIdentifier);
}

Ref<UITableViewCell> OVPopoverVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                 const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(kPopoverCellIdentifier, indexPath);
}
