#pragma once
// One floor of a thread with all its replies, 20 a page ("5-4"): the floor on
// top, its replies below. The user answers the floor or a reply in the input
// bar, deletes replies (and the floor) where allowed and reports the floor.
// What changes here reaches the thread page through the shared floor object
// and the floor notifications. Opened without a floor object it loads the
// floor by pid first ("5-5").
#include <cstdint>
#include <string>
#include <vector>

#include "forum/OVForumScreenHud.h"
#include "list/OVBaseMoreViewController.h"

class OVFollowListFollowModel;
class OVFollowReplyModel;
class OVInputBar;
class OVPostSendRetDataModel;
class UIImage;

class OVFollowDetailViewController : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kFollowDetailPageLimit = 20;
    static constexpr std::size_t kFollowPreviewReplies = 4;

    OVFollowDetailViewController();
    ~OVFollowDetailViewController() override;

    // Set by the opener before the screen is shown.
    std::int64_t tid = 0;
    std::int64_t fid = 0;
    // Used only when no floor object is given.
    std::int64_t pid = 0;
    // Shared with the opener: its reply preview changes here.
    Ref<OVFollowListFollowModel> detailFollow;
    Ref<OVFollowReplyModel> replyToReply;
    bool showReplyFirst = false;

    const std::vector<Ref<OVFollowReplyModel>>& replyArray() const { return replyArray_; }
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    Ref<OVInputBar> inputBar();
    OVForumScreenHud& hud() { return hud_; }

    void getFollowDetail();
    void getReplysWithNum(std::int64_t start);
    void answerFollow();
    void answerReply(const Ref<OVFollowReplyModel>& reply);
    void sendReplyWithText(const std::string& text);
    void replySucceedWithModel(const Ref<OVPostSendRetDataModel>& data, const std::string& text);
    void replyFailedWithText(const std::string& text, const std::string& msg);
    void followOperation();
    void confirmDeleteWithPid(std::int64_t pid);
    void deleteReplyWithPid(std::int64_t pid);
    void viewImages(const std::vector<std::string>& urls, std::size_t index);
    void hideKeyBoard();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void didInit() override;

private:
    void refreshTitle();
    void replyPageArrived(std::int64_t start, std::vector<Ref<OVFollowReplyModel>> replies);
    void addReplyFooter();

    std::vector<Ref<OVFollowReplyModel>> replyArray_;
    std::vector<std::string> arraysBrowser_;
    Ref<OVInputBar> inputBar_;
    bool inputBarPlaced_ = false;
    // Asked for at the start; taken once the bar is on screen.
    bool focusWhenPlaced_ = false;
    OVForumScreenHud hud_{Weak<UIViewController>()};
};
