#pragma once
// A screen of a feature that is not built yet: its title in the navigation
// item and an empty plain table filling the view. The tab pages and screens
// of later subsystems derive from it until their own screens exist.
#include "base/OVBaseViewController.h"

class UITableView;

class OVStandInListViewController : public OVBaseViewController {
public:
    void viewDidLoad() override;
    // Made in viewDidLoad; null before.
    const Ref<UITableView>& tableView() const { return tableView_; }

private:
    Ref<UITableView> tableView_;
};
