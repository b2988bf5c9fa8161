/*
 * Drives a city list with three sources of choice: the located place, hot tiles and lettered
 * groups, plus a search over the same data. The city file is read and grouped on a background
 * queue, then showCities installs the results on the main queue and reloads. Location runs
 * alongside and ends in cityName_ or a status text. One set of table callbacks serves both the
 * main table and the search results table, told apart by isResultsTable. Choices of a city end in
 * selectCity, which calls the block or stores the city, then pops the screen.
 */
#include "social/city/OVCitySelectedVC.h"

#include <algorithm>
#include <map>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UISearchBar+Common.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/NSNotificationCenter.h"
#include "device/location/CLGeocoder.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "device/location/CLPlacemark.h"
#include "foundation/StringFolding.h"
#include "foundation/ValueAccess.h"
#include "hud/OVHudUtil.h"
#include "social/city/OVCityHotCell.h"
#include "storage/NSFileManager.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITableViewIndex.h"
#include "userhome/follow/OVAttenHeaderView.h"

namespace {
constexpr const char* kCityLocationCellId = "locationCell";
constexpr const char* kCityNormalCellId = "normalCell";
constexpr const char* kCityHotCellId = "hotCell";
// Sections 0 and 1 are fixed and the letter groups start at 2. getCitySectionBy puts two entries
// before the group titles, so section_[n] belongs to table section n; change both together.
constexpr NSInteger kCityLocationSection = 0;
constexpr NSInteger kCityHotSection = 1;
constexpr NSInteger kCityFirstGroupSection = 2;
constexpr CGFloat kCityRowHeight = 50;

std::string cityPinyinOf(const Value& city) { return stringForKey(city, "quanPin"); }

bool cityStartsWithLetter(const std::string& pinyin) {
    if (pinyin.empty()) return false;
    const char first = pinyin[0];
    return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

// Bytes compared as signed 8-bit values: a shorter prefix first.
bool cityPinyinBefore(const std::string& a, const std::string& b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        // As signed values, bytes from 0x80 up are negative: 0xC4 becomes -60 and sorts before
        // 'a', which is 97.
        const auto left = static_cast<signed char>(a[i]);
        const auto right = static_cast<signed char>(b[i]);
        if (left != right) return left < right;
    }
    return a.size() < b.size();
}

Ref<UITableViewCell> cityTextCell(UITableView& table, const char* identifier, const std::string& text) {
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, identifier);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
    cell->textLabel()->setText(text);
    return cell;
}
}  // namespace

OVCitySelectedVC::~OVCitySelectedVC() {
    // The manager exists only once viewDidLoad has run startLocating.
    if (locationManager_) {
        locationManager_->stopUpdatingLocation();
        locationManager_->setDelegate({});
    }
}

std::optional<Value> OVCitySelectedVC::selectedCity() {
    Value city = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kSelectedCityKey);
    // A missing, non-dictionary or empty entry counts as no choice, so callers test just the
    // optional.
    if (!city.is_object() || city.empty()) return std::nullopt;
    return city;
}

std::string OVCitySelectedVC::selectedCityId() {
    const auto city = selectedCity();
    return city ? stringForKey(*city, "_id") : std::string();
}

OVCitySelectedVC::Groups OVCitySelectedVC::getCityDataBy(const std::vector<Value>& cities) {
    auto sorted = cities;
    // Stable, so cities with equal pinyin keep their order from the file.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
        return cityPinyinBefore(cityPinyinOf(a), cityPinyinOf(b));
    });
    Groups groups;
    std::vector<Value> current;
    std::vector<Value> others;
    char letter = 0;
    for (const auto& city : sorted) {
        const std::string pinyin = cityPinyinOf(city);
        // Names without a leading letter are set aside wherever the sort put them, and so cannot
        // split a letter group.
        if (!cityStartsWithLetter(pinyin)) {
            others.push_back(city);
            continue;
        }
        // Sorting has made equal first letters adjacent, so a change of letter closes the group.
        // For "anshan", "anyang", "beijing" the first two are pushed when 'b' arrives, and the
        // last group is pushed after the loop.
        if (!current.empty() && pinyin[0] != letter) {
            groups.push_back(std::move(current));
            // A moved-from vector has unspecified content; clearing makes it empty again for the
            // next letter.
            current.clear();
        }
        letter = pinyin[0];
        current.push_back(city);
    }
    if (!current.empty()) groups.push_back(std::move(current));
    if (!others.empty()) groups.push_back(std::move(others));
    return groups;
}

std::vector<std::string> OVCitySelectedVC::getCitySectionBy(const Groups& groups) {
    // These two lead entries keep the titles aligned with the table's fixed sections.
    std::vector<std::string> titles{UITableViewIndexSearch, "热"};
    for (const auto& group : groups) {
        // The first city speaks for its group, since getCityDataBy puts cities with the same first
        // letter together.
        const std::string pinyin = group.empty() ? std::string() : cityPinyinOf(group.front());
        if (!cityStartsWithLetter(pinyin)) {
            titles.emplace_back("#");
        } else {
            // Builds a string of one character. The cast to unsigned char is there because toupper
            // is undefined for negative values.
            titles.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(pinyin[0]))));
        }
    }
    return titles;
}

std::vector<Value> OVCitySelectedVC::getHotCityBy(const std::vector<Value>& cities) {
    std::vector<Value> hot;
    for (const auto& city : cities) {
        if (boolForKey(city, "isHot")) hot.push_back(city);
    }
    return hot;
}

std::vector<Value> OVCitySelectedVC::parseCityFile(const std::string& json) {
    std::vector<Value> cities;
    auto parsed = JsonReader::parse(json);
    // Broken JSON or a top level that is not an array gives an empty list; inside a valid array,
    // entries that are not objects are skipped.
    if (!parsed || !parsed->is_array()) return cities;
    for (const auto& entry : *parsed) {
        if (entry.is_object()) cities.push_back(entry);
    }
    return cities;
}

std::vector<Value> OVCitySelectedVC::readCityFile() {
    const auto path = NSBundle_Orvyn::ovGameBundlePathForResource("cities", "json");
    if (!path) return {};
    const auto bytes = NSFileManager::defaultManager().contentsAtPath(*path);
    if (!bytes) return {};
    return parseCityFile(std::string(bytes->begin(), bytes->end()));
}

const Ref<UISearchBar>& OVCitySelectedVC::searchBar() {
    // Created on first use, with the width the view has at that moment.
    if (!searchBar_) {
        searchBar_ = New<UISearchBar>(CGRect{0, 0, view()->bounds().width(), 44});
        searchBar_->setPlaceholder("输入城市关键字");
        searchBar_->setTintColor(UIColor::whiteColor());
    }
    return searchBar_;
}

const Ref<UISearchDisplayController>& OVCitySelectedVC::searchDisplayVC() {
    if (!searchDisplayVC_) {
        // This controller owns the search objects, so they get weak references back to it; strong
        // ones would form a cycle.
        searchBar()->setDelegate(weakSelf<OVCitySelectedVC>());
        searchDisplayVC_ = New<UISearchDisplayController>(searchBar(), weakSelf<UIViewController>());
        searchDisplayVC_->setDelegate(weakSelf<OVCitySelectedVC>());
        searchDisplayVC_->setSearchResultsDataSource(weakSelf<OVCitySelectedVC>());
        searchDisplayVC_->setSearchResultsDelegate(weakSelf<OVCitySelectedVC>());
    }
    return searchDisplayVC_;
}

void OVCitySelectedVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("城市选择");
    auto table = tableView();
    table->registerClass<OVBaseCell>(kCityLocationCellId);
    table->registerClass<OVBaseCell>(kCityNormalCellId);
    table->registerClass<OVCityHotCell>(kCityHotCellId);
    table->registerHeaderFooterClass<OVAttenHeaderView>(OVAttenHeaderView::kReuseIdentifier);
    // Set before the table first draws, so the location row has a text while no place is known.
    localtionString_ = kLocatingText;
    // Returns before the file is read. Until showCities runs, the table has just the location row
    // and an empty hot row.
    loadData();
    table->setTableHeaderView(searchBar());
    // The results table is a separate table with its own reuse pool, so the cell id must be
    // registered there too.
    searchDisplayVC()->searchResultsTableView()->registerClass<OVBaseCell>(kCityNormalCellId);
    startLocating();
    table->reloadData();
    removeFooterView();
}

void OVCitySelectedVC::viewWillDisappear(bool animated) {
    OVBaseMoreViewController::viewWillDisappear(animated);
    // Updates need not go on once the screen is leaving; a geocoding request already under way may
    // still answer.
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

void OVCitySelectedVC::loadData() {
    // The strong reference keeps the controller alive until the results reach it. The background
    // block calls static functions only and leaves the members to the main queue.
    auto self = selfRef<OVCitySelectedVC>();
    DispatchQueue::global()->async([self] {
        auto cities = readCityFile();
        auto groups = getCityDataBy(cities);
        auto titles = getCitySectionBy(groups);
        auto hot = getHotCityBy(cities);
        // The block is mutable so that the captured vectors can be moved on into showCities
        // instead of being copied.
        DispatchQueue::main()->async([self, cities = std::move(cities), groups = std::move(groups),
                                      titles = std::move(titles), hot = std::move(hot)]() mutable {
            self->showCities(std::move(cities), std::move(groups), std::move(titles), std::move(hot));
        });
    });
}

void OVCitySelectedVC::showCities(std::vector<Value> cities, Groups groups, std::vector<std::string> titles,
                                  std::vector<Value> hot) {
    // Data, titles and hot cities are replaced together before the reload, because the table
    // callbacks combine them by section number.
    cityArray_ = std::move(cities);
    data_ = std::move(groups);
    section_ = std::move(titles);
    hotCitys_ = std::move(hot);
    tableView()->reloadData();
}

void OVCitySelectedVC::startLocating() {
    locationManager_ = New<CLLocationManager>();
    locationManager_->setDelegate(weakSelf<OVCitySelectedVC>());
    locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
    locationManager_->setDistanceFilter(kCLDistanceFilterNone);
    // Permission is requested before updates start; a refusal already on record leads to the alert
    // below.
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->startMonitoringSignificantLocationChanges();
    locationManager_->startUpdatingLocation();
    // Restricted and undecided give no alert: the user cannot or has not yet answered.
    if (!CLLocationManager::locationServicesEnabled() ||
        CLLocationManager::authorizationStatus() == CLAuthorizationStatus::Denied) {
        showedLocationAlert_ = true;
        auto alert = New<UIAlertView>("定位功能未开启", "请在'设置'-'隐私-'定位服务'中开启权限'",
                                      Weak<UIAlertViewDelegate>(), NSBundle_Orvyn::ovLocalizedString("confirm"),
                                      std::vector<std::string>{});
        alert->show();
    }
}

void OVCitySelectedVC::setLocationText(const std::string& text) {
    // The row shows this text only while cityName_ is empty.
    localtionString_ = text;
    tableView()->reloadData();
}

void OVCitySelectedVC::didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) {
    if (locations.empty()) return;
    // Core Location delivers positions oldest first, so the last one is the newest.
    location_ = locations.back();
    // One position is enough to name the city, so updates stop before the lookup begins.
    manager.stopUpdatingLocation();
    // The lookup may answer after the screen is gone; the weak reference lets the answer lapse.
    Weak<OVCitySelectedVC> weak = weakSelf<OVCitySelectedVC>();
    New<CLGeocoder>()->reverseGeocodeLocation(
        location_, [weak](const std::vector<Ref<CLPlacemark>>& placemarks, const Ref<NSError>& error) {
            auto self = weak.lock();
            if (!self) return;
            if (placemarks.empty() || !placemarks.front()) {
                // An error reads as a failed lookup, while an empty answer without error means
                // there is no city for this position.
                self->setLocationText(error ? kLocateFailedText : kNoCityText);
                return;
            }
            const auto& place = placemarks.front();
            // Some places come without a locality; the administrative area then serves as the city
            // name.
            self->cityName_ = place->locality().empty() ? place->administrativeArea() : place->locality();
            if (self->cityName_.empty()) {
                self->setLocationText(kNoCityText);
                return;
            }
            self->tableView()->reloadData();
        });
}

void OVCitySelectedVC::didFailWithError(CLLocationManager&, const Ref<NSError>&) { setLocationText(kLocateFailedText); }

bool OVCitySelectedVC::isResultsTable(const UITableView& table) const {
    // Tests the member, not the getter, so that asking does not create the search controller.
    // Until it exists, every table counts as the main one.
    return searchDisplayVC_ && &table == searchDisplayVC_->searchResultsTableView().get();
}

NSInteger OVCitySelectedVC::numberOfSectionsInTableView(UITableView& table) {
    if (isResultsTable(table)) return 1;
    // Five letter groups give seven sections.
    return static_cast<NSInteger>(data_.size()) + kCityFirstGroupSection;
}

NSInteger OVCitySelectedVC::tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) {
    if (isResultsTable(table)) return static_cast<NSInteger>(searchResults_.size());
    // The location and the hot tiles take one row each; the hot row holds its tiles in a single
    // cell.
    if (section < kCityFirstGroupSection) return 1;
    const auto group = static_cast<std::size_t>(section - kCityFirstGroupSection);
    return group < data_.size() ? static_cast<NSInteger>(data_[group].size()) : 0;
}

Ref<UITableViewCell> OVCitySelectedVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isResultsTable(table)) {
        return cityTextCell(table, kCityNormalCellId,
                            row < searchResults_.size() ? stringForKey(searchResults_[row], "name") : std::string());
    }
    if (indexPath.section() == kCityLocationSection) {
        // A found name takes precedence over the status text.
        return cityTextCell(table, kCityLocationCellId, cityName_.empty() ? localtionString_ : cityName_);
    }
    if (indexPath.section() == kCityHotSection) {
        // The cast yields null for a missing cell or one of another class, and a new hot cell is
        // then made.
        auto cell = std::dynamic_pointer_cast<OVCityHotCell>(table.dequeueReusableCellWithIdentifier(kCityHotCellId));
        if (!cell) cell = New<OVCityHotCell>(UITableViewCellStyle::Default, kCityHotCellId);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f0"));
        cell->setHotCityData(hotCitys_);
        Weak<OVCitySelectedVC> weak = weakSelf<OVCitySelectedVC>();
        // The table holds the cell and this controller holds the table, so the block must not own
        // the controller.
        cell->setHotCityBlock([weak](const Value& city) {
            if (auto self = weak.lock()) self->selectCity(city);
        });
        return cell;
    }
    const auto group = static_cast<std::size_t>(indexPath.section() - kCityFirstGroupSection);
    // Indexes outside the current data give a blank cell rather than a read past the end.
    const bool inside = group < data_.size() && row < data_[group].size();
    return cityTextCell(table, kCityNormalCellId, inside ? stringForKey(data_[group][row], "name") : std::string());
}

std::optional<CGFloat> OVCitySelectedVC::tableViewHeightForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
    // Must match the tile layout of the hot cell: six cities take two lines, hence 2 * 45 + 10 =
    // 100.
    if (!isResultsTable(table) && indexPath.section() == kCityHotSection) return OVCityHotCell::getHeight(hotCitys_.size());
    return kCityRowHeight;
}

std::optional<CGFloat> OVCitySelectedVC::tableViewHeightForHeaderInSection(UITableView& table, NSInteger) {
    return isResultsTable(table) ? 0 : 22;
}

Ref<UIView> OVCitySelectedVC::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (isResultsTable(table)) return nullptr;
    auto header = std::dynamic_pointer_cast<OVAttenHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(OVAttenHeaderView::kReuseIdentifier));
    if (!header) return nullptr;
    // The fixed sections have captions of their own, because section_ holds index symbols at 0 and
    // 1 and is empty until the file is loaded.
    if (section == kCityLocationSection) header->setTitle("定位");
    else if (section == kCityHotSection) header->setTitle("热门");
    else if (static_cast<std::size_t>(section) < section_.size()) header->setTitle(section_[static_cast<std::size_t>(section)]);
    return header;
}

std::vector<std::string> OVCitySelectedVC::sectionIndexTitlesForTableView(UITableView& table) {
    if (isResultsTable(table)) return {};
    return section_;
}

NSInteger OVCitySelectedVC::tableViewSectionForSectionIndexTitle(UITableView& table, const std::string&, NSInteger index) {
    // Entry 0 is the search symbol: it scrolls to the search bar, and -1 stands for no section to
    // jump to. Other entries equal their section number, so 1 leads to the hot cities and 2 to the
    // first letter group.
    if (index == 0) {
        table.scrollRectToVisible(searchBar()->frame(), false);
        return -1;
    }
    return index;
}

void OVCitySelectedVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (isResultsTable(table)) {
        if (row < searchResults_.size()) selectCity(searchResults_[row]);
        return;
    }
    if (indexPath.section() == kCityLocationSection) {
        selectLocatedCity();
        return;
    }
    // Taps on tiles arrive through the hot cell's block; the row around them selects nothing.
    if (indexPath.section() == kCityHotSection) return;
    const auto group = static_cast<std::size_t>(indexPath.section() - kCityFirstGroupSection);
    if (group < data_.size() && row < data_[group].size()) selectCity(data_[group][row]);
}

void OVCitySelectedVC::searchWithText(const std::string& text) {
    searchResults_.clear();
    // Text and fields are folded the same way, so case and accents do not matter. An empty needle
    // is excluded because it would be found in every city.
    const std::string needle = str::foldCaseAndDiacritics(text);
    if (!needle.empty()) {
        std::map<std::string, bool> seen;
        // The outer loop runs over the fields, so matches by name come first, then full pinyin,
        // then short pinyin.
        for (const char* key : {"name", "quanPin", "jianPin"}) {
            for (const auto& city : cityArray_) {
                if (str::foldCaseAndDiacritics(stringForKey(city, key)).find(needle) == std::string::npos) continue;
                const std::string id = stringForKey(city, "_id");
                // A city that matches in several fields keeps its first, best ranked place; "seen"
                // is keyed by id and starts out false.
                if (seen[id]) continue;
                seen[id] = true;
                searchResults_.push_back(city);
            }
        }
    }
    // Reloads only if the results table already exists, so that a search does not create it.
    if (searchDisplayVC_) searchDisplayVC_->searchResultsTableView()->reloadData();
}

bool OVCitySelectedVC::searchBarShouldBeginEditing(UISearchBar&) {
    // The dark background lasts while the bar is being edited; searchBarTextDidEndEditing removes
    // it with null.
    UISearchBar_Common::insertBGColor(searchBar(), UIColor_HexString::colorWithHexString("0x28303b"));
    searchDisplayVC()->setActive(true, true);
    return true;
}

void OVCitySelectedVC::searchBarTextDidEndEditing(UISearchBar&) { UISearchBar_Common::insertBGColor(searchBar(), nullptr); }

void OVCitySelectedVC::searchBarTextDidChange(UISearchBar&, const std::string& searchText) { searchWithText(searchText); }

void OVCitySelectedVC::searchBarSearchButtonClicked(UISearchBar& bar) { searchWithText(bar.text()); }

bool OVCitySelectedVC::searchDisplayControllerShouldReloadTableForSearchString(UISearchDisplayController&,
                                                                              const std::string& searchString) {
    // The same text may arrive here and through the search bar callbacks. That does no harm, as
    // searchWithText rebuilds the results from scratch.
    searchWithText(searchString);
    return true;
}

void OVCitySelectedVC::searchDisplayControllerDidEndSearch(UISearchDisplayController&) {
    // Puts the search bar back as the header of the main table once the search ends.
    tableView()->setTableHeaderView(searchBar());
    searchResults_.clear();
}

void OVCitySelectedVC::selectLocatedCity() {
    // While locating, or after it failed, there is no name and the tap does nothing.
    if (cityName_.empty()) return;
    for (const auto& city : cityArray_) {
        // The names must be equal byte for byte. The entry from the file is passed on, because it
        // carries the "_id" that the located name lacks.
        if (stringForKey(city, "name") == cityName_) {
            selectCity(city);
            return;
        }
    }
    // A place outside the file has no city id: storing it would leave every
    // screen that filters by city without one.
    OVHudUtil::showText(kUnlistedCityText);
}

void OVCitySelectedVC::selectCity(const Value& city) {
    if (searchDisplayVC_ && searchDisplayVC_->isActive()) searchDisplayVC_->setActive(false, false);
    // With a block set, the choice belongs to the caller: nothing is stored and no notification
    // goes out.
    if (didSelectedCity_) {
        didSelectedCity_(city);
    } else {
        const auto stored = selectedCity();
        const std::string newId = stringForKey(city, "_id");
        // An empty id does not count as the same city, so such a choice is stored and announced.
        // Choosing the stored id again skips both steps.
        const bool same = stored && !newId.empty() && stringForKey(*stored, "_id") == newId;
        if (!same) {
            auto defaults = NSUserDefaults::standardUserDefaults();
            // Stored before the notification is posted, so observers that call selectedCity() read
            // the new city.
            defaults->setObject(kSelectedCityKey, city);
            defaults->synchronize();
            NSNotificationCenter::defaultCenter().post(kCityChangeNotification);
        }
    }
    // The screen closes in either case, even when the same city was chosen again.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
