#pragma once
// The chat settings of one peer ("聊天设置"): a switch that blocks the peer on
// the esports server's block list, and a row that clears the conversation's
// history on this device. The opener sets the peer and, optionally, what to
// run once the history is gone.
#include <cstdint>
#include <functional>

#include "list/OVBaseMoreViewController.h"
#include "uikit/UIActionSheetDelegate.h"

class UISwitch;

class OVChatSettingVC : public OVBaseMoreViewController, public UIActionSheetDelegate {
public:
    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    // Run once, after the store reported the history cleared.
    const std::function<void()>& clearChatCompelete() const { return clearChatCompelete_; }
    void setClearChatCompelete(std::function<void()> block) { clearChatCompelete_ = std::move(block); }

    // Made on first use; the user's changes run chatSwitchAction.
    const Ref<UISwitch>& chatSwitch();

    void viewDidLoad() override;
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, std::size_t buttonIndex) override;

    void chatSwitchAction();
    void blockThisUser();
    void unBlockThisUser();
    void queryIfBlockThisUser();

private:
    void clearHistory();

    std::int64_t uid_ = 0;
    std::function<void()> clearChatCompelete_;
    Ref<UISwitch> chatSwitch_;
};
