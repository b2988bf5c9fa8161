#pragma once
// One tab of a charm page: a user's contributors (kind 0, "7-3"), a team's
// contributors (kind 1, "12-5") or the global charm ranking (kind 2, "7-6"),
// for one period (1 all time, 2 this month, 3 this week), 20 rows a page.
// The first page loads once per opening: after a good first page the pull
// goes away.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVSegmentPageViewController;
class OVTweetGiftOtherSendOrderModel;
class ProgressHUD;
class UITableView;

class OVCharmContriListViewController : public OVBaseViewController,
                                        public OVSegmentPageViewControllerDelegate,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate {
public:
    static constexpr std::int64_t kListUserContributors = 0;
    static constexpr std::int64_t kListTeamContributors = 1;
    static constexpr std::int64_t kListRanking = 2;
    static constexpr std::int64_t kPageSize = 20;
    static constexpr const char* kCellIdentifier = "CharmContriListCellId";
    static constexpr const char* kTitleCellIdentifier = "SectionHeaderId";

    OVCharmContriListViewController();
    ~OVCharmContriListViewController() override;

    // The bar of the charm containers: white, a blue stripe under the
    // selected title, a blue base line.
    static void styleSegmentBar(OVSegmentPageViewController& container);
    // Three pages of one kind for the three periods, titled by `titleKeys`.
    static std::vector<Ref<UIViewController>> periodPages(std::int64_t listType, std::int64_t uid,
                                                          const char* const titleKeys[3]);

    std::int64_t listType() const { return listType_; }
    void setListType(std::int64_t type) { listType_ = type; }
    std::int32_t charmType() const { return charmType_; }
    void setCharmType(std::int32_t type) { charmType_ = type; }
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    const std::vector<Ref<OVTweetGiftOtherSendOrderModel>>& dataArray() const { return dataArray_; }

    const Ref<UITableView>& tableView();
    const Ref<UIView>& noneDataView();

    std::string segmentTitle() override { return title(); }
    Ref<UIScrollView> streachScrollView() override;

    void viewDidLoad() override;
    void loadPage(bool isRefresh);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void showAutoHideTip(const std::string& text);
    void updateBackgroundView();
    void addTableViewFooter();
    void removeTableViewFooter();

    std::int64_t listType_ = kListUserContributors;
    std::int32_t charmType_ = 1;
    std::int64_t uid_ = 0;
    std::vector<Ref<OVTweetGiftOtherSendOrderModel>> dataArray_;
    Ref<UITableView> tableView_;
    Ref<ProgressHUD> hud_;
    Ref<UIView> noneDataView_;
};
