/*
 * Shows the cities from the esports server as a one-section style list and turns a tap into a
 * choice. Loading fills the row array inherited from the base controller, and both the cells and
 * the tap handler read their city from it by row. A choice goes either to the owner's block or to
 * the user defaults, where selectedCity() reads it back.
 */
#include "esports/neighbours/OVCitySelectedVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/NSNotificationCenter.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportCityModelDataRsp.h"
#include "esports/model/OVEsportCityModelRsp.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace {
constexpr const char* kCityPickerCellId = "OVCitySelectedCell";
}  // namespace

std::optional<Value> OVCitySelectedVC::selectedCity() {
    // A missing, non-object or empty stored value counts as no choice, so callers get either a
    // filled object or nothing.
    Value city = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kSelectedCityKey);
    if (!city.is_object() || city.empty()) return std::nullopt;
    return city;
}

void OVCitySelectedVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setTitle("选择城市");
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // The block is kept by this controller's own refresh header, so it holds the controller
    // weakly; a strong reference would keep both alive. It is added before beginingRefresh() so
    // that the first refresh finds it.
    Weak<OVCitySelectedVC> weak = weakSelf<OVCitySelectedVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadCities();
    });
    removeFooterView();
    beginingRefresh();
}

void OVCitySelectedVC::loadCities() {
    Weak<OVCitySelectedVC> weak = weakSelf<OVCitySelectedVC>();
    OVMatchApiClient::queryEsportCitiesFromOffset(
        0, kCityPageSize,
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Runs before the reply is checked, so the refresh is wrapped up even when the reply
            // is unusable. An empty or unexpected reply then leaves the rows already shown in
            // place.
            self->afterRequstBeforeReloadData();
            auto rsp = as<OVEsportCityModelRsp>(reply);
            if (!rsp || !rsp->data || rsp->data->cities.empty()) return;
            self->dataArray().assign(rsp->data->cities.begin(), rsp->data->cities.end());
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) self->afterRequstBeforeReloadData();
        });
}

Ref<UITableViewCell> OVCitySelectedVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                     const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCityPickerCellId);
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, kCityPickerCellId);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto city = row < dataArray().size() ? as<OVEsportCityModel>(dataArray()[row]) : nullptr;
    // The text is set even without a city, because a reused cell would otherwise keep the name of
    // its former row.
    cell->textLabel()->setText(city ? city->name : std::string());
    return cell;
}

void OVCitySelectedVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < dataArray().size()) pickCity(as<OVEsportCityModel>(dataArray()[row]));
}

void OVCitySelectedVC::pickCity(const Ref<OVEsportCityModel>& city) {
    if (!city) return;
    // The pick block takes over completely: nothing is stored or posted, and the picker stays open
    // until the owner closes it.
    if (pickBlock) {
        pickBlock(city);
        return;
    }
    const auto stored = selectedCity();
    // Cities are compared by id alone. The checks run in this order so that the id is read only
    // from an existing string; a stored id of another type counts as changed. With "12" stored,
    // picking "12" again writes and posts nothing but still closes the picker.
    const bool changed = !stored || !stored->contains("_id") || !(*stored)["_id"].is_string() ||
                         (*stored)["_id"].get<std::string>() != city->cityId;
    if (changed) {
        Value picked = Value::object();
        picked["_id"] = city->cityId;
        picked["name"] = city->name;
        NSUserDefaults::standardUserDefaults()->setObject(kSelectedCityKey, picked);
        // Posted after the store, so an observer that calls selectedCity() gets the new city.
        NSNotificationCenter::defaultCenter().post(kCityChangeNotification);
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
