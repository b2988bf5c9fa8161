#pragma once
// "选择默认区服": the signed-in user picks the default game area among the
// areas the community server lists ("20-1") and saves it ("20-2"). After the
// server accepted the choice the profile cache holds the new area, the
// profile change is posted, modifyServerSucceed gets the area's name and the
// page closes half a second later.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "core/ValueFwd.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVPersonalNoneDataView;
class UIButton;
class UITableView;

class OVPersonalDefaultServerVC : public OVBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    OVPersonalDefaultServerVC();
    ~OVPersonalDefaultServerVC() override;

    // Set by the opener before the push; called once with the area's name.
    std::function<void(const std::string& areaName)> modifyServerSucceed;

    // The rows of the area list answer's "data": decimal ids with a text name.
    static Value areasOf(const Value& areas);

    void viewDidLoad() override;
    void getServerList();
    void modifyDefaultServer();

    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<OVPersonalNoneDataView>& noneDataView() const { return noneDataView_; }
    const std::vector<std::string>& serverKeyArray() const { return serverKeyArray_; }
    const std::string& selectedKey() const { return selectedKey_; }

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void addSubViewWithAutoLayout();
    void showList(const Value& areas);
    void showEmptyState(const std::string& message);
    std::string areaNameOf(const std::string& key) const;

    Ref<UITableView> tableView_;
    Ref<OVPersonalNoneDataView> noneDataView_;
    Ref<UIButton> confirmButton_;
    std::unique_ptr<Value> serverDic_;
    std::vector<std::string> serverKeyArray_;
    std::string selectedKey_;
};
