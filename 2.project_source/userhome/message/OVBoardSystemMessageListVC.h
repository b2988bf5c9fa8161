#pragma once
// The forum's system notices to the signed-in user ("6-5", cache slot 2), in
// the rows of the system notices, each under a line. The opener titles it.
#include "userhome/message/OVUpdateMessageVC.h"

class OVBoardSystemMessageListVC : public OVUpdateMessageVC {
public:
    std::string method() override { return "6-5"; }
    Value buildParamsWithStart(std::int64_t start, std::int64_t limit) override;
    int messageType() override { return 2; }
    ModelClass rowClass() override;

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    std::string titleKey() override { return ""; }
    std::optional<std::pair<std::string, std::int64_t>> noticeAt(NSInteger row) override;
};
