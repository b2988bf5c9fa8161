/*
 * Keeps a paged list of players in dataArray() and shows it as OVLocalFriendsCell rows. A reply
 * passes through applyPlayersReply, which updates the rows and footer, then asks relations_ for
 * the new players' medals and follow types; their callbacks reload the table, and each cell is
 * filled through relations_ again. Failed requests go to applyPlayersFailure.
 */
#include "social/nearby/OVPlayerListVC.h"

#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUsersModelDataRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "hud/OVHudUtil.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/home/OVTweetHomeVC.h"

// Rows of another type are left out, so positions here can differ from table rows; use playerAt
// for those.
std::vector<Ref<OVEsportUserModel>> OVPlayerListVC::players() {
    std::vector<Ref<OVEsportUserModel>> list;
    for (const auto& row : dataArray()) {
        if (auto user = std::dynamic_pointer_cast<OVEsportUserModel>(row)) list.push_back(user);
    }
    return list;
}

// Null for a row past the end or of another type. A negative index turns into a huge unsigned one
// and also ends as null.
Ref<OVEsportUserModel> OVPlayerListVC::playerAt(std::size_t row) {
    return row < dataArray().size() ? std::dynamic_pointer_cast<OVEsportUserModel>(dataArray()[row]) : nullptr;
}

void OVPlayerListVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->registerClass<OVLocalFriendsCell>(kPlayerCellId);
}

void OVPlayerListVC::loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users) {
    Weak<OVPlayerListVC> weak = weakSelf<OVPlayerListVC>();
    relations_->loadMetaWithArray(users, [weak] {
        if (auto self = weak.lock()) self->tableView()->reloadData();
    });
}

void OVPlayerListVC::loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users) {
    Weak<OVPlayerListVC> weak = weakSelf<OVPlayerListVC>();
    relations_->loadFollowTypeWithArray(users, [weak] {
        if (auto self = weak.lock()) self->tableView()->reloadData();
    });
}

// Ends the loading state first, so even a rejected reply hides the HUD. False means the rows were
// left untouched. A reply without data is still a success with no players: on the first page it
// clears the list and shows emptyView.
bool OVPlayerListVC::applyPlayersReply(const Ref<NSObject>& reply, bool firstPage, std::int64_t limit,
                                       const std::function<void()>& loadMore, const Ref<UIView>& emptyView) {
    afterRequstBeforeReloadData();
    ProgressHUD::hideHUDForView(view(), true);
    auto rsp = std::dynamic_pointer_cast<OVEsportUsersModelRsp>(reply);
    if (!rsp || rsp->esport_error != 0) return false;
    std::vector<Ref<OVEsportUserModel>> users;
    if (rsp->data) users = rsp->data->users;
    auto& rows = dataArray();
    if (firstPage) rows.clear();
    rows.insert(rows.end(), users.begin(), users.end());
    // A short page is taken as the last. With a limit of 20, 19 players remove the footer, while
    // 20 keep it and may lead to one empty page.
    if (users.size() < static_cast<std::size_t>(limit)) {
        removeFooterView();
    } else {
        addFooterRefreshBlock(loadMore);
    }
    tableView()->setBackgroundView(rows.empty() ? emptyView : nullptr);
    // Asks only for this page's players, not for the rows already there.
    if (!users.empty()) {
        loadMetaWithArray(users);
        loadFollowTypeWithArray(users);
    }
    tableView()->reloadData();
    return true;
}

// The rows stay, so a failed page does not cost the user the ones already loaded.
void OVPlayerListVC::applyPlayersFailure() {
    afterRequstBeforeReloadData();
    ProgressHUD::hideHUDForView(view(), true);
    OVHudUtil::showText("请求失败");
}

NSInteger OVPlayerListVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVPlayerListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                   const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVLocalFriendsCell>(tableView.dequeueReusableCellWithIdentifier(kPlayerCellId));
    if (!cell) cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, kPlayerCellId);
    configurePlayerCell(*cell);
    relations_->showPlayerInCell(*cell, playerAt(static_cast<std::size_t>(indexPath.row())));
    cell->setDelegate(weakSelf<OVPlayerListVC>());
    return cell;
}

std::optional<CGFloat> OVPlayerListVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return OVLocalFriendsCell::cellHeightWithModel(playerAt(static_cast<std::size_t>(indexPath.row())), false);
}

void OVPlayerListVC::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto nav = navigationController();
    const auto player = playerAt(static_cast<std::size_t>(indexPath.row()));
    // Checked before the page is built, since that reads the player's uid.
    if (!nav || !player) return;
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(player->uid);
    // Has to be set before the push, which is when the navigation controller reads it.
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}
