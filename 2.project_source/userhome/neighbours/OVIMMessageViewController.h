#pragma once
// The message centre "消息": one row per kind of notice with its unread
// count; a row opens that kind's notice screen through the jump router, so
// kinds whose screens are not built yet open the router's stand-in.
//
// Least form until the chat screens land: the recent private chats (the
// second section, fed by the chat database and the chat manager) and the
// team-invitation count (a query of the esports server) are left out, so
// the table has only the notice section and the team-invitation row never
// shows its dot.
#include <memory>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVIMMessageData;
class UITableView;

class OVIMMessageViewController : public OVBaseViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate {
public:
    void viewDidLoad() override;

    // Made on first use: grouped, the category row registered.
    const Ref<UITableView>& tableView();
    // Made in viewDidLoad; null before.
    const Ref<OVIMMessageData>& messageData() const { return messageData_; }

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<UITableView> tableView_;
    Ref<OVIMMessageData> messageData_;
};
