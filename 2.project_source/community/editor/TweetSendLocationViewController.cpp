/*
 * Lets the user pick a place for a post from a list around the device or from a keyword search. A
 * position fix is converted, reverse geocoded and put into the request objects; then provider
 * places and the user's own places are fetched one after the other and merged without duplicates.
 * The keyword search runs the same two steps with its own requests, rows and table. Rows are plain
 * dictionaries whose keys tell their kind, and responseForRow() turns the chosen one into the
 * delegate's result. Replies hold the picker weakly, so a late one does nothing after it is gone.
 */
#include "community/editor/TweetSendLocationViewController.h"
#include "community/editor/TweetSendSearchingNotFoundCell.h"

#include <set>

#include "6_util/CLLocation+Sino.h"
#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UISearchBar+Common.h"
#include "community/editor/LocationHelper.h"
#include "community/editor/TweetSendCreateLocation.h"
#include "community/editor/TweetSendLocationClient.h"
#include "community/editor/TweetSendLocationRequest.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "esports/api/OVMatchApiClient.h"
#include "core/ValueObject.h"
#include "device/location/CLGeocoder.h"
#include "device/location/CLLocationManager.h"
#include "device/location/CLPlacemark.h"
#include "foundation/StringFormat.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace {

// The check mark is kept in the row dictionaries as one of these texts, so the cell code compares
// with kPlaceYes and does not read a boolean.
constexpr const char* kPlaceYes = "YES";
constexpr const char* kPlaceNo = "NO";
// Rows of the esports server carry GCJ-02 positions; the key never leaves the app.
constexpr const char* kPlaceDatumKey = "datum";
constexpr const char* kPlaceDatumGcj02 = "gcj02";

std::string placeText(const Value& row, const char* key) { return stringForKey(row, key); }

bool isGoodPlaceReply(const Value& reply, const Ref<NSError>& error) {
    // A reply without "status" reads as -1 and so counts as failed; just an explicit 0 is
    // accepted.
    return !error && reply.is_object() && integerForKey(reply, "status", -1) == 0;
}

// What makes two rows the same place: the provider's id within its table, or
// else the name and the position.
std::string placeRowIdentity(const Value& row) {
    if (!row.is_object()) return row.dump();
    // "user_id" is what marks a row as one of the user's own places, here and in the cell and
    // result code.
    const bool custom = row.contains("user_id");
    if (const Value* uid = objectForKey(row, "uid"); uid && !uid->is_null()) {
        // The prefix keeps the two tables apart: uid 17 gives "custom:17" for an own place and
        // "place:17" for a provider place, so equal ids do not hide each other.
        return std::string(custom ? "custom:" : "place:") + uid->dump();
    }
    const std::string name = custom ? placeText(row, "title") : placeText(row, "name");
    const Value* location = objectForKey(row, "location");
    return "named:" + name + "@" + (location ? location->dump() : "");
}

// Only the user's own places carry "title"; a provider place of that name does not count.
bool isContainTitle(const Value& rows, const std::string& title) {
    for (const auto& row : rows) {
        // A "notfound" row counts as a match too, so the offer to create a place is not added a
        // second time.
        if (row.is_object() && (row.contains("notfound") || (row.contains("title") && placeText(row, "title") == title))) {
            return true;
        }
    }
    return false;
}

// Fixed rows are the "no location" row, the city row and the offer to create a place. They are
// kept out of the duplicate check because they stand for no fetched place.
bool isFixedPlaceRow(const Value& row) {
    return row.is_object() && (row.contains("cellType") || row.contains("notfound"));
}

// Appends the rows that are not in the list yet (and not twice from one page).
void appendUniquePlaceRows(Value& list, const Value* rows) {
    // A reply without the expected array adds nothing and leaves the list as it is.
    if (!rows || !rows->is_array()) return;
    std::set<std::string> known;
    for (const auto& row : list) {
        if (!isFixedPlaceRow(row)) known.insert(placeRowIdentity(row));
    }
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        // insert() reports whether the identity was new, so one call both tests the row and
        // remembers it. If a page brings A, B, A and the list already holds B, just the first A is
        // appended.
        if (known.insert(placeRowIdentity(row)).second) list.push_back(row);
    }
}

Ref<UIView> placeFooterLines(const Ref<UIView>& footer) {
    const CGFloat width = footer->bounds().size.width;
    const auto colour = UIColor_HexString::colorWithHexString("0xdddddd");
    // The footer needs its final size before this call: for one 50 points high the lines lie at 0
    // and 49.5, just inside its edges.
    for (const CGFloat y : {CGFloat(0), footer->bounds().size.height - 0.5}) {
        auto line = New<UIView>(CGRect{0, y, width, 0.5});
        line->setBackgroundColor(colour);
        footer->addSubview(line);
    }
    return footer;
}

}  // namespace

// The nearby list and the keyword search each get their own pair of requests, so paging or
// changing words in one does not disturb the other.
TweetSendLocationViewController::TweetSendLocationViewController()
    : locationRequest_(New<TweetSendLocationRequest>()),
      searchingRequest_(New<TweetSendLocationRequest>()),
      locatioCreateRequest_(New<TweetSendCreateLocation>()),
      searchingCreateRequest_(New<TweetSendCreateLocation>()) {}

TweetSendLocationViewController::~TweetSendLocationViewController() {
    // viewWillDisappear() stops the standard updates but not the monitoring of significant
    // changes, which runs until here. The manager is null if the view was never loaded.
    if (locationManager_) {
        locationManager_->stopUpdatingLocation();
        locationManager_->stopMonitoringSignificantLocationChanges();
    }
}

void TweetSendLocationViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("atLocation"));
    // The handlers and delegates get a weak reference, because the picker owns the views that hold
    // them and a strong one would keep it alive through its own children.
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    navigationItem()->setLeftBarButtonItem(New<UIBarButtonItem>(
        NSBundle_Orvyn::ovLocalizedString("cancel"), UIBarButtonItemStyle::Plain, weak,
        [weak](UIBarButtonItem&) {
            if (auto picker = weak.lock()) picker->cancelBtnClicked();
        }));
    const CGRect b = view()->bounds();
    tableView_ = New<UITableView>(b);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    view()->addSubview(tableView_);
    // The result table starts 44 points down, which leaves the search bar above it visible and
    // usable during a search.
    searchResultsTableView_ = New<UITableView>(CGRect{0, 44, b.size.width, b.size.height - 44});
    searchResultsTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    searchResultsTableView_->setDataSource(weak);
    searchResultsTableView_->setDelegate(weak);
    searchResultsTableView_->setHidden(true);
    view()->addSubview(searchResultsTableView_);

    // The footers are built before the location manager starts, since its callbacks put them into
    // the table.
    locationFooterView_ = makeMoreFooter();
    searchDisplayFooterView_ = makeMoreFooter();
    searchingFooterView_ = makeLoadingFooter();
    searchDisplayLoadingFooterView_ = makeLoadingFooter();

    configLocationManager();
    configData();
    configSearchBar();
    // The list starts out as loading; the footer changes once a position fails or the first page
    // has been answered.
    tableView_->setTableFooterView(searchingFooterView_);
}

void TweetSendLocationViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

Ref<UIView> TweetSendLocationViewController::makeLoadingFooter() const {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    auto footer = New<UIView>(CGRect{0, 0, width, 50});
    footer->setBackgroundColor(UIColor::clearColor());
    auto label = New<UILabel>(CGRect());
    label->setText(NSBundle_Orvyn::ovLocalizedString("searching_near_location"));
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x222222"));
    label->sizeToFit();
    const CGSize size = label->bounds().size;
    // The label is centred and the spinner hangs on its left edge. On a screen 375 wide, a label
    // of 175 starts at x = 100 and the spinner's centre lies at 80.
    label->setFrame(CGRect{(width - size.width) / 2, (50 - size.height) / 2, size.width, size.height});
    footer->addSubview(label);
    auto spinner = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    spinner->setCenter(CGPoint{label->frame().origin.x - 20, 25});
    spinner->startAnimating();
    footer->addSubview(spinner);
    return placeFooterLines(footer);
}

Ref<UIView> TweetSendLocationViewController::makeMoreFooter() {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    auto footer = New<UIView>(CGRect{0, 0, width, 50});
    footer->setBackgroundColor(UIColor::clearColor());
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(footer->bounds());
    button->setTitle(NSBundle_Orvyn::ovLocalizedString("checkmore_location"), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x222222"), UIControlStateNormal);
    // The picker keeps this footer in a member, so a strong capture in the button's action would
    // form a cycle.
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    button->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto picker = weak.lock()) picker->locationFooterClick();
    }, UIControlEventTouchUpInside);
    footer->addSubview(button);
    return placeFooterLines(footer);
}

void TweetSendLocationViewController::configLocationManager() {
    locationManager_ = New<CLLocationManager>();
    locationManager_->setDelegate(weakSelf<TweetSendLocationViewController>());
    locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
    locationManager_->setDistanceFilter(kCLDistanceFilterNone);
    locationManager_->requestWhenInUseAuthorization();
    // Since significant changes are watched as well, another position can arrive after the
    // standard updates have stopped. The callbacks therefore replace the city row and the esports
    // rows instead of assuming a first run.
    locationManager_->startMonitoringSignificantLocationChanges();
    locationManager_->startUpdatingLocation();
    // The alert covers location services being off and a refused permission. An undecided
    // permission shows none, because the request above makes the system ask.
    if (!CLLocationManager::locationServicesEnabled() ||
        CLLocationManager::authorizationStatus() == CLAuthorizationStatus::Denied) {
        TapBlockDelegate::showAlert(NSBundle_Orvyn::ovLocalizedString("auth_location_title"),
                                    NSBundle_Orvyn::ovLocalizedString("auth_location_message"),
                                    NSBundle_Orvyn::ovLocalizedString("confirm"), {}, nullptr);
    }
}

void TweetSendLocationViewController::configData() {
    // Row 0 is the choice of no location. It has no "location" key, which is how responseForRow()
    // comes to return null for it. The text "defualt" is compared letter for letter in the cell
    // code and also travels inside rows handed back to the picker, so it has to stay the same
    // everywhere.
    locationArray_ = Value::array({Value{{"title", NSBundle_Orvyn::ovLocalizedString("donotshow_location")},
                                         {"cellType", "defualt"}}});
    if (!responseData_) {
        // Without an earlier pick, "no location" is the current choice.
        locationArray_[0]["checkmark"] = kPlaceYes;
        return;
    }
    if (responseData_->detailed.is_object()) {
        // A copy is marked, so the response passed in keeps its own row unchanged. The row lands
        // at index 1 and moves to 2 when didReverseGeocode() puts the city in front of it.
        Value previous = responseData_->detailed;
        previous["checkmark"] = kPlaceYes;
        locationArray_.push_back(previous);
    } else if (!responseData_->cityName.empty()) {
        // A response without its row, but with a city, is shown as a city row. It has the same
        // keys as the one built in didReverseGeocode(), which can therefore recognise and replace
        // it.
        locationArray_.push_back(Value{{"cityName", responseData_->cityName},
                                       {"checkmark", kPlaceYes},
                                       {"cellType", "defualt"},
                                       {"location", Value{{"lat", responseData_->lat}, {"lng", responseData_->lng}}}});
    }
}

void TweetSendLocationViewController::configSearchBar() {
    mySearchBar_ = New<UISearchBar>(CGRect{0, 0, tableView_->bounds().size.width, 44});
    mySearchBar_->setPlaceholder(NSBundle_Orvyn::ovLocalizedString("search_near_location"));
    mySearchBar_->setTintColor(UIColor::whiteColor());
    // Searching stays off until didReverseGeocode() has given the search requests a position;
    // before that their "location" would be just a comma.
    mySearchBar_->setUserInteractionEnabled(false);
    mySearchBar_->setDelegate(weakSelf<TweetSendLocationViewController>());
    tableView_->setTableHeaderView(mySearchBar_);
}

void TweetSendLocationViewController::didUpdateLocations(CLLocationManager& manager,
                                                         const std::vector<Ref<CLLocation>>& locations) {
    // The newest fix is the last in the list; an empty list or a null fix is ignored and the
    // updates go on.
    if (locations.empty() || !locations.back()) return;
    // The device's fix is first shifted to GCJ-02, the datum of the esports rows, and BD-09 for
    // the map provider is derived from that result. Deriving it from the raw fix would skip the
    // first shift and move the places sideways.
    location_ = CLLocation_Sino::locationMarsFromEarth(locations.back());
    bdCoordinate_ = LocationHelper::ggToBDEncrypt(location_->coordinate());
    // The esports places need just the coordinates, so they are asked for right away and may
    // arrive before or after the city name.
    getCurrentPlace(location_->coordinate().longitude, location_->coordinate().latitude);
    auto geocoder = New<CLGeocoder>();
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    geocoder->reverseGeocodeLocation(location_, [weak](const std::vector<Ref<CLPlacemark>>& placemarks,
                                                       const Ref<NSError>& error) {
        auto picker = weak.lock();
        // When geocoding fails, the steps in didReverseGeocode() do not run: the search bar stays
        // off and the provider is not asked.
        if (!picker || error || placemarks.empty()) return;
        picker->didReverseGeocode(placemarks.front());
    });
    // One fix is enough for the list, so the standard updates end here.
    manager.stopUpdatingLocation();
}

void TweetSendLocationViewController::didFailWithError(CLLocationManager&, const Ref<NSError>&) {
    if (tableView_) tableView_->setTableFooterView(locationFooterView_);
}

void TweetSendLocationViewController::didReverseGeocode(const Ref<CLPlacemark>& placemark) {
    // A placemark without a locality falls back to its administrative area. The name is used for
    // the city row and for the result of whichever row is picked.
    cityName_ = placemark->locality().empty() ? placemark->administrativeArea() : placemark->locality();
    district_ = placemark->subLocality();
    // "%f" writes six decimals and no exponent, so 39.9 becomes "39.900000". The same texts go
    // into all four requests and the city row, which keeps them on one position.
    const std::string lat = format("%f", bdCoordinate_.latitude);
    const std::string lng = format("%f", bdCoordinate_.longitude);
    for (const auto& request : {locationRequest_, searchingRequest_}) {
        request->lat = lat;
        request->lng = lng;
    }
    for (const auto& request : {locatioCreateRequest_, searchingCreateRequest_}) {
        request->latitude = lat;
        request->longitude = lng;
    }
    // From here on the search requests have a position.
    mySearchBar_->setUserInteractionEnabled(true);
    Value cityRow{{"cityName", cityName_},
                  {"location", Value{{"lat", lat}, {"lng", lng}}},
                  {"cellType", "defualt"},
                  {"checkmark", kPlaceNo}};
    auto& rows = locationArray_.get_ref<Value::array_t&>();
    // The city belongs at index 1. A list with just row 0 gets it inserted; a city row already
    // there is replaced but keeps its check mark; and if a place sits there, such as an earlier
    // pick, the city goes in before it and the place moves to index 2.
    if (rows.size() < 2) {
        rows.insert(rows.begin() + 1, cityRow);
    } else if (!placeText(rows[1], "cityName").empty()) {
        cityRow["checkmark"] = rows[1].value("checkmark", kPlaceNo);
        rows[1] = cityRow;
    } else {
        rows.insert(rows.begin() + 1, cityRow);
    }
    tableView_->reloadData();
    // Asked for last, because the request reads the coordinates set above.
    requestLocationWithObj();
}

void TweetSendLocationViewController::requestLocationWithObj() {
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    auto request = locationRequest_;
    TweetSendLocationClient::sharedJsonClient()->requestPlaceAPIWithParams(
        *request, [weak, request](const Value& reply, const Ref<NSError>& error) {
            auto picker = weak.lock();
            if (!picker) return;
            if (!isGoodPlaceReply(reply, error)) {
                picker->tableView_->setTableFooterView(picker->locationFooterView_);
                // The failed page is asked for again by the next tap.
                if (request->page_num >= 0) --request->page_num;
                return;
            }
            appendUniquePlaceRows(picker->locationArray_, objectForKey(reply, "results"));
            picker->locationTotal_ = integerForKey(reply, "total");
            // The footer is decided after the user's own places have been added too, so the
            // loading footer stays for both requests.
            picker->requestCustomerLocation([weak] {
                auto again = weak.lock();
                if (!again) return;
                const bool more = static_cast<std::int64_t>(again->locationArray_.size()) < again->locationTotal_;
                again->tableView_->setTableFooterView(more ? again->locationFooterView_ : New<UIView>(CGRect()));
            });
        });
}

void TweetSendLocationViewController::requestCustomerLocation(std::function<void()> complete) {
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    auto request = locatioCreateRequest_;
    TweetSendLocationClient::sharedJsonClient()->requestGeodataSearchCustomerWithParams(
        *request, [weak, request, complete](const Value& reply, const Ref<NSError>& error) {
            auto picker = weak.lock();
            if (!picker) return;
            if (isGoodPlaceReply(reply, error)) {
                // Own places count their pages differently from the provider search: page_index
                // moves on after a good reply, so a failed page is simply asked for again and
                // needs no step back.
                ++request->page_index;
                appendUniquePlaceRows(picker->locationArray_, objectForKey(reply, "contents"));
            }
            if (!picker->isRepeatRemoved_) picker->removeRepeat();
            // This runs after a failed reply too, so provider rows that have already arrived are
            // shown even when the user's own places could not be fetched.
            if (complete) complete();
            picker->tableView_->reloadData();
        });
}

void TweetSendLocationViewController::removeRepeat() {
    // The search begins at index 3 because the first rows are the fixed ones and the earlier pick
    // itself, which sits at 2 once the city row is in. Starting lower could remove the checked row
    // instead of its fetched twin.
    if (!responseData_ || !responseData_->detailed.is_object() || locationArray_.size() <= 3) return;
    auto& rows = locationArray_.get_ref<Value::array_t&>();
    for (std::size_t i = 3; i < rows.size(); ++i) {
        if (placeText(rows[i], "title") == responseData_->title || placeText(rows[i], "name") == responseData_->title) {
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            // Set just after a row was removed, so while no twin has turned up, later pages are
            // searched as well.
            isRepeatRemoved_ = true;
            return;
        }
    }
}

void TweetSendLocationViewController::getCurrentPlace(double longitude, double latitude) {
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    OVMatchApiClient::queryPlaceWithLongitude(
        longitude, latitude,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto picker = weak.lock();
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!picker || !raw) return;
            const Value* data = objectForKey(raw->value, "data");
            const Value* places = data && data->is_object() ? objectForKey(*data, "places") : nullptr;
            if (!places || !places->is_array()) return;
            Value fresh = Value::array();
            for (const auto& place : *places) {
                if (!place.is_object()) continue;
                const std::string name = placeText(place, "name");
                // The place picked before is already in the list with its check mark. Leaving it
                // out here avoids a second row, and also keeps it out of currentLocations_, so the
                // next reply does not remove it.
                if (picker->responseData_ && picker->responseData_->detailed.is_object() &&
                    name == picker->responseData_->title) {
                    continue;
                }
                // The server's "latitude" and "longitude" are stored under the "lat" and "lng" of
                // provider rows, so responseForRow() can read both alike. The datum mark is what
                // later tells them apart. A missing coordinate becomes an empty value.
                fresh.push_back(Value{{"name", name},
                                      {"location", Value{{"lat", place.value("latitude", Value())},
                                                         {"lng", place.value("longitude", Value())}}},
                                      {kPlaceDatumKey, kPlaceDatumGcj02}});
            }
            // The server's earlier rows give way to the new ones.
            std::set<std::string> previous;
            // The rows of the last reply have to be removed by identity before currentLocations_
            // is overwritten; afterwards it would no longer be known which ones they were.
            for (const auto& row : picker->currentLocations_) previous.insert(placeRowIdentity(row));
            auto& rows = picker->locationArray_.get_ref<Value::array_t&>();
            std::erase_if(rows, [&](const Value& row) {
                // The datum test limits the removal to esports rows, so a provider row is kept
                // whatever its identity.
                return row.contains(kPlaceDatumKey) && previous.count(placeRowIdentity(row)) > 0;
            });
            picker->currentLocations_ = fresh;
            appendUniquePlaceRows(picker->locationArray_, &fresh);
            picker->tableView_->reloadData();
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
}

// ---- keyword search ----

void TweetSendLocationViewController::setSearchActive(bool active) {
    // Repeated calls with the same state do nothing, so focusing the bar again during a search
    // does not reload the results.
    if (searchActive_ == active) return;
    searchActive_ = active;
    searchResultsTableView_->setHidden(!active);
    if (active) {
        view()->bringSubviewToFront(searchResultsTableView_);
        searchResultsTableView_->reloadData();
    } else {
        mySearchBar_->resignFirstResponder();
        // Leaving the search also empties the keyword and the rows. Callers that still need either
        // must copy them first, as selectRow() and createPlace() do.
        clearSearchingTableView();
    }
}

void TweetSendLocationViewController::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
    UISearchBar_Common::insertBGColor(mySearchBar_, UIColor_HexString::colorWithHexString("0x28303b"));
    searchBar.setShowsCancelButton(true, true);
    setSearchActive(true);
}

void TweetSendLocationViewController::searchBarTextDidEndEditing(UISearchBar&) {
    UISearchBar_Common::insertBGColor(mySearchBar_, nullptr);
}

void TweetSendLocationViewController::searchBarCancelButtonClicked(UISearchBar& searchBar) {
    searchBar.setText("");
    searchBar.setShowsCancelButton(false, true);
    setSearchActive(false);
}

void TweetSendLocationViewController::searchBarTextDidChange(UISearchBar&, const std::string& searchText) {
    // Typing alone sends no request; just emptying the field acts at once, and the search button
    // starts the request.
    if (searchText.empty()) clearSearchingTableView();
}

void TweetSendLocationViewController::clearSearchingTableView() {
    // An empty keyword no longer matches the one remembered by a running provider search, so its
    // reply is dropped.
    searchingStr_.clear();
    // An empty value and an empty array differ here: without an array the table shows one blank
    // row, while an empty array means that a page came with no places.
    searchArray_ = Value();
    searchingRequest_->tag = std::string();
    searchResultsTableView_->setTableFooterView(New<UIView>(CGRect()));
    searchResultsTableView_->reloadData();
}

void TweetSendLocationViewController::searchBarSearchButtonClicked(UISearchBar& searchBar) {
    searchingStr_ = searchBar.text();
    // A new keyword starts both tables from their first page; without the resets it would go on
    // from where the last search had stopped. The rows of the last keyword stay until the first
    // new page arrives.
    searchingRequest_->query = searchingStr_;
    searchingRequest_->page_num = 0;
    searchingCreateRequest_->query = searchingStr_;
    searchingCreateRequest_->page_index = 0;
    requestSearchingWithObj(false);
    searchResultsTableView_->reloadData();
    searchResultsTableView_->setTableFooterView(searchDisplayLoadingFooterView_);
}

void TweetSendLocationViewController::requestSearchingWithObj(bool isAddMore) {
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    auto request = searchingRequest_;
    // The keyword is copied so that the reply can be compared with what is being searched by then.
    // A reply for "park" is ignored once the user has searched for "museum".
    const std::string keyword = searchingStr_;
    TweetSendLocationClient::sharedJsonClient()->requestPlaceAPIWithParams(
        *request, [weak, request, isAddMore, keyword](const Value& reply, const Ref<NSError>& error) {
            auto picker = weak.lock();
            // A reply for a keyword that was cleared or replaced meanwhile is dropped.
            if (!picker || picker->searchingStr_ != keyword) return;
            if (!isGoodPlaceReply(reply, error)) {
                picker->searchResultsTableView_->setTableFooterView(picker->searchDisplayFooterView_);
                // As in the nearby list, a failed page is stepped back so that the next tap asks
                // for it again.
                if (request->page_num >= 0) --request->page_num;
                return;
            }
            // The old rows are given up just when a good first page is in, and a further page is
            // appended to what is there.
            if (!isAddMore || !picker->searchArray_.is_array()) picker->searchArray_ = Value::array();
            appendUniquePlaceRows(picker->searchArray_, objectForKey(reply, "results"));
            const std::int64_t total = integerForKey(reply, "total");
            picker->searchingCreateRequest_->query = picker->searchingStr_;
            // The provider's total travels along, because the footer is decided after the own
            // places have been added.
            picker->requestSearchingCustomerLocation(total, nullptr);
        });
}

void TweetSendLocationViewController::requestSearchingCustomerLocation(std::int64_t total, std::function<void()>) {
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    auto request = searchingCreateRequest_;
    TweetSendLocationClient::sharedJsonClient()->requestGeodataSearchCustomerWithParams(
        *request, [weak, request, total](const Value& reply, const Ref<NSError>& error) {
            auto picker = weak.lock();
            // No array here means that the search was cleared while the request was running, so
            // there is no list to add to.
            if (!picker || !picker->searchArray_.is_array()) return;
            if (isGoodPlaceReply(reply, error)) {
                ++request->page_index;
                appendUniquePlaceRows(picker->searchArray_, objectForKey(reply, "contents"));
            }
            // A failed reply for the own places still comes this way, so the provider's rows get
            // their footer and are shown.
            const bool more = static_cast<std::int64_t>(picker->searchArray_.size()) < total;
            picker->searchResultsTableView_->setTableFooterView(more ? picker->searchDisplayFooterView_
                                                                     : New<UIView>(CGRect()));
            // Once the last page is in, offer to create a place of the user's own by that name.
            if (!more && !isContainTitle(picker->searchArray_, picker->searchingStr_)) {
                picker->searchArray_.push_back(Value{{"notfound", kPlaceYes}});
            }
            picker->searchResultsTableView_->reloadData();
        });
}

void TweetSendLocationViewController::locationFooterClick() {
    // Both "more" footers call this method, and the search state tells which list is meant.
    // Swapping in the loading footer takes the button away while the page is being fetched.
    if (searchActive_) {
        searchResultsTableView_->setTableFooterView(searchDisplayLoadingFooterView_);
        // Raised before the request, because the parameters are built from the current number; the
        // failure branch takes it back.
        ++searchingRequest_->page_num;
        requestSearchingWithObj(true);
    } else {
        tableView_->setTableFooterView(searchingFooterView_);
        ++locationRequest_->page_num;
        requestLocationWithObj();
    }
}

// ---- tables ----

NSInteger TweetSendLocationViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    // One object serves both tables, so the table's address decides which rows are meant.
    if (&table == searchResultsTableView_.get()) {
        // The blank placeholder row until the first keyword page.
        return searchArray_.is_array() ? static_cast<NSInteger>(searchArray_.size()) : 1;
    }
    return static_cast<NSInteger>(locationArray_.size());
}

std::optional<CGFloat> TweetSendLocationViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                        const NSIndexPath&) {
    return kRowHeight;
}

Ref<UITableViewCell> TweetSendLocationViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    const auto grey = UIColor_HexString::colorWithHexString("0x999999");
    const auto green = UIColor_HexString::colorWithHexString("0x3bbd79");
    auto subtitleCell = [&](const std::string& identifier) {
        // Cells come back from the table's pool with their old content. Fonts and the detail
        // colour are set just once, on creation, while texts are set for each row below.
        auto cell = table.dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = New<UITableViewCell>(UITableViewCellStyle::Subtitle, identifier);
            cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
            cell->detailTextLabel()->setFont(UIFont::systemFontOfSize(12));
            cell->detailTextLabel()->setTextColor(grey);
        }
        return cell;
    };
    if (&table == searchResultsTableView_.get()) {
        if (!searchArray_.is_array() || row >= searchArray_.size()) {
            auto cell = table.dequeueReusableCellWithIdentifier("NodataCellIdentifier");
            if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, "NodataCellIdentifier");
            cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
            // The separators are hidden while there is nothing but the blank row, and the branch
            // for real rows turns them on again.
            table.setSeparatorStyle(UITableViewCellSeparatorStyle::None);
            return cell;
        }
        table.setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
        const Value& place = searchArray_[row];
        // This row has no name or address; its text is built from the current keyword, and
        // choosing it creates the place.
        if (place.contains("notfound")) {
            auto found = std::dynamic_pointer_cast<TweetSendSearchingNotFoundCell>(
                table.dequeueReusableCellWithIdentifier(TweetSendSearchingNotFoundCell::kReuseIdentifier));
            if (!found) {
                found = New<TweetSendSearchingNotFoundCell>(UITableViewCellStyle::Default,
                                                            TweetSendSearchingNotFoundCell::kReuseIdentifier);
            }
            found->locationLabel()->setText(NSBundle_Orvyn::ovLocalizedString("create_newlocation") + "：" +
                                            searchingStr_);
            return found;
        }
        auto cell = subtitleCell("SearchDefaultCellIdentifier");
        // Own places are named by "title" and provider places by "name".
        cell->textLabel()->setText(placeText(place, place.contains("user_id") ? "title" : "name"));
        cell->detailTextLabel()->setText(placeText(place, "address"));
        return cell;
    }
    if (row >= locationArray_.size()) return New<UITableViewCell>();
    const Value& place = locationArray_[row];
    const bool isDefault = placeText(place, "cellType") == "defualt";
    Ref<UITableViewCell> cell;
    // The two kinds of row need separate identifiers, because a cell's style is fixed when it is
    // created and a plain cell has no second line.
    if (isDefault) {
        cell = table.dequeueReusableCellWithIdentifier("DefaultTableIdentifier");
        if (!cell) {
            cell = New<UITableViewCell>(UITableViewCellStyle::Default, "DefaultTableIdentifier");
            cell->textLabel()->setFont(UIFont::systemFontOfSize(15));
        }
        // The "no location" row shares this pool and is coloured green further down, so a reused
        // cell must get its dark colour back here.
        cell->textLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x222222"));
    } else {
        cell = subtitleCell("SubtitleTableIdentifier");
    }
    cell->setTintColor(green);
    cell->setAccessoryType(placeText(place, "checkmark") == kPlaceYes ? UITableViewCellAccessoryType::Checkmark
                                                                      : UITableViewCellAccessoryType::None);
    if (row == 0) {
        cell->textLabel()->setText(placeText(place, "title"));
        cell->textLabel()->setTextColor(green);
    } else if (row == 1 && isDefault) {
        cell->textLabel()->setText(placeText(place, "cityName"));
    } else {
        cell->textLabel()->setText(placeText(place, place.contains("user_id") ? "title" : "name"));
        // Plain cells have no detail label, hence the check.
        if (cell->detailTextLabel()) cell->detailTextLabel()->setText(placeText(place, "address"));
    }
    return cell;
}

void TweetSendLocationViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
    // Deselected first, so the row does not stay highlighted when creating a place fails and the
    // picker remains open.
    table.deselectRowAtIndexPath(indexPath, true);
    selectRow(table, indexPath.row());
}

// Null means "no location". City and district come from the device's position, not from the row,
// so a place some way off still gets the city the user is in.
Ref<TweetSendLocationResponse> TweetSendLocationViewController::responseForRow(const Value& row) const {
    if (!row.is_object()) return nullptr;
    const Value* location = objectForKey(row, "location");
    // Tested first, because own places store "location" as an array and the code for provider rows
    // reads it as an object.
    if (row.contains("user_id")) {
        auto response = New<TweetSendLocationResponse>();
        response->cityName = cityName_;
        response->region = district_;
        response->title = placeText(row, "title");
        if (location && location->is_array() && location->size() >= 2) {
            // The array is longitude first: [116.4, 39.9] gives lat 39.9 and lng 116.4. With a
            // missing or shorter array both stay empty and hasPosition() is false.
            response->lat = (*location)[1];
            response->lng = (*location)[0];
        }
        // If the row has no address, the response makes one from city and district when it is
        // asked for it.
        response->setAddress(placeText(row, "address"));
        response->detailed = row;
        response->isCustomLocaiton = true;
        return response;
    }
    // Row 0 ends here, as it has no position.
    if (!location) return nullptr;
    auto response = New<TweetSendLocationResponse>();
    response->cityName = cityName_;
    response->region = district_;
    // The city row has no "name", so its title stays empty and displayLocaiton() shows the city
    // alone.
    response->title = placeText(row, "name");
    if (location->is_object()) {
        response->lat = location->value("lat", Value());
        response->lng = location->value("lng", Value());
    }
    response->setAddress(placeText(row, "address"));
    response->detailed = row;
    response->isCustomLocaiton = false;
    // Esports rows are in GCJ-02 already. This mark keeps coordinateForSending() from converting
    // them a second time, which would shift the place.
    response->isGcj02 = placeText(row, kPlaceDatumKey) == kPlaceDatumGcj02;
    return response;
}

void TweetSendLocationViewController::selectRow(UITableView& table, NSInteger index) {
    // After one choice further taps are ignored, so the delegate is told once even if another tap
    // lands while the picker is closing.
    if (didChoose_ || index < 0) return;
    const bool fromResults = &table == searchResultsTableView_.get();
    const Value& rows = fromResults ? searchArray_ : locationArray_;
    if (!rows.is_array() || static_cast<std::size_t>(index) >= rows.size()) return;
    // The row is copied, not referenced: setSearchActive(false) below empties searchArray_, and a
    // reference into it would be left dangling.
    const Value row = rows[static_cast<std::size_t>(index)];
    if (row.contains("notfound")) {
        // didChoose_ stays false here, because the choice is made just when the server has
        // accepted the place.
        createPlace();
        return;
    }
    if (fromResults) setSearchActive(false);
    didChoose_ = true;
    auto result = responseForRow(row);
    // The result may be null, which tells the delegate that no location is wanted.
    if (auto delegate = delegate_.lock()) delegate->locationVCDidSelectedLocation(*this, result);
    dismissSelf();
}

void TweetSendLocationViewController::createPlace() {
    if (didChoose_ || searchingStr_.empty()) return;
    // A fresh request is used, so title and address do not end up in the search requests, and the
    // reply can read the exact values sent even if the keyword has changed by then.
    auto request = New<TweetSendCreateLocation>();
    request->title = searchingStr_;
    request->address = cityName_ + district_;
    // Where the device stands, in the provider's datum.
    request->latitude = locatioCreateRequest_->latitude;
    request->longitude = locatioCreateRequest_->longitude;
    Weak<TweetSendLocationViewController> weak = weakSelf<TweetSendLocationViewController>();
    TweetSendLocationClient::sharedJsonClient()->requestGeodataCreateWithParams(
        *request, [weak, request](const Value& reply, const Ref<NSError>& error) {
            auto picker = weak.lock();
            // A refused place leaves the search as it was.
            if (!picker || picker->didChoose_ || !isGoodPlaceReply(reply, error)) return;
            // The row is given the shape of an own place from a search: "user_id" marks its kind
            // and the position is a number pair with longitude first. responseForRow() can then
            // treat it like a fetched one.
            Value row{{"title", *request->title},
                      {"address", *request->address},
                      {"user_id", request->user_id},
                      {"location", Value::array({str::doubleValue(*request->longitude),
                                                 str::doubleValue(*request->latitude)})}};
            // The new id is stored under "uid", the key placeRowIdentity() looks for, so the place
            // is known by its id when the row is handed back to the picker. Without an id, name
            // and position identify it.
            if (const Value* id = objectForKey(reply, "id")) row["uid"] = *id;
            picker->setSearchActive(false);
            picker->didChoose_ = true;
            auto result = picker->responseForRow(row);
            if (auto delegate = picker->delegate_.lock()) delegate->locationVCDidSelectedLocation(*picker, result);
            picker->dismissSelf();
        });
}

// Cancelling closes the picker without calling the delegate, which differs from choosing "no
// location", where the delegate is called with null.
void TweetSendLocationViewController::cancelBtnClicked() { dismissSelf(); }

void TweetSendLocationViewController::dismissSelf() { dismissViewControllerAnimated(true); }
