/*
 * Declares a follow list that carries a second table of search suggestions. The base class keeps
 * the followed people, while this class adds the search display controller, the suggestions and
 * the keyword. Since both tables report to the same object, the overrides choose their answer by
 * the table passed in, and an override added later needs the same test.
 */
#pragma once
// "添加新成员": the people a user follows with "邀请组队" on every row; the
// search bar on top suggests searches over all users or the game accounts
// of one realm, which open the member search.
#include <string>
#include <vector>

#include "social/corps/OVCorpsFollowListVC.h"
#include "uikit/UISearchDisplayDelegate.h"

class OVSearchMembersObject;
class UISearchDisplayController;

class OVCorpsAddMemberVC : public OVCorpsFollowListVC, public UISearchDisplayDelegate {
public:
    const std::vector<Ref<OVSearchMembersObject>>& resultSearchArray() const { return resultSearchArray_; }
    const std::string& keyWord() const { return keyWord_; }
    // Creates the controller when there is none, so code that merely wants to know whether one
    // exists should test displayer_.
    const Ref<UISearchDisplayController>& displayer();

    // Returns the suggestions without storing them; the callers assign the result to
    // resultSearchArray_.
    std::vector<Ref<OVSearchMembersObject>> searchResultFilter(const std::string& text) const;
    void clearSearchingTableView();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // The follow list's answers, or the suggestions' for their own table.
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController& controller,
                                                                 const std::string& searchString) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController& controller) override;

protected:
    std::string searchPlaceholder() const override { return "请搜索随纪全称/随纪UID/角色名称/游戏ID"; }

private:
    // To be asked before a section or row is used, because the index paths of the two tables
    // overlap.
    bool isSuggestionTable(const UITableView& tableView) const;
    void pushMemberSearch(const Ref<OVSearchMembersObject>& search);

    // Null until displayer() is first called.
    Ref<UISearchDisplayController> displayer_;
    // The index is the suggestion's table row, and row 0 is treated specially on selection, so the
    // order matters. Replaced as a whole on each text change and emptied when the search ends.
    std::vector<Ref<OVSearchMembersObject>> resultSearchArray_;
    // Kept apart from the suggestions because the search button reads it after closing the search,
    // which clears them.
    std::string keyWord_;
};
