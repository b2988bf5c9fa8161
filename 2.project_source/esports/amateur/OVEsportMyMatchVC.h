#pragma once
// The amateur matches a player attends, 20 at a time: the first page of both
// "mine" containers. The own list follows enrolments and team changes made
// elsewhere by loading its first page again.
#include <cstdint>
#include <string>

#include "list/OVBaseMoreViewController.h"

class OVEsportMatchDetailModel;
class OVPersonalNoneReplyView;

class OVEsportMyMatchVC : public OVBaseMoreViewController {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr const char* kNoMatchText = "进入电竞赛事-赛事-全民赛,可以报名参加赛事哦~";
    // Posted elsewhere: an enrolment succeeded, a team was disbanded or left,
    // a temporary team was made.
    static constexpr const char* kMatchEnrollNotification = "OVMessageTypeOfMatchEnroll";
    static constexpr const char* kDisbandLeaveTeamNotification = "OVMessageTypeOfDisBandLeaveTeam";
    static constexpr const char* kCreateTeamNotification = "OVMessageTypeOfCreateTeam";

    ~OVEsportMyMatchVC() override;

    static Ref<OVEsportMyMatchVC> getMyMatchControllerWithUid(std::int64_t uid, bool isMine);

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    bool isMine() const { return isMine_; }
    void setIsMine(bool mine) { isMine_ = mine; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    // The match of a row (null past the end).
    Ref<OVEsportMatchDetailModel> matchAtRow(std::size_t row);

    void viewDidLoad() override;
    void loadMyMatchData(bool fromStart);
    void refreshData() { loadMyMatchData(true); }
    void moreData() { loadMyMatchData(false); }

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void pageArrived(bool fromStart, const Ref<NSObject>& reply);
    void updateEmptyState();

    std::int64_t uid_ = 0;
    bool isMine_ = false;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
