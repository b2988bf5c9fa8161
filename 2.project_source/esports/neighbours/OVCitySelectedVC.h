#pragma once
// The city picker, in its least form until the team homes are built: the
// esports server's cities in one list. A tap on a city runs the pick block
// when one is set; otherwise it stores the city (when it differs from the
// stored one) under "OVFoundMatchSelectedCityKey" as {"_id", "name"}, posts
// "OVFoundMatchSelectedCityChangeNotifyKey" and pops the picker.
#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"
#include "list/OVBaseMoreViewController.h"

class OVEsportCityModel;

class OVCitySelectedVC : public OVBaseMoreViewController {
public:
    static constexpr const char* kSelectedCityKey = "OVFoundMatchSelectedCityKey";
    static constexpr const char* kCityChangeNotification = "OVFoundMatchSelectedCityChangeNotifyKey";
    // Cities asked for at once; the server has far fewer.
    static constexpr std::int64_t kCityPageSize = 200;

    // The city last picked ({"_id", "name"}), or none.
    static std::optional<Value> selectedCity();

    std::function<void(const Ref<OVEsportCityModel>& city)> pickBlock;

    void viewDidLoad() override;
    void loadCities();
    void pickCity(const Ref<OVEsportCityModel>& city);

    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
