#pragma once
// "选择高校": every university of the shipped list "universities.json",
// grouped under initial letters with an index at the right, a search field
// over name, pinyin and initials, and a first entry "无". A choice goes to
// didSelectedUniversity as a model and the page closes. The list is read and
// grouped off the main thread; a missing or broken list shows an empty state
// and keeps "无".
#include <functional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "list/OVBaseMoreViewController.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UISearchDisplayDelegate.h"

class OVEsportUniversityModel;
class OVPersonalNoneDataView;
class UISearchBar;
class UISearchDisplayController;

class OVUniversityPickerVC : public OVBaseMoreViewController,
                             public UISearchDisplayDelegate,
                             public UISearchBarDelegate {
public:
    using Group = std::vector<Value>;

    std::function<void(const Ref<OVEsportUniversityModel>& university)> didSelectedUniversity;

    // The "无" entry.
    static Value noneUniversity();
    // The entries sorted by "quanPin" and grouped by the first letter of
    // "jianPin" (case kept); the "#" group of the rest comes first.
    static std::vector<Group> getAttenDataBy(std::vector<Value> entries);
    // The search symbol, then one title per group.
    static std::vector<std::string> getAttenSectionBy(const std::vector<Group>& groups);
    // The entries of a shipped list file's text: its objects, "无" first;
    // none when the text is not a JSON array.
    static std::optional<std::vector<Value>> entriesOfList(const std::string& text);
    // The model handed back for an entry.
    static Ref<OVEsportUniversityModel> modelOf(const Value& entry);

    void viewDidLoad() override;
    void buildPrepareData();
    std::vector<Value> searchResultFilter(const std::string& text) const;
    void clearSearchingTableView();
    void refreshUniversityWithCity(const std::string& cityId);
    void loadMoreUniversityWithCity(const std::string& cityId);

    const Ref<UISearchBar>& searchBar();
    const Ref<UISearchDisplayController>& displayer();
    const std::vector<Value>& universities() const { return universities_; }
    const std::vector<Group>& nationData() const { return nationData_; }
    const std::vector<std::string>& sectionTitleArray() const { return sectionTitleArray_; }
    const std::vector<Value>& resultSearchArray() const { return resultSearchArray_; }
    const Ref<OVPersonalNoneDataView>& emptyView() const { return emptyView_; }

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    NSInteger tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title,
                                                   NSInteger index) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;
    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController& controller,
                                                                 const std::string& searchString) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController& controller) override;

private:
    bool isResultsTable(const UITableView& table) const;
    void showList(std::vector<Value> list, std::vector<Group> groups, std::vector<std::string> titles, bool missing);
    void loadUniversities(bool refresh, const std::string& cityId);
    // Groups a list off the main thread and shows it.
    void prepare(std::vector<Value> list, bool missing);

    Ref<UISearchBar> searchBar_;
    Ref<UISearchDisplayController> displayer_;
    Ref<OVPersonalNoneDataView> emptyView_;
    std::vector<Value> universities_;
    std::vector<Group> nationData_;
    std::vector<std::string> sectionTitleArray_;
    std::vector<Value> resultSearchArray_;
};
