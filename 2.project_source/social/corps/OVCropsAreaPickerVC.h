#pragma once
// "所属区服": the game realms of the local game database, by id, with
// "   无区服" (id 0) last when the database has no realm 0; the current realm
// carries a checkmark. A tap hands the realm's name and id back and closes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class UITableView;

class OVCropsAreaPickerVC : public OVBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "UITableViewCell";
    static constexpr const char* kNoRealmName = "   无区服";

    const std::string& selectedKey() const { return selectedKey_; }
    void setSelectedKey(const std::string& key) { selectedKey_ = key; }
    void setTapForArea(std::function<void(const std::string& name, std::int64_t id)> block) {
        tapForArea_ = std::move(block);
    }
    const std::vector<std::string>& serverKeyArray() const { return serverKeyArray_; }
    const std::map<std::string, std::string>& serverDic() const { return serverDic_; }
    const Ref<UITableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void getServerList();
    void customBackItemClicked();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::string selectedKey_;
    std::function<void(const std::string&, std::int64_t)> tapForArea_;
    std::map<std::string, std::string> serverDic_;
    std::vector<std::string> serverKeyArray_;
    Ref<UITableView> tableView_;
};
