#pragma once
// The signed-in user's collected threads ("7-4", twenty a page), each drawn
// as a forum list row; a swipe cancels a collection ("7-2"). Rows follow
// counter changes made elsewhere. A cancel removes the row of the collection
// it was sent for, found by its id when the answer comes: a refresh may have
// reordered the rows meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVPersonalNoneReplyView;
class OVPostCollectModel;
class OVPostListPostModel;

// A page of the collections container, titled by its segment.
class OVPostCollectListViewController : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr std::int64_t kCollectPageLimit = 20;
    // The collection no longer exists: the cancel counts as done.
    static constexpr std::int64_t kCollectGoneCode = 10023;

    ~OVPostCollectListViewController() override;

    const std::vector<Ref<OVPostCollectModel>>& collects() const { return collects_; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    std::string segmentTitle() override { return "主题帖"; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void getCollectWithStart(std::int64_t start);
    // Asks first; only the confirm button cancels.
    void confirmCancelCollectWithIndex(std::int64_t row);
    void cancelCollectWithIndex(std::int64_t row);
    static Ref<OVPostListPostModel> postModelWithCollectModel(const OVPostCollectModel& collect);

    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    void pushToWebControllerWithURL(const std::string& url);
    void postChangedNotify(const Ref<NSObject>& object);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                     const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void showAutoHideTip(const std::string& text);
    void applyCollectPage(const Ref<NSObject>& reply, std::int64_t start);
    void removeCollectWithFavid(std::int64_t favid);
    void updateEmptyView();

    std::vector<Ref<OVPostCollectModel>> collects_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    std::vector<std::string> arraysBrowser_;
};
