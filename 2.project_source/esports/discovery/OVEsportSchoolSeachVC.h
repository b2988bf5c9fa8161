#pragma once
// The school search, presented over the college circle: the given schools,
// narrowed as the player types (name, full pinyin or initials, without
// regard to case), each school once and in the given order. A tap closes the
// page and hands the school to the opener.
#include <functional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "list/OVBaseMoreViewController.h"
#include "uikit/UISearchBarDelegate.h"

class UISearchBar;

class OVEsportSchoolSeachVC : public OVBaseMoreViewController, public UISearchBarDelegate {
public:
    using SchoolBlock = std::function<void(const Value& school)>;

    const std::vector<Value>& schoolArrays() const { return schoolArrays_; }
    void setSchoolArrays(std::vector<Value> schools) { schoolArrays_ = std::move(schools); }
    void setSelectedSchoolBlock(SchoolBlock block) { selectedSchoolBlock_ = std::move(block); }
    const Ref<UISearchBar>& mySearchBar();
    const std::vector<Value>& searchResultValuesArray() const { return searchResultValuesArray_; }

    // The schools of a list whose name, quanPin or jianPin holds the text,
    // in list order, each "_id" once.
    static std::vector<Value> searchResultFilter(const std::vector<Value>& schools, const std::string& text);
    std::vector<Value> searchResultFilter(const std::string& text) const;
    void clearSearchingTableView();
    void popToMainVCAction();

    void viewDidLoad() override;
    void viewWillAppearOnce(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                            const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

private:
    std::vector<Value> schoolArrays_;
    SchoolBlock selectedSchoolBlock_;
    Ref<UISearchBar> mySearchBar_;
    std::vector<Value> searchResultValuesArray_;
};
