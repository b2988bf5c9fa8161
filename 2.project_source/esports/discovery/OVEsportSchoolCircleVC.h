#pragma once
// The college esports circle: every school of the bundle's
// "universities.json", nationwide or only those of the chosen city, grouped
// by the first letter of their pinyin with an index, the player's own school
// first as "我的高校". A tap opens the school's circle; the search bar opens
// the school search; a player without a school gets "加入" on every row.
// Nothing is fetched: the file ships with the app.
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "list/OVBaseMoreViewController.h"
#include "uikit/UISearchBarDelegate.h"

class OVEsportShoolCircleHeaderView;
class OVEsportUniversityModel;
class OVPersonalNoneReplyView;
class UISearchBar;

class OVEsportSchoolCircleVC : public OVBaseMoreViewController, public UISearchBarDelegate {
public:
    using Groups = std::vector<std::vector<Value>>;

    static constexpr const char* kNoSchoolTip = "该城市暂无高校电竞圈哦~";
    static constexpr const char* kMySchoolTitle = "我的高校";
    static constexpr const char* kMySchoolIndexTitle = "我";
    static constexpr const char* kUniversityChangeNotification = "messageTypeOfModifyPersonalInfo";

    OVEsportSchoolCircleVC();
    ~OVEsportSchoolCircleVC() override;

    // Sorted by "quanPin" and grouped by its first letter (upper and lower
    // case together); entries without a leading letter form one last "#"
    // group; the player's own school, when the profile names one, leads.
    static Groups getCountryDataBy(const std::vector<Value>& schools);
    // The search symbol, then one title per group ("我的高校" for the own
    // school's group).
    static std::vector<std::string> getCountrySectionBy(const Groups& groups);
    // The section titles with the own school's title shortened to "我".
    static std::vector<std::string> indexTitlesFor(const std::vector<std::string>& sectionTitles);
    // The entries of a universities file; empty when it is not an array.
    static std::vector<Value> parseUniversityFile(const std::string& json);
    static std::vector<Value> readUniversityFile();
    // The schools whose "city" holds the city id, without regard to case.
    static std::vector<Value> schoolsOfCity(const std::vector<Value>& schools, const std::string& cityId);
    // The profile's university as a school entry; none without one.
    static std::optional<Value> mySchoolEntry();

    bool isCountryType() const { return isCountryType_; }
    void setIsCountryType(bool on) { isCountryType_ = on; }
    const std::vector<Value>& countryArray() const { return countryArray_; }
    const Groups& countryData() const { return countryData_; }
    const std::vector<std::string>& countrySection() const { return countrySection_; }
    const std::vector<std::string>& countryIndexArray() const { return countryIndexArray_; }
    const std::vector<Value>& cityArray() const { return cityArray_; }
    const Groups& cityData() const { return cityData_; }
    const std::vector<std::string>& citySection() const { return citySection_; }
    const std::vector<std::string>& indexArray() const { return indexArray_; }
    const std::optional<Value>& city() const { return city_; }
    const Ref<OVEsportUniversityModel>& university() const { return university_; }
    const Ref<OVEsportShoolCircleHeaderView>& headerView();
    const Ref<OVPersonalNoneReplyView>& noneDataView();
    const Ref<UISearchBar>& mSearchBar() const { return mSearchBar_; }

    void didInit() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadData();
    void reloadCityData();
    void selectSchool(const Value& school);
    void selectedCityChanged();
    void universityChanged();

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

private:
    // The school of a row of the shown mode; null outside the groups.
    const Value* schoolAt(const NSIndexPath& indexPath) const;
    // City mode's empty-state view when the city has no school.
    void showCityEmptyState();
    const Groups& shownData() const { return isCountryType_ ? countryData_ : cityData_; }
    const std::vector<std::string>& shownSection() const { return isCountryType_ ? countrySection_ : citySection_; }

    bool isCountryType_ = true;
    std::vector<Value> countryArray_;
    Groups countryData_;
    std::vector<std::string> countrySection_;
    std::vector<std::string> countryIndexArray_;
    std::vector<Value> cityArray_;
    Groups cityData_;
    std::vector<std::string> citySection_;
    std::vector<std::string> indexArray_;
    std::optional<Value> city_;
    Ref<OVEsportUniversityModel> university_;
    Ref<OVEsportShoolCircleHeaderView> headerView_;
    Ref<OVPersonalNoneReplyView> noneDataView_;
    Ref<UISearchBar> mSearchBar_;
};
