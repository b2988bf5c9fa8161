/*
 * Declares a list controller that serves two tables at once: its own list and the results list of
 * the search display. The table callbacks therefore receive the table they are asked about, and
 * the private isResultsTable is there to tell the two apart. Search matches are kept apart from
 * the administrators, and medals and follow types sit in a shared relations object looked up by
 * uid text. A change to a row rule has to be thought through for both tables.
 */
#pragma once
// The people of one university's esports circle: its administrators in
// "管理员", then its players, nearest first, ten a page, each with the
// visitor's follow type and the player's medals. The search bar narrows the
// loaded players by name, without a request.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/nearby/OVLocalFriendsCell.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UISearchDisplayDelegate.h"

// Forward declarations are enough here because the header only names these types inside Ref,
// pointers or references. A source file that uses their members must include the real headers.
class CLLocation;
class OVEsportUserModel;
class OVPlayerRelations;
class UISearchBar;
class UISearchDisplayController;

class OVGameCircleMemberVC : public OVBaseMoreViewController,
                             public UISearchBarDelegate,
                             public UISearchDisplayDelegate,
                             public OVLocalFriendsCellDelegate {
public:
    static constexpr std::int64_t kPageLimit = 10;
    static constexpr const char* kAdminTitle = "管理员";
    // Notifications are matched by this text, so it must stay equal, letter for letter, to the
    // name the sender posts.
    static constexpr const char* kFollowChangeNotification = "OVMessageTypeOfChangeFollowTypeSuccess";

    std::string uiniversityId;
    bool isMyUniversity = false;

    ~OVGameCircleMemberVC() override;

    // Returns the list by value, unlike adminArray(): the caller gets its own vector, which a
    // later reload cannot change, though it still points to the same user objects.
    std::vector<Ref<OVEsportUserModel>> players();
    const std::vector<Ref<OVEsportUserModel>>& adminArray() const { return adminArray_; }
    const std::vector<Ref<OVEsportUserModel>>& resultSearchArray() const { return resultSearchArray_; }
    // Both maps come back const, so look a uid up with find() or count(); operator[] will not
    // compile on them. A player may have no entry in either.
    const std::map<std::string, std::vector<std::int64_t>>& metaDic() const;
    const std::map<std::string, std::int32_t>& followTypeDic() const;
    const Ref<CLLocation>& location() const { return location_; }
    const Ref<UISearchBar>& searchBar();
    const Ref<UISearchDisplayController>& displayer();
    // The search display is up.
    bool isSearching() const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void refreshMembers();
    void loadMoreMembers();
    // Takes the page bounds together with a refresh flag, so a single loader can serve both a
    // fresh start and a further page.
    void loadCollegsMembers(bool refresh, std::int64_t limit, std::int64_t start);
    void loadAdminOfUniversity();
    void loadMetaWithArray(const std::vector<Ref<OVEsportUserModel>>& users);
    void loadFollowTypeWithArray(const std::vector<Ref<OVEsportUserModel>>& users);
    // The loaded players whose name holds the text, without regard to case
    // or accents, in list order.
    std::vector<Ref<OVEsportUserModel>> searchResultFilter(const std::string& text);
    void clearSearchingTableView();

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;
    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController& controller,
                                                                 const std::string& searchString) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController& controller) override;

    // The cell callbacks carry no row and no player, so the player concerned has to be reached
    // through the cell.
    void tapEachStarImageAtLocalFriendsCell(OVLocalFriendsCell& cell, std::int32_t followType) override;
    void tapForMatchDetailAtLocalFriendsCell(OVLocalFriendsCell& cell,
                                             const Ref<OVEsportMatchDetailModel>& detail) override;

protected:
    void didInit() override;

private:
    bool isResultsTable(const UITableView& table) const;
    // The row is unsigned while an index path counts in signed NSInteger. A negative row would
    // turn into a huge number when cast, so an upper bound check also rejects it.
    Ref<OVEsportUserModel> playerAt(std::size_t row);
    // Takes the player rather than a row, so the same code can build cells from the loaded list
    // and from the search matches.
    Ref<OVLocalFriendsCell> playerCell(UITableView& table, const Ref<OVEsportUserModel>& player, bool inMainTable);

    // No field here holds the loaded players; code reaches them through players().
    std::vector<Ref<OVEsportUserModel>> adminArray_;
    std::vector<Ref<OVEsportUserModel>> resultSearchArray_;
    // Medals and follow types of the loaded players, by uid text.
    Ref<OVPlayerRelations> relations_;
    Ref<CLLocation> location_;
    Ref<UISearchBar> searchBar_;
    Ref<UISearchDisplayController> displayer_;
};
