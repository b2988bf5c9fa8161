#pragma once
// The app's one city picker, titled "城市选择": the located city, a grid of
// hot cities, every city of the bundle's "cities.json" in sections by the
// first letter of its pinyin with an index, and a search. With a
// `didSelectedCity` block it hands the city back; without one it stores the
// city app-wide ("OVFoundMatchSelectedCityKey") and, when its "_id"
// differs from the stored one, posts "OVFoundMatchSelectedCityChangeNotifyKey".
// A city is the dictionary of the file ({"_id", "name", "quanPin",
// "jianPin", "isHot", ...}).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "device/location/CLLocationManagerDelegate.h"
#include "list/OVBaseMoreViewController.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UISearchDisplayDelegate.h"

class CLLocation;
class CLLocationManager;
class UISearchBar;
class UISearchDisplayController;

class OVCitySelectedVC : public OVBaseMoreViewController,
                         public UISearchDisplayDelegate,
                         public UISearchBarDelegate,
                         public CLLocationManagerDelegate {
public:
    static constexpr const char* kSelectedCityKey = "OVFoundMatchSelectedCityKey";
    static constexpr const char* kCityChangeNotification = "OVFoundMatchSelectedCityChangeNotifyKey";
    static constexpr const char* kLocatingText = "定位中...";
    static constexpr const char* kLocateFailedText = "定位失败";
    static constexpr const char* kNoCityText = "无法定位到当前城市";
    static constexpr const char* kUnlistedCityText = "定位到的城市不在列表中，请手动选择";

    ~OVCitySelectedVC() override;

    using Groups = std::vector<std::vector<Value>>;

    // The stored city, or none when none was ever chosen.
    static std::optional<Value> selectedCity();
    // The "_id" text of the stored city; empty when there is none.
    static std::string selectedCityId();

    // Cities sorted by "quanPin" (bytes compared as signed) and grouped by
    // first letter; cities without a leading letter form one last group.
    static Groups getCityDataBy(const std::vector<Value>& cities);
    // The search symbol, "热", then one title per group ("#" for the last).
    static std::vector<std::string> getCitySectionBy(const Groups& groups);
    static std::vector<Value> getHotCityBy(const std::vector<Value>& cities);
    // The cities of the bundle's file; empty when it is missing or broken.
    static std::vector<Value> readCityFile();
    static std::vector<Value> parseCityFile(const std::string& json);

    void setDidSelectedCity(std::function<void(const Value& city)> block) { didSelectedCity_ = std::move(block); }

    const std::vector<Value>& cityArray() const { return cityArray_; }
    const Groups& data() const { return data_; }
    const std::vector<std::string>& section() const { return section_; }
    const std::vector<Value>& hotCitys() const { return hotCitys_; }
    const std::vector<Value>& searchResultValuesArray() const { return searchResults_; }
    const std::string& cityName() const { return cityName_; }
    const std::string& localtionString() const { return localtionString_; }

    const Ref<UISearchBar>& searchBar();
    const Ref<UISearchDisplayController>& searchDisplayVC();
    const Ref<CLLocationManager>& locationManager() const { return locationManager_; }
    // The alert shown when location is off or denied (none otherwise).
    bool showedLocationAlert() const { return showedLocationAlert_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadData();
    void showCities(std::vector<Value> cities, Groups groups, std::vector<std::string> titles, std::vector<Value> hot);
    // Search results for a text: cities whose name, quanPin or jianPin holds
    // it (without regard to case), each "_id" once.
    void searchWithText(const std::string& text);
    void selectCity(const Value& city);
    // A tap on the location row.
    void selectLocatedCity();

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
    void searchBarTextDidEndEditing(UISearchBar& searchBar) override;
    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController& controller,
                                                                 const std::string& searchString) override;
    void searchDisplayControllerDidEndSearch(UISearchDisplayController& controller) override;

    void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) override;
    void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) override;

private:
    bool isResultsTable(const UITableView& table) const;
    void setLocationText(const std::string& text);
    void startLocating();

    std::function<void(const Value& city)> didSelectedCity_;
    Ref<UISearchBar> searchBar_;
    Ref<UISearchDisplayController> searchDisplayVC_;
    Ref<CLLocationManager> locationManager_;
    Ref<CLLocation> location_;
    bool showedLocationAlert_ = false;
    std::vector<Value> cityArray_;
    Groups data_;
    std::vector<std::string> section_;
    std::vector<Value> hotCitys_;
    std::vector<Value> searchResults_;
    std::string cityName_;
    std::string localtionString_;
};
