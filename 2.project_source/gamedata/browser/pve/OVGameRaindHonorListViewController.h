#pragma once
// The weekly military-rank list: a ranking table of fixed sample entries
// (player, placing, rank) under a dark header; "军衔说明" opens the
// honour-level page. Placings count from 1.
#include <vector>

#include "base/OVBaseViewController.h"
#include "core/ValueFwd.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class UITableView;

class OVGameRaindHonorListViewController : public OVBaseViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
public:
    static constexpr std::size_t kSampleCount = 20;
    static constexpr const char* kSampleNickname = "无名勇士";

    const Ref<UITableView>& tableView();
    // Entries {"ltext", "ctext", "rtext", "limage", "rimage"}, made on first use.
    const std::vector<Value>& hornorListArray();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void honorDescAction();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<UITableView> tableView_;
    std::vector<Value> hornorListArray_;
};
