#pragma once
// The page shown where a container is asked for a page class that no class of
// the app serves (a class name from a server's channel list or an old
// setting): its title in the navigation item and an empty plain table filling
// the view, so the container keeps its place instead of a hole.
#include "base/OVBaseViewController.h"

class UITableView;

class OVUnservedPageViewController : public OVBaseViewController {
public:
    void viewDidLoad() override;
    // Made in viewDidLoad; null before.
    const Ref<UITableView>& tableView() const { return tableView_; }

private:
    Ref<UITableView> tableView_;
};
