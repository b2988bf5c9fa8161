#pragma once
// "参与的人": every player entered in one amateur match, twenty a page, in
// the shared player row with the player's team, medals and follow state,
// and a "加入战队" button that applies to join that player's team.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/nearby/OVLocalFriendsCell.h"

class NSNotification;
class OVEsportMatchJoinUserModel;
class OVPersonalNoneReplyView;

class OVEsportMatchJoinUserVC : public OVBaseMoreViewController, public OVLocalFriendsCellDelegate {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr NSInteger kJoinButtonTag = 111;
    // Teams of more members than this are full.
    static constexpr std::size_t kMaxTeamMembers = 6;
    static constexpr const char* kCellIdentifier = "localFriendsCellIdentifier";

    OVEsportMatchJoinUserVC();
    ~OVEsportMatchJoinUserVC() override;

    const std::string& matchId() const { return matchId_; }
    void setMatchId(const std::string& matchId) { matchId_ = matchId; }
    bool hadJoinMatch() const { return hadJoinMatch_; }
    void setHadJoinMatch(bool joined) { hadJoinMatch_ = joined; }
    // uid → the medal codes of that player; only grows while the page lives.
    const std::map<std::string, std::vector<std::int64_t>>& metaDic() const { return metaDic_; }
    // uid (decimal) → follow type 0..3; only grows while the page lives.
    const std::map<std::string, std::int32_t>& followTypeDic() const { return followTypeDic_; }
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    std::vector<Ref<OVEsportMatchJoinUserModel>> joinUsers();

    void viewDidLoad() override;
    void getJionUser(bool isRefresh);
    void loadMetaWithArray(const std::vector<Ref<OVEsportMatchJoinUserModel>>& entries);
    void loadFollowTypeWithArray(const std::vector<Ref<OVEsportMatchJoinUserModel>>& entries);
    void followtypeChangeNotice(const NSNotification& notification);
    void joinTeamOf(const Ref<OVEsportMatchJoinUserModel>& entry);
    // The entry's team hung on its user, as the player row reads it.
    static void attachTeamToUser(const OVEsportMatchJoinUserModel& entry);

    void tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) override;
    void tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell& cell,
                                             const Ref<OVEsportMatchDetailModel>& detail) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    Ref<OVEsportMatchJoinUserModel> entryAt(std::size_t row);

    std::string matchId_;
    bool hadJoinMatch_ = false;
    std::map<std::string, std::vector<std::int64_t>> metaDic_;
    std::map<std::string, std::int32_t> followTypeDic_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
};
