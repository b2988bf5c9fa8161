/*
 * Declares the picker and the interface through which it reports a choice. One controller object
 * is data source and delegate of two tables, search bar delegate and location manager delegate, so
 * their events all arrive here and meet in the same members. Browsing and keyword search each have
 * their own array, table, request and footer, and a table callback tells which side it concerns
 * only by its table argument.
 */
#pragma once
// The place picker: locates the device once (and again on significant
// moves), names city and district, lists nearby places of the map provider,
// the user's own places and the esports server's places, searches by
// keyword with paging, and hands the chosen place (or none) to its delegate
// before closing. Rows are dictionaries as the provider sends them; the two
// fixed rows are "no place" (row 0) and the city (row 1 once located).
#include <cstdint>
#include <string>

#include "base/OVBaseViewController.h"
#include "core/Value.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManagerDelegate.h"
#include "uikit/UISearchBarDelegate.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

// Forward declarations are enough while this header names these types only through references and
// Ref; code that calls into them needs their own headers. The controller itself is listed because
// the delegate interface mentions it before its definition.
class CLLocationManager;
class CLPlacemark;
class TweetSendCreateLocation;
class TweetSendLocationRequest;
class TweetSendLocationResponse;
class TweetSendLocationViewController;
class UISearchBar;
class UITableView;

// The callback has an empty default body, so a delegate that does not override it still compiles
// and silently drops the choice.
class TweetSendLocationViewControllerDelegate {
public:
    virtual ~TweetSendLocationViewControllerDelegate() = default;
    // Null: no place.
    virtual void locationVCDidSelectedLocation(TweetSendLocationViewController& /*controller*/,
                                               const Ref<TweetSendLocationResponse>& /*location*/) {}
};

class TweetSendLocationViewController : public OVBaseViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate,
                                        public UISearchBarDelegate,
                                        public CLLocationManagerDelegate {
public:
    // Equals TweetSendSearchingNotFoundCell::cellHeight(), also 50, and that cell draws its bottom
    // line at 49.5, so a change here has to be matched there.
    static constexpr CGFloat kRowHeight = 50;

    TweetSendLocationViewController();
    ~TweetSendLocationViewController() override;

    // Held weakly: the picker does not keep its delegate alive, so the caller must own it for as
    // long as it expects an answer.
    void setDelegate(Weak<TweetSendLocationViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<TweetSendLocationResponse>& responseData() const { return responseData_; }
    void setResponseData(const Ref<TweetSendLocationResponse>& response) { responseData_ = response; }

    // The getters returning const references expose the live member, not a snapshot. Copy the
    // value if it must survive a later page or the controller itself.
    const Value& locationArray() const { return locationArray_; }
    // Null while no keyword page arrived (the blank placeholder row).
    const Value& searchArray() const { return searchArray_; }
    const Ref<UITableView>& tableView() const { return tableView_; }
    const Ref<UITableView>& searchResultsTableView() const { return searchResultsTableView_; }
    const Ref<UISearchBar>& mySearchBar() const { return mySearchBar_; }
    bool isSearchActive() const { return searchActive_; }
    const std::string& cityName() const { return cityName_; }
    const std::string& district() const { return district_; }
    const Ref<TweetSendLocationRequest>& locationRequest() const { return locationRequest_; }
    const Ref<TweetSendLocationRequest>& searchingRequest() const { return searchingRequest_; }
    const Ref<UIView>& locationFooterView() const { return locationFooterView_; }
    const Ref<UIView>& searchingFooterView() const { return searchingFooterView_; }
    const Ref<UIView>& searchDisplayFooterView() const { return searchDisplayFooterView_; }

    void viewDidLoad() override;
    // UIKit also calls this when another screen merely covers the view, so work placed here must
    // tolerate the picker coming back.
    void viewWillDisappear(bool animated) override;

    void cancelBtnClicked();
    void locationFooterClick();
    // The table is passed along with the row because the same index means different places in the
    // two tables.
    void selectRow(UITableView& table, NSInteger row);
    void setSearchActive(bool active);

    // Table data source and delegate (both tables).
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // Search bar.
    void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
    void searchBarTextDidEndEditing(UISearchBar& searchBar) override;
    // searchText may be empty, as when the user clears the field.
    void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar& searchBar) override;

    // Location manager.
    void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) override;
    void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) override;

private:
    void configLocationManager();
    void configData();
    void configSearchBar();
    Ref<UIView> makeLoadingFooter() const;
    Ref<UIView> makeMoreFooter();
    void didReverseGeocode(const Ref<CLPlacemark>& placemark);
    void requestLocationWithObj();
    // The callback is taken by value and may therefore be kept beyond the call. A capture that
    // owns the controller would keep it alive for as long as the callback is held.
    void requestCustomerLocation(std::function<void()> complete);
    void requestSearchingWithObj(bool isAddMore);
    void requestSearchingCustomerLocation(std::int64_t total, std::function<void()> complete);
    // Longitude comes first, the reverse of the usual latitude, longitude order. Both are doubles,
    // so swapped arguments compile unnoticed: a place at 31.2 north, 121.5 east is passed as
    // (121.5, 31.2).
    void getCurrentPlace(double longitude, double latitude);
    void removeRepeat();
    void clearSearchingTableView();
    void dismissSelf();
    // The user's own place named by the keyword, where the device stands.
    void createPlace();
    Ref<TweetSendLocationResponse> responseForRow(const Value& row) const;

    Weak<TweetSendLocationViewControllerDelegate> delegate_;
    Ref<TweetSendLocationResponse> responseData_;
    bool isRepeatRemoved_ = false;
    bool searchActive_ = false;
    bool didChoose_ = false;
    Value locationArray_ = Value::array();
    // Starts as a default Value rather than Value::array(), unlike its neighbours, so that "no
    // page yet" stays distinct from a page with no results. Resetting it to an empty array would
    // lose that difference.
    Value searchArray_;
    Value currentLocations_ = Value::array();
    Ref<UITableView> tableView_;
    Ref<UITableView> searchResultsTableView_;
    Ref<UISearchBar> mySearchBar_;
    Ref<UIView> searchDisplayFooterView_;
    Ref<UIView> searchDisplayLoadingFooterView_;
    Ref<UIView> locationFooterView_;
    Ref<UIView> searchingFooterView_;
    // Owned as a member because a location manager reports asynchronously and only while it is
    // alive; a local one would be gone before its first callback.
    Ref<CLLocationManager> locationManager_;
    std::string cityName_;
    std::string district_;
    std::string searchingStr_;
    std::int64_t locationTotal_ = 0;
    Ref<CLLocation> location_;
    // A plain value, so unlike the location_ reference it cannot be null to show that no position
    // is known.
    CLLocationCoordinate2D bdCoordinate_;
    Ref<TweetSendLocationRequest> locationRequest_;
    Ref<TweetSendLocationRequest> searchingRequest_;
    Ref<TweetSendCreateLocation> locatioCreateRequest_;
    Ref<TweetSendCreateLocation> searchingCreateRequest_;
};
