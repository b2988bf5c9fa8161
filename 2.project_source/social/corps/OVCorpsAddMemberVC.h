#pragma once
// "添加新成员": the people a user follows, grouped under the pinyin initial of
// their nicknames with an alphabet index, each with "邀请组队"; the search bar
// on top suggests searches over all users or the game accounts of one realm,
// which open the member search.
#include <cstdint>
#include <string>
#include <vector>

#include "list/OVBaseMoreViewController.h"
#include "social/corps/OVCorpsFollowGrouping.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UISearchDisplayDelegate.h"

class OVEsportTeamModel;
class OVPersonalNoneReplyView;
class OVSearchMembersObject;
class UISearchBar;
class UISearchDisplayController;

class OVCorpsAddMemberVC : public OVBaseMoreViewController,
                           public UISearchBarDelegate,
                           public UISearchDisplayDelegate {
public:
    static constexpr std::int64_t kFollowPageSize = 20;

    std::int64_t uid() const { return uid_; }
    void setUid(std::int64_t uid) { uid_ = uid; }
    const Ref<OVEsportTeamModel>& teamModel() const { return teamModel_; }
    void setTeamModel(const Ref<OVEsportTeamModel>& team) { teamModel_ = team; }

    const std::vector<OVCorpsFollowGrouping::Users>& data() const { return data_; }
    const std::vector<std::string>& section() const { return section_; }
    const std::vector<Ref<OVSearchMembersObject>>& resultSearchArray() const { return resultSearchArray_; }
    const std::string& keyWord() const { return keyWord_; }
    const Ref<UISearchBar>& mSearchBar();
    const Ref<UISearchDisplayController>& displayer();
    const Ref<OVPersonalNoneReplyView>& noneDataView();

    void refreshFollow() { loadFollow(true); }
    void loadMoreFollow() { loadFollow(false); }
    void loadFollow(bool refresh);
    void buildPrepareData();
    void inviteFrieds(std::int64_t uid);
    std::vector<Ref<OVSearchMembersObject>> searchResultFilter(const std::string& text) const;
    void clearSearchingTableView();

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The follow list and the suggestion list share these.
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    NSInteger tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title,
                                                   NSInteger index) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController& controller,
                                                                 const std::string& searchString) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController& controller) override;

private:
    bool isSuggestionTable(const UITableView& tableView) const;
    void pushMemberSearch(const Ref<OVSearchMembersObject>& search);

    std::int64_t uid_ = 0;
    Ref<OVEsportTeamModel> teamModel_;
    Ref<UISearchBar> mSearchBar_;
    Ref<UISearchDisplayController> displayer_;
    std::vector<OVCorpsFollowGrouping::Users> data_;
    std::vector<std::string> section_;
    std::vector<Ref<OVSearchMembersObject>> resultSearchArray_;
    std::string keyWord_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    std::uint64_t groupingGeneration_ = 0;
};
