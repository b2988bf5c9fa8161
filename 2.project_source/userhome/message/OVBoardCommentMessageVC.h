/*
 * Declares a message list that is also a page of a segmented container: some overrides describe
 * the request and its rows, others draw the table and answer taps, and the last two give the
 * page's title and its scroll view.
 */
#pragma once
// The replies to the signed-in user's forum threads and comments ("6-7",
// cache slot 1). A tap opens the thread.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "userhome/message/OVMessageBaseVC.h"

class OVTweetMessageOfBoardCommentModel;

class OVBoardCommentMessageVC : public OVMessageBaseVC, public OVSegmentPageViewControllerDelegate {
public:
    std::string method() override { return "6-7"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override { return 1; }
    ModelClass rowClass() override;

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::string segmentTitle() override;
    // Hands out the list's own table, not a separate view.
    Ref<UIScrollView> streachScrollView() override;

private:
    // Null when the row has no reply; check before use.
    Ref<OVTweetMessageOfBoardCommentModel> replyAt(NSInteger row);
};
