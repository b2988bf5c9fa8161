#pragma once
// The base of the lists of esports players (nearby players, the player
// search): player rows with medals and follow state, a tap opening the
// player's home page, and the handling of a page of players that both share.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/nearby/OVLocalFriendsCell.h"
#include "social/nearby/OVPlayerRelations.h"

class OVEsportUserModel;
class OVEsportUsersModelRsp;

class OVPlayerListVC : public OVBaseMoreViewController, public OVLocalFriendsCellDelegate {
public:
    static constexpr const char* kPlayerCellId = "OVLocalFriendsCell";

    const std::map<std::string, std::vector<std::int64_t>>& metaDic() const { return relations_->metaDic; }
    const std::map<std::string, std::int32_t>& followTypeDic() const { return relations_->followTypeDic; }
    std::vector<Ref<OVEsportUserModel>> players();
    Ref<OVEsportUserModel> playerAt(std::size_t row);

    void loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users);
    void loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users);
    // A list reply: ends the spinners; a reply without an esports error
    // replaces (first page) or extends the rows, installs the load-more
    // footer after a full page of `limit` (running `loadMore`) or removes it,
    // shows `emptyView` without rows, asks the page's medals and follow
    // types, and reloads. False for a reply that changes nothing.
    bool applyPlayersReply(const Ref<NSObject>& reply, bool firstPage, std::int64_t limit,
                           const std::function<void()>& loadMore, const Ref<UIView>& emptyView);
    // A failed list request: ends the spinners and shows "请求失败".
    void applyPlayersFailure();

    void viewDidLoad() override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // A subclass's own touches on a filled row.
    virtual void configurePlayerCell(OVLocalFriendsCell&) {}

    Ref<OVPlayerRelations> relations_ = New<OVPlayerRelations>();
};
