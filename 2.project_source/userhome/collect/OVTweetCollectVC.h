#pragma once
// The signed-in user's collected micro-blog entries ("4-4", ten a page), each
// drawn as a timeline row; a swipe removes an entry from the collection
// ("4-2"). Rows follow count changes made on the entry's detail page. A
// removal drops the row of the entry it was sent for, found by id when the
// answer comes, and a refused refresh keeps the rows.
#include <cstdint>
#include <string>
#include <vector>

#include "container/OVSegmentPageViewControllerDelegate.h"
#include "list/OVBaseMoreViewController.h"

class OVPersonalNoneReplyView;
class OVTweetStoreModel;
class OVTweetUserDynamicModel;

// A page of the collections container, titled by its segment.
class OVTweetCollectVC : public OVBaseMoreViewController, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr std::int64_t kTweetCollectPageLimit = 10;
    // The entry is no longer collected: the removal counts as done.
    static constexpr std::int64_t kTweetCollectGoneCode = 10073;

    ~OVTweetCollectVC() override;

    std::vector<Ref<OVTweetStoreModel>> collects();
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    std::string segmentTitle() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void refreshTweet() { loadTweet(true); }
    void loadMoreTweet() { loadTweet(false); }
    void loadTweet(bool refresh);
    // Asks first; only the confirm button removes.
    void confirmCancelCollectWithIndex(std::int64_t row);
    void cancelCollectWithIndex(std::int64_t row);
    static Ref<OVTweetUserDynamicModel> tweetModelWithStoreModel(const OVTweetStoreModel& store);
    void tweetPraeseOrCommentNumChange(const Ref<NSObject>& object);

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
    void applyPage(const Ref<NSObject>& reply, bool refresh);
    void removeCollectWithId(std::int64_t id);
    void updateEmptyView();
    void showAutoHideTip(const std::string& text);

    Ref<OVPersonalNoneReplyView> noneDataView_;
    std::vector<std::string> arraysBrowser_;
};
