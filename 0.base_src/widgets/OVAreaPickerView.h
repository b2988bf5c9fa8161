#pragma once
// A plain list of the game's server areas for filtering by area: "全部区服"
// (id -1), the areas of the game database in ascending id order, and "无区服"
// (id 0). A row tap hands the host the area names and the chosen id; the
// picker neither closes nor hides itself. The list is read once, at creation.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/OVView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class UITableView;

class OVAreaPickerView : public OVView, public UITableViewDataSource, public UITableViewDelegate {
public:
    using AreaNames = std::map<std::string, std::string>;
    using TapForArea = std::function<void(const AreaNames& serverDic, NSInteger areaId)>;
    static constexpr CGFloat kRowHeight = 32;

    explicit OVAreaPickerView(const CGRect& frame = CGRect());

    void setTapForArea(TapForArea block) { tapForArea_ = std::move(block); }
    const AreaNames& serverDic() const { return serverDic_; }
    // Area ids (decimal texts) in row order.
    const std::vector<std::string>& dataArray() const { return dataArray_; }
    Ref<UITableView> tableView() const { return tableView_; }

    void getServerList();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    TapForArea tapForArea_;
    AreaNames serverDic_;
    std::vector<std::string> dataArray_;
    Ref<UITableView> tableView_;
};
