/*
 * Keeps the fixed names apart from the user's choice. viewDidLoad fills dataArray_, the table
 * callbacks read it, the check boxes write to selectedSet_, and savePosition reads that set. The
 * block should be set before the user can save, since savePosition goes back even when there is
 * none to call.
 */
#pragma once
// Picks the positions the player plays best, any of the five, for the
// contest profile; hands their names back through a block and goes back.
// Every opening starts with nothing ticked.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class UITableView;

class OVAdeptPositionVC : public OVBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    using DidSelectedPositions = std::function<void(const std::vector<std::string>& names)>;
    void setDidSelectedPositions(DidSelectedPositions block) { didSelectedPositions_ = std::move(block); }

    void viewDidLoad() override;
    const std::vector<std::string>& dataArray() const { return dataArray_; }
    // A set, so a name ticked twice is held once, and unticking a name that is not there does
    // nothing.
    const std::set<std::string>& selectedSet() const { return selectedSet_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    // Built at the first call and kept, so the table gets the same view whenever it asks again.
    const Ref<UIView>& footerView();
    void savePosition();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;

private:
    DidSelectedPositions didSelectedPositions_;
    std::vector<std::string> dataArray_;
    std::set<std::string> selectedSet_;
    Ref<UITableView> tableView_;
    Ref<UIView> footerView_;
};
