#pragma once
// The message centre "消息": one row per kind of notice with its unread count
// (section 0) and one row per recent private chat, newest first (section 1).
// While it exists it listens to the chat engine and keeps the chat rows in
// step with the chat store. A notice row opens that kind's list, a chat row
// the conversation.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManagerDelegate.h"
#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVChatMessageEntity;
class OVIMMessageData;
class UITableView;

class OVIMMessageViewController : public OVBaseViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public OVChatMessageManagerDelegate {
public:
    ~OVIMMessageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Made on first use: grouped, the category row registered.
    const Ref<UITableView>& tableView();
    // Made in viewDidLoad; null before.
    const Ref<OVIMMessageData>& messageData() const { return messageData_; }
    // One entry per chat session, newest first. Main thread only.
    std::vector<Ref<OVChatMessageEntity>>& recentMessageList() { return recentMessageList_; }

    // Reads every recent row of the store and reloads.
    void loadRecentData();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                     const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The chat engine.
    void didReceiveMessage(const Ref<OVChatMessageEntity>& message) override;
    void didSuccessSendMessage(const std::string& localMessageId) override;
    void removeRecentHistroyForSession(const std::string& sessionId) override;
    void deleteChatMessageMayChangeRecentMessage(const std::string& sessionId) override;
    void messageHasRedForSession(const std::string& sessionId) override;
    void notiHasUpdateContact(const Ref<OVChatUserInfoEntity>& contact) override;

private:
    // Index of the session's entry in the current list; -1 when absent.
    NSInteger indexOfSession(const std::string& sessionId) const;
    // Finds the session on a copy of the list off the main thread, then runs
    // `apply` on the main thread with the session's index there (-1 when gone).
    // The applies run in the order of the calls, whichever search ends first:
    // two messages arriving together leave the later one on the row.
    void findSession(const std::string& sessionId, std::function<void(NSInteger index)> apply);
    struct SessionSearch;
    void applyAnsweredSearches();
    void sessionUpdate(const Ref<OVChatMessageEntity>& message);
    void recentRowRefresh(const std::string& sessionId);
    void sortRecentList();
    void removeRecentRow(NSInteger index);
    void confirmDeleteSession(const std::string& sessionId);
    void reloadRecentRowOfUid(std::int64_t uid);

    Ref<UITableView> tableView_;
    Ref<OVIMMessageData> messageData_;
    std::vector<Ref<OVChatMessageEntity>> recentMessageList_;
    // Searches not yet applied, oldest first. Main thread only.
    std::deque<std::shared_ptr<SessionSearch>> pendingSearches_;
};
