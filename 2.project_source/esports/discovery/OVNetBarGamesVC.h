/*
 * Declares one controller that acts as the table's data source, as its delegate and as a page of
 * the segment pager. The owner supplies matches through showMatchs, the pager side reads the title
 * and the scroll view, and the table callbacks read the stored array.
 */
#pragma once
// The bar detail's "竞技活动" tab: the amateur matches held at the bar, each
// opening its match detail; "当前网吧尚无赛事哦~" without any.
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVEsportMatchDetailModel;
class OVPersonalNoneReplyView;
class UITableView;

class OVNetBarGamesVC : public OVBaseViewController,
                        public UITableViewDataSource,
                        public UITableViewDelegate,
                        public OVSegmentPageViewControllerDelegate {
public:
    static constexpr const char* kNoMatchTip = "当前网吧尚无赛事哦~";

    const std::vector<Ref<OVEsportMatchDetailModel>>& matchArray() const { return matchArray_; }
    void showMatchs(const std::vector<Ref<OVEsportMatchDetailModel>>& matches);
    // This getter and the next build their view on the first call, so they are not const and work
    // before viewDidLoad.
    const Ref<UITableView>& tableView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;
    std::string segmentTitle() override { return "竞技活动"; }
    Ref<UIScrollView> streachScrollView() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // Null when the row lies outside matchArray_; callers have to allow for it.
    Ref<OVEsportMatchDetailModel> matchAt(NSInteger row) const;

    // The index is the table row, so a change to it must be followed by a reload, as showMatchs
    // does.
    std::vector<Ref<OVEsportMatchDetailModel>> matchArray_;
    Ref<UITableView> tableView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
