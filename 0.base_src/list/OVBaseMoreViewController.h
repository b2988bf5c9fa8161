#pragma once
// The base of the app's table list screens: one table filling the view, one
// row array, a cell factory driven by a class name and a reuse identifier,
// and thin wrappers around the pull-to-refresh header and the load-more
// footer. It keeps no paging state: each subclass asks its server for a
// page (offset 0 on refresh, dataArray().size() on load-more), calls
// afterRequstBeforeReloadData() first in its success and failure callbacks,
// replaces or extends the rows, adds the footer after a full page and
// removes it after a short one, and reloads the table.
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "list/OVListRefreshControls.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVRefreshHeader;
class OVMoreFooter;

class OVBaseMoreViewController : public OVBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    using Block = OVListRefreshControls::Block;
    static constexpr const char* kDefaultCellIdentifier = "cellIndentifier";
    static constexpr const char* kDefaultCellClassName = "UITableViewCell";

    // Read once, when the view loads.
    bool useGroupStyleTable() const { return useGroupStyleTable_; }
    void setUseGroupStyleTable(bool on) { useGroupStyleTable_ = on; }
    const Ref<UITableView>& tableView() const { return tableView_; }

    // Never null in use: the rows.
    std::vector<Ref<NSObject>>& dataArray() { return dataArray_; }
    void setDataArray(std::vector<Ref<NSObject>> rows) { dataArray_ = std::move(rows); }

    const std::string& cellIdentifier() const { return cellIdentifier_; }
    void setCellIdentifier(const std::string& identifier) { cellIdentifier_ = identifier; }
    const std::string& cellClassName() const { return cellClassName_; }
    void setCellClassName(const std::string& name) { cellClassName_ = name; }
    UITableViewCellStyle cellStyle() const { return cellStyle_; }
    void setCellStyle(UITableViewCellStyle style) { cellStyle_ = style; }
    // Read once, when the view loads.
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }

    // ---- refresh and load-more ----
    void addHeaderRefreshBlock(Block block) { controls_.addHeaderRefreshBlock(std::move(block)); }
    void beginingRefresh() { controls_.beginingRefresh(); }
    void endingRefresh() { controls_.endingRefresh(); }
    // A new footer each time.
    void addFooterRefreshBlock(Block block) { controls_.addFooterRefreshBlock(std::move(block), false); }
    void endingLoadMore() { controls_.endingLoadMore(); }
    void endRefreshingWithNoMoreData() { controls_.endRefreshingWithNoMoreData(); }
    void removeFooterView() { controls_.removeFooterView(); }
    bool isRefreshing() const { return controls_.isRefreshing(); }
    bool isLoadMore() const { return controls_.isLoadMore(); }
    void setHeaderBackColor(const Ref<UIColor>& color) { controls_.setHeaderBackColor(color); }
    // A grey view of the screen's size right above the content, so that a
    // pulled list shows grey.
    void addHeaderBackView();
    Ref<OVRefreshHeader> refreshHeader() const { return controls_.header(); }
    Ref<OVMoreFooter> moreFooter() const { return controls_.footer(); }

    // ---- hooks ----
    void viewDidLoad() override;
    virtual double cellHeight() { return 44; }
    virtual void requestLoad(bool flag);
    virtual void requestNoNetworkDosomething() {}
    virtual void afterRequstBeforeReloadData() { controls_.afterRequstBeforeReloadData(); }

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    // The cell factory; the cell comes back unconfigured.
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    bool useGroupStyleTable_ = false;
    Ref<UITableView> tableView_;
    std::vector<Ref<NSObject>> dataArray_;
    std::string cellIdentifier_;
    std::string cellClassName_;
    UITableViewCellStyle cellStyle_ = UITableViewCellStyle::Default;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::None;
    OVListRefreshControls controls_;
};
