/*
 * Lists a university's administrators in section 0 and its players in section 1, with a search bar
 * whose matches appear in a second table. Pull-to-refresh starts two independent requests, one for
 * the administrators and one for the first page of players, and each successful reply reloads the
 * table by itself. The data source and delegate methods serve both tables, so they ask
 * isResultsTable who is calling. Medals and follow types arrive later in relations_ and trigger
 * further reloads. Search filters the players already loaded and sends no request.
 */
#include "esports/discovery/OVGameCircleMemberVC.h"

#include <limits>
#include <set>

#include "6_util/OVLocateTool.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "device/location/CLLocation.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/discovery/OVEsportSchoolSearchBar.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportSingleUniversityData.h"
#include "esports/model/OVEsportSingleUniversityRsp.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUsersModelDataRsp.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "foundation/StringFolding.h"
#include "hud/OVHudUtil.h"
#include "router/OVAppInnerJumpHelper.h"
#include "social/circle/OVCircleAdminCell.h"
#include "social/nearby/OVPlayerRelations.h"
#include "uikit/CALayer.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIView.h"
#include "userhome/follow/OVAttenHeaderView.h"
#include "userhome/home/OVTweetHomeVC.h"

OV_REGISTER_CLASS(OVGameCircleMemberVC);

namespace {
constexpr const char* kMemberPlayerCellId = "OVLocalFriendsCell";
constexpr const char* kMemberAdminCellId = "OVCircleAdminCell";
// Section numbers of the main table; they must stay below the count that
// numberOfSectionsInTableView returns for it.
constexpr NSInteger kMemberAdminSection = 0;
constexpr NSInteger kMemberPlayerSection = 1;
constexpr CGFloat kMemberAdminHeaderHeight = 35;
constexpr float kMemberAnyRange = std::numeric_limits<float>::max();

}  // namespace

// Detaches the bar so that, if something else still holds it, it no longer calls this controller.
// It reads the field directly, because the searchBar() getter would build a new bar during
// destruction.
OVGameCircleMemberVC::~OVGameCircleMemberVC() {
    if (searchBar_) searchBar_->setDelegate({});
}

// Usable only after didInit, which creates relations_; the same holds for followTypeDic.
const std::map<std::string, std::vector<std::int64_t>>& OVGameCircleMemberVC::metaDic() const {
    return relations_->metaDic;
}

const std::map<std::string, std::int32_t>& OVGameCircleMemberVC::followTypeDic() const {
    return relations_->followTypeDic;
}

// Rows that are null or of another type are skipped, so a position in this list need not equal the
// row in dataArray(). Use playerAt to go from a table row to a player.
std::vector<Ref<OVEsportUserModel>> OVGameCircleMemberVC::players() {
    std::vector<Ref<OVEsportUserModel>> list;
    for (const auto& row : dataArray()) {
        if (auto user = std::dynamic_pointer_cast<OVEsportUserModel>(row)) list.push_back(user);
    }
    return list;
}

const Ref<UISearchBar>& OVGameCircleMemberVC::searchBar() {
    if (!searchBar_) {
        searchBar_ = OVEsportSchoolSearchBar::make(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 44},
                                                   "输入关键字搜索");
        searchBar_->setDelegate(weakSelf<OVGameCircleMemberVC>());
    }
    return searchBar_;
}

const Ref<UISearchDisplayController>& OVGameCircleMemberVC::displayer() {
    if (!displayer_) {
        // The display passes the bar's calls on to the delegate the bar has now.
        searchBar();
        displayer_ = New<UISearchDisplayController>(searchBar_, weakSelf<UIViewController>());
        displayer_->setDelegate(weakSelf<OVGameCircleMemberVC>());
        displayer_->setSearchResultsDataSource(weakSelf<OVGameCircleMemberVC>());
        displayer_->setSearchResultsDelegate(weakSelf<OVGameCircleMemberVC>());
    }
    return displayer_;
}

// Compares addresses, and uses the field rather than displayer() so that a data source call never
// creates the search display. Until that display exists, every table counts as the main one.
bool OVGameCircleMemberVC::isResultsTable(const UITableView& table) const {
    return displayer_ && &table == displayer_->searchResultsTableView().get();
}

bool OVGameCircleMemberVC::isSearching() const { return displayer_ && displayer_->isActive(); }

void OVGameCircleMemberVC::didInit() {
    OVBaseMoreViewController::didInit();
    relations_ = New<OVPlayerRelations>();
}

void OVGameCircleMemberVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    auto table = tableView();
    table->setTableHeaderView(searchBar());
    table->registerClass<OVLocalFriendsCell>(kMemberPlayerCellId);
    table->registerClass<OVCircleAdminCell>(kMemberAdminCellId);
    table->registerHeaderFooterClass<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    // The results table is a separate table with its own cell registrations, so the player cell
    // has to be registered a second time. It needs no administrator cell because it lists players
    // only.
    displayer()->searchResultsTableView()->registerClass<OVLocalFriendsCell>(kMemberPlayerCellId);

    const Weak<OVGameCircleMemberVC> weak = weakSelf<OVGameCircleMemberVC>();
    auto locator = OVLocateTool::instance();
    // A successful update is only stored and starts no reload. A request sent before the first one
    // arrives goes out with 0, 0 as coordinates, and later requests use the stored location. A
    // failed update keeps the previous one.
    locator->setLocateToolUpdateLocationHandle([weak](const Ref<CLLocation>& location, bool ok, double, double) {
        auto self = weak.lock();
        if (self && ok) self->location_ = location;
    });
    locator->startLocate();

    // Set before beginingRefresh below, so the first refresh has a block to run. The block holds
    // the page weakly, since the page would otherwise keep itself alive through its own refresh
    // control.
    addHeaderRefreshBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->loadAdminOfUniversity();
        self->refreshMembers();
    });
    beginingRefresh();
}

void OVGameCircleMemberVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    // Ends an active search before the page goes away; isSearching already ensures that displayer_
    // exists.
    if (isSearching()) displayer_->setActive(false, true);
}

void OVGameCircleMemberVC::refreshMembers() { loadCollegsMembers(true, kPageLimit, 0); }

// The next offset is the number of rows held. Every entry of a reply is appended, even one that
// playerAt cannot use, so the count stays in step with the server: after 40 stored rows the next
// request starts at 40.
void OVGameCircleMemberVC::loadMoreMembers() {
    loadCollegsMembers(false, kPageLimit, static_cast<std::int64_t>(dataArray().size()));
}

// Serves both the first page and later ones; refresh decides whether the reply replaces the rows
// or is appended. The old rows are cleared only once a good reply is in hand, so a failed refresh
// leaves the list on screen. Without a location both coordinates are 0.
void OVGameCircleMemberVC::loadCollegsMembers(bool refresh, std::int64_t limit, std::int64_t start) {
    const double latitude = location_ ? location_->coordinate().latitude : 0;
    const double longitude = location_ ? location_->coordinate().longitude : 0;
    ProgressHUD::showHUDAddedTo(view(), true);
    const Weak<OVGameCircleMemberVC> weak = weakSelf<OVGameCircleMemberVC>();
    OVMatchApiClient::queryEsportUserInTheSameCity(
        "", uiniversityId, latitude, longitude, kMemberAnyRange, 0, start, limit,
        [weak, refresh, limit](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            // Runs before the reply is checked, so the refresh state is handled for a rejected
            // reply as well as a good one.
            self->afterRequstBeforeReloadData();
            auto rsp = std::dynamic_pointer_cast<OVEsportUsersModelRsp>(reply);
            // A reply of another type or with a nonzero error code leaves the rows and the footer
            // as they were.
            if (!rsp || rsp->esport_error != 0) return;
            std::vector<Ref<OVEsportUserModel>> users;
            if (rsp->data) users = rsp->data->users;
            auto& rows = self->dataArray();
            if (refresh) rows.clear();
            rows.insert(rows.end(), users.begin(), users.end());
            // A short page means the end of the list. With a limit of 10, a reply of 7 removes the
            // footer, while a reply of 10 sets it up for another page. If the total is an exact
            // multiple of the limit, one last request returns no users and removes it then.
            if (static_cast<std::int64_t>(users.size()) < limit) {
                self->removeFooterView();
            } else {
                self->addFooterRefreshBlock([weak] {
                    if (auto page = weak.lock()) page->loadMoreMembers();
                });
            }
            // Only the users of this page are looked up, not the whole list. The reload below
            // shows them at once, and the lookups reload the table again when they finish.
            if (!users.empty()) {
                self->loadMetaWithArray(users);
                self->loadFollowTypeWithArray(users);
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            self->afterRequstBeforeReloadData();
            OVHudUtil::showErrorHudMessage("加载失败", self->view());
        });
}

// Replaces the administrators as a whole. A good reply without a university empties the list,
// which makes the table show its placeholder row; a reply with an error code keeps the old list.
// It runs beside the player request, so neither may rely on the other having finished.
void OVGameCircleMemberVC::loadAdminOfUniversity() {
    const Weak<OVGameCircleMemberVC> weak = weakSelf<OVGameCircleMemberVC>();
    OVMatchApiClient::queryInfoOfUniversity(
        uiniversityId,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto rsp = std::dynamic_pointer_cast<OVEsportSingleUniversityRsp>(reply);
            if (!self || !rsp || rsp->esport_error != 0) return;
            const auto university = rsp->data ? rsp->data->university : nullptr;
            self->adminArray_ = university ? university->administrator : std::vector<Ref<OVEsportUserModel>>{};
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) OVHudUtil::showErrorHudMessage("加载失败", self->view());
        });
}

void OVGameCircleMemberVC::loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users) {
    // The administrators' medals come with every page.
    auto withAdmins = users;
    // Appended to a copy, so the caller's page of players stays unchanged for the follow type
    // request, which does not include the administrators.
    withAdmins.insert(withAdmins.end(), adminArray_.begin(), adminArray_.end());
    const Weak<OVGameCircleMemberVC> weak = weakSelf<OVGameCircleMemberVC>();
    relations_->loadMetaWithArray(withAdmins, [weak] {
        if (auto self = weak.lock()) self->tableView()->reloadData();
    });
}

void OVGameCircleMemberVC::loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users) {
    const Weak<OVGameCircleMemberVC> weak = weakSelf<OVGameCircleMemberVC>();
    relations_->loadFollowTypeWithArray(users, [weak] {
        if (auto self = weak.lock()) self->tableView()->reloadData();
    });
}

// Matches by name within the loaded players and keeps their order. Case and accents are ignored,
// so "jose" finds "José". Players on pages not yet loaded cannot be found.
std::vector<Ref<OVEsportUserModel>> OVGameCircleMemberVC::searchResultFilter(const std::string& text) {
    std::vector<Ref<OVEsportUserModel>> found;
    for (const auto& player : players()) {
        if (str::containsIgnoringCaseAndDiacritics(player->name, text)) found.push_back(player);
    }
    return found;
}

void OVGameCircleMemberVC::clearSearchingTableView() {
    resultSearchArray_.clear();
    if (displayer_) displayer_->searchResultsTableView()->reloadData();
}

// Null for a row past the end or an entry of another type, so callers have to cope with a missing
// player.
Ref<OVEsportUserModel> OVGameCircleMemberVC::playerAt(std::size_t row) {
    return row < dataArray().size() ? std::dynamic_pointer_cast<OVEsportUserModel>(dataArray()[row]) : nullptr;
}

NSInteger OVGameCircleMemberVC::numberOfSectionsInTableView(UITableView& tableView) {
    return isResultsTable(tableView) ? 1 : 2;
}

NSInteger OVGameCircleMemberVC::tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) {
    if (isResultsTable(tableView)) return static_cast<NSInteger>(resultSearchArray_.size());
    // An empty administrator section still reports one row. That row 0 lies outside adminArray_,
    // which is how the cell method knows to draw the placeholder and the tap handler knows to open
    // nothing.
    if (section == kMemberAdminSection) return adminArray_.empty() ? 1 : static_cast<NSInteger>(adminArray_.size());
    return static_cast<NSInteger>(dataArray().size());
}

// Makes player cells for both tables. The flag is only ever set to true, which works because each
// table reuses its own cells: one marked in the main table does not turn up among the results. The
// player may be null when the row has no match.
Ref<OVLocalFriendsCell> OVGameCircleMemberVC::playerCell(UITableView& table, const Ref<OVEsportUserModel>& player,
                                                         bool inMainTable) {
    auto cell = std::dynamic_pointer_cast<OVLocalFriendsCell>(table.dequeueReusableCellWithIdentifier(kMemberPlayerCellId));
    if (!cell) cell = New<OVLocalFriendsCell>(UITableViewCellStyle::Default, kMemberPlayerCellId);
    relations_->showPlayerInCell(*cell, player);
    if (inMainTable) cell->setIsFromCollegs(true);
    cell->setDelegate(weakSelf<OVGameCircleMemberVC>());
    return cell;
}

Ref<UITableViewCell> OVGameCircleMemberVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isResultsTable(tableView)) {
        return playerCell(tableView, row < resultSearchArray_.size() ? resultSearchArray_[row] : nullptr, false);
    }
    if (indexPath.section() == kMemberPlayerSection) return playerCell(tableView, playerAt(row), true);
    auto cell = std::dynamic_pointer_cast<OVCircleAdminCell>(tableView.dequeueReusableCellWithIdentifier(kMemberAdminCellId));
    if (!cell) cell = New<OVCircleAdminCell>(UITableViewCellStyle::Default, kMemberAdminCellId);
    if (row < adminArray_.size()) {
        const auto& admin = adminArray_[row];
        cell->setUser(admin);
        // Medals are stored under the uid as decimal text, so uid 42 is looked up as "42". A null
        // administrator takes the end iterator and skips the lookup.
        const auto& medals = relations_->metaDic;
        const auto found = admin ? medals.find(std::to_string(admin->uid)) : medals.end();
        if (found != medals.end()) cell->showMetaInfo(found->second);
        cell->setNullData(false);
    } else {
        cell->setUser(nullptr);
        cell->setNullData(true);
    }
    return cell;
}

std::optional<CGFloat> OVGameCircleMemberVC::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isResultsTable(tableView)) {
        return OVLocalFriendsCell::cellHeightWithModel(row < resultSearchArray_.size() ? resultSearchArray_[row] : nullptr,
                                                       false);
    }
    // The placeholder row gets the same fixed height as a real administrator.
    if (indexPath.section() == kMemberAdminSection) return OVCircleAdminCell::kRowHeight;
    return OVLocalFriendsCell::cellHeightWithModel(playerAt(row), false);
}

std::optional<CGFloat> OVGameCircleMemberVC::tableViewHeightForHeaderInSection(UITableView& tableView,
                                                                             NSInteger section) {
    // Must agree with tableViewViewForHeaderInSection: wherever that returns no view, the height
    // here is 0, so no blank band is left.
    return !isResultsTable(tableView) && section == kMemberAdminSection ? kMemberAdminHeaderHeight : 0;
}

Ref<UIView> OVGameCircleMemberVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) {
    if (isResultsTable(tableView) || section != kMemberAdminSection) return nullptr;
    auto header = std::dynamic_pointer_cast<OVAttenHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(OVAttenHeaderView::kReuseIdentifier));
    if (!header) header = New<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    header->setTitle(kAdminTitle);
    return header;
}

// Finds the user from the table and section that were tapped, then pushes their home page. The row
// is deselected first, so the highlight also clears when nothing opens, as with the placeholder
// row or a page outside a navigation controller.
void OVGameCircleMemberVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    Ref<OVEsportUserModel> user;
    if (isResultsTable(tableView)) {
        if (row < resultSearchArray_.size()) user = resultSearchArray_[row];
    } else if (indexPath.section() == kMemberPlayerSection) {
        user = playerAt(row);
    } else if (row < adminArray_.size()) {
        user = adminArray_[row];
    }
    auto nav = navigationController();
    if (!user || !nav) return;
    nav->pushViewController(OVTweetHomeVC::getUserOrClanHomeVCWithUid(user->uid), true);
}

bool OVGameCircleMemberVC::searchBarShouldBeginEditing(UISearchBar&) {
    // Going through the getter builds the search display if needed, which is what allows the
    // direct use of displayer_ on the next lines.
    displayer()->setActive(true, true);
    // A tap on the dimmed list ends the search: say so to assistive technology.
    if (const auto& dimming = displayer_->dimmingView()) dimming->setAccessibilityLabel("结束搜索");
    return true;
}

void OVGameCircleMemberVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    // Empty text means no search, so the matches are dropped instead of being filtered with an
    // empty string.
    if (searchText.empty()) {
        clearSearchingTableView();
        return;
    }
    resultSearchArray_ = searchResultFilter(searchText);
    displayer()->searchResultsTableView()->reloadData();
}

bool OVGameCircleMemberVC::searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController&,
                                                                                  const std::string& searchString) {
    // Computes the same matches as searchBarTextDidChange does for non-empty text, so the order in
    // which the two callbacks arrive does not matter then. Returning false only tells the display
    // not to reload for this string; the array has already been replaced.
    resultSearchArray_ = searchResultFilter(searchString);
    return !resultSearchArray_.empty();
}

void OVGameCircleMemberVC::searchDisplayControllerDidEndSearch(UISearchDisplayController&) {
    // Makes the bar the main table's header again once the search has ended, then drops the
    // matches so the next search does not open with old rows.
    tableView()->setTableHeaderView(searchBar());
    clearSearchingTableView();
}

// Works back from the tapped cell to its player: the active table gives the index path, and that
// table's list gives the model. A cell that is no longer in the table has no index path, and the
// tap is ignored.
void OVGameCircleMemberVC::tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) {
    const bool searching = isSearching();
    auto table = searching ? displayer_->searchResultsTableView() : tableView();
    const auto indexPath = table->indexPathForCell(cell);
    if (!indexPath) return;
    const auto row = static_cast<std::size_t>(indexPath->row());
    Ref<OVEsportUserModel> player;
    if (searching) {
        if (row < resultSearchArray_.size()) player = resultSearchArray_[row];
    } else {
        player = playerAt(row);
    }
    if (!player) return;
    const std::int64_t uid = player->uid;
    const Weak<OVGameCircleMemberVC> weak = weakSelf<OVGameCircleMemberVC>();
    const NSIndexPath tapped = *indexPath;
    // The callback keeps the uid, not the row, to identify the player, because the lists may have
    // changed by the time it runs. The searching flag is also the one from the moment of the tap,
    // so the row is redrawn in the table where the tap happened.
    OVPlayerRelations::tapFollow(uid, followType, view(), [weak, uid, searching, tapped](std::int32_t next) {
        auto self = weak.lock();
        if (!self) return;
        // Only a player the batch answered for keeps a type.
        auto& types = self->relations_->followTypeDic;
        if (auto stored = types.find(std::to_string(uid)); stored != types.end()) stored->second = next;
        // The tapped path is valid only in the results table. The same player may be row 0 there
        // and row 7 in the main list, so the main table is reloaded as a whole.
        if (searching && self->displayer_) {
            self->displayer_->searchResultsTableView()->reloadRowsAtIndexPaths({tapped}, UITableViewRowAnimation::None);
            self->tableView()->reloadData();
        } else {
            self->tableView()->reloadRowsAtIndexPaths({tapped}, UITableViewRowAnimation::None);
        }
        // Sent after the stored type and the tables are updated, and also when no type was stored
        // for this player. Listeners get the uid as text and the new type as a number.
        NSNotificationCenter::defaultCenter().post(kFollowChangeNotification, nullptr,
                                                   Value{{"userId", std::to_string(uid)}, {"followType", next}});
    });
}

void OVGameCircleMemberVC::tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell&,
                                                               const Ref<OVEsportMatchDetailModel>& detail) {
    // A cell that passes no match detail opens nothing.
    if (detail) OVAppInnerJumpHelper::jumpToUnprofessionalMatchDetailWithId(detail->id_, navigationController());
}
