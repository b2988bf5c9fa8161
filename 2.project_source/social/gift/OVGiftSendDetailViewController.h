/*
 * Declares a table screen that is its own data source and delegate. The caller sets the name and
 * ids first and then shows it; loading starts in viewDidLoad, and later pages are appended to the
 * array that the table methods read.
 */
#pragma once
// Gift records: every gift the signed-in user sent ("7-7", no sender set), or
// the gifts one sender gave one receiver, a user or a team account ("7-4"),
// 20 a page.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

class OVPersonalNoneReplyView;
class OVTweetGiftOtherSendOrderDetailModel;
class ProgressHUD;
class UITableView;

class OVGiftSendDetailViewController : public OVBaseViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate {
public:
    // Serves both as the size asked for and as the test for a full page, which decides whether
    // loading more is offered.
    static constexpr std::int64_t kPageSize = 20;
    static constexpr const char* kCellIdentifier = "OVGiftSendDetailCell";

    OVGiftSendDetailViewController();
    ~OVGiftSendDetailViewController() override;

    void setUserName(const std::string& name) { userName_ = name; }
    // Any value but 0 switches the title, the request and the row heading to the records of that
    // sender.
    void setSenderUid(std::int64_t uid) { senderUid_ = uid; }
    void setReceiverUid(std::int64_t uid) { receiverUid_ = uid; }
    void setIsClan(std::int64_t isClan) { isClan_ = isClan; }
    std::int64_t senderUid() const { return senderUid_; }
    std::int64_t receiverUid() const { return receiverUid_; }
    std::int64_t isClan() const { return isClan_; }
    const std::vector<Ref<OVTweetGiftOtherSendOrderDetailModel>>& dataArray() const { return dataArray_; }
    // This and noneDataView create their view on the first call, so use them rather than the
    // fields, which may still be null.
    const Ref<UITableView>& tableView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void viewDidLoad() override;
    void getGiftSendDetailDataIsRefresh(bool isRefresh);
    void addTableViewFooter();
    void removeTableViewFooter();
    void showAutoHideTip(const std::string& text);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::string userName_;
    std::int64_t senderUid_ = 0;
    std::int64_t receiverUid_ = 0;
    std::int64_t isClan_ = 0;
    // Its size is also the start of the next page, so it must hold just the rows the server sent.
    std::vector<Ref<OVTweetGiftOtherSendOrderDetailModel>> dataArray_;
    Ref<UITableView> tableView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    Ref<ProgressHUD> hud_;
};
