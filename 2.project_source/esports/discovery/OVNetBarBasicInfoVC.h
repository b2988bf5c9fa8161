#pragma once
// The bar detail's "基本信息" tab: a heading row, then the bar's name, level,
// address, phone and services as label/value rows.
#include <string>

#include "base/OVBaseViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportNetBarModel;
class UITableView;

class OVNetBarBasicInfoVC : public OVBaseViewController,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public OVSegmentPageViewControllerDelegate {
public:
    // The width every value is measured against: as wide as the other labels.
    static constexpr const char* kWidestName = "网吧服务:  ";
    static constexpr NSInteger kRowCount = 6;

    const Ref<OVEsportNetBarModel>& netBar() const { return netBar_; }
    void setNetBar(const Ref<OVEsportNetBarModel>& bar);
    const Ref<UITableView>& tableView();
    // The label and value of a row (the heading row: "网吧信息" and nothing).
    std::pair<std::string, std::string> rowTexts(NSInteger row) const;

    void viewDidLoad() override;
    std::string segmentTitle() override { return "基本信息"; }
    Ref<UIScrollView> streachScrollView() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportNetBarModel> netBar_;
    Ref<UITableView> tableView_;
};
