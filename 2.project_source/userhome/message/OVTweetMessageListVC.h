#pragma once
// The micro-blog notices of one kind ("6-4"): likes (1), comments (2) or
// mentions (3); any other kind has no cache and leaves the counter alone.
// A tap opens the entry the notice is about; a notice without that entry
// opens nothing.
#include "container/OVSegmentPageViewControllerDelegate.h"
#include "userhome/message/OVMessageBaseVC.h"

class OVTweetMessageNoReadOfDynamicModel;

class OVTweetMessageListVC : public OVMessageBaseVC, public OVSegmentPageViewControllerDelegate {
public:
    static constexpr int kKindLikes = 1;
    static constexpr int kKindComments = 2;
    static constexpr int kKindMentions = 3;
    // The screen class the entry detail is opened as, through the router.
    static constexpr const char* kTweetDetailScreen = "OVTweetDetailVC";

    static Ref<OVTweetMessageListVC> listOfKind(int kind);

    int tweetNoReadType() const { return tweetNoReadType_; }
    void setTweetNoReadType(int kind) { tweetNoReadType_ = kind; }

    std::string method() override { return "6-4"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override;
    ModelClass rowClass() override;
    void jumpToUserHomePage(std::int64_t uid);

    void viewDidLoad() override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::string segmentTitle() override;
    Ref<UIScrollView> streachScrollView() override;

private:
    Ref<OVTweetMessageNoReadOfDynamicModel> noticeAt(NSInteger row);

    int tweetNoReadType_ = 0;
};
