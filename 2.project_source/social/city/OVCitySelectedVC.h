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
#include "list/OVBaseMoreViewController.h"

class OVCitySelectedVC : public OVBaseMoreViewController {
public:
    static constexpr const char* kSelectedCityKey = "OVFoundMatchSelectedCityKey";
    static constexpr const char* kCityChangeNotification = "OVFoundMatchSelectedCityChangeNotifyKey";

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

    void viewDidLoad() override;
    void loadData();
    // Search results for a text: cities whose name, quanPin or jianPin holds
    // it (without regard to case), each "_id" once.
    void searchWithText(const std::string& text);
    void selectCity(const Value& city);
    // A tap on the location row.
    void selectLocatedCity();

private:
    std::function<void(const Value& city)> didSelectedCity_;
    std::vector<Value> cityArray_;
    Groups data_;
    std::vector<std::string> section_;
    std::vector<Value> hotCitys_;
    std::vector<Value> searchResults_;
    std::string cityName_;
    std::string localtionString_;
};
