/*
 * Gives a subclass a ready table and the calls to install, begin and end a refresh, which work
 * only once the view has loaded; rows and cells come from its overrides.
 */
#pragma once
// A minimal table screen with the control's plain pull-to-refresh header.
#include "base/OVBaseViewController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class RefreshNormalHeader;

class OVBaseRefreshViewController : public OVBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    // Shared by the dequeue and the creation of a cell; the two must match for reuse to work.
    static constexpr const char* kRefreshCellIdentifier = "refreshCell";

    // Null until viewDidLoad has built the table.
    const Ref<UITableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void addHeaderRefreshBlock(std::function<void()> block);
    void beginingRefresh();
    void endingRefresh();
    // Null before the view loads, without a header, or with one of another type.
    Ref<RefreshNormalHeader> refreshHeader() const;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;

private:
    Ref<UITableView> tableView_;
};
