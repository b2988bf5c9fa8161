#pragma once
// A minimal list to show in a popover: the list base's table on yellow, one
// plain row per element of dataArray(), with nothing filled in.
#include "list/OVBaseMoreViewController.h"

class OVPopoverVC : public OVBaseMoreViewController {
public:
    static constexpr const char* kPopoverCellIdentifier = "UITableViewCell";

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
};
