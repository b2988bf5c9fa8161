#pragma once
// The forum posts that mention the signed-in user ("6-17", cache slot 0):
// who mentioned, the thread's subject, the quoted text and the time. A tap
// opens the thread; a tap on the avatar opens the author's home page.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "userhome/message/OVMessageBaseVC.h"

class OVTweetMessageOfAtMeBoardModel;

class OVBoardAtMeMessageVC : public OVMessageBaseVC, public OVSegmentPageViewControllerDelegate {
public:
    std::string method() override { return "6-17"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override { return 0; }
    ModelClass rowClass() override;

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::string segmentTitle() override;
    Ref<UIScrollView> streachScrollView() override;

private:
    Ref<OVTweetMessageOfAtMeBoardModel> noticeAt(NSInteger row);
};
