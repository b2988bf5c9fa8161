/*
 * Turns the location manager's updates into one converted position shared by the app. Creating the
 * tool starts the updates; each delivered batch then yields at most one fix, which is converted,
 * stored, written to the user defaults and passed to the handler. Every batch ends by stopping the
 * continuous updates, so startLocate() is needed for another round of them.
 */
#include "6_util/OVLocateTool.h"

#include <mutex>

#include "6_util/CLLocation+Sino.h"
#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIDevice+Category.h"
#include "core/Value.h"
#include "device/location/CLLocationManager.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIAlertView.h"

namespace {
std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}
Ref<OVLocateTool>& instanceSlot() {
    static Ref<OVLocateTool> tool;
    return tool;
}
}  // namespace

Ref<OVLocateTool> OVLocateTool::instance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    // Construction happens with the mutex held, and std::mutex is not recursive, so nothing run by
    // it may call instance().
    if (!slot) slot = New<OVLocateTool>();
    return slot;
}

void OVLocateTool::resetForTesting() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instanceSlot().reset();
}

void OVLocateTool::didInit() {
    NSObject::didInit();
    locationManager_ = New<CLLocationManager>();
    // The delegate is in place before updates start, so the first fix has a receiver.
    locationManager_->setDelegate(selfRef<OVLocateTool>());
    locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
    locationManager_->setDistanceFilter(kCLDistanceFilterNone);
    if (UIDevice_Category::isIOS8Version()) locationManager_->requestWhenInUseAuthorization();
    locationManager_->startMonitoringSignificantLocationChanges();
    locationManager_->startUpdatingLocation();
    if (!isCanLocation()) {
        auto alert = New<UIAlertView>("定位功能未开启", "请在'设置'-'隐私-'定位服务'中开启权限'",
                                      selfRef<OVLocateTool>(), NSBundle_Orvyn::ovLocalizedString("confirm"),
                                      std::vector<std::string>{});
        alert->show();
    }
}

void OVLocateTool::startLocate() { locationManager_->startUpdatingLocation(); }

bool OVLocateTool::isCanLocation() const {
    return CLLocationManager::locationServicesEnabled() &&
           CLLocationManager::authorizationStatus() != CLAuthorizationStatus::Denied;
}

bool OVLocateTool::isHasLocation() const {
    // Tests presence, not value: a stored coordinate of 0 still counts as a location.
    auto defaults = NSUserDefaults::standardUserDefaults();
    return !defaults->objectForKey(kOVUserCurrentLatitude).is_null() &&
           !defaults->objectForKey(kOVUserCurrentLongitude).is_null();
}

void OVLocateTool::didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) {
    Ref<CLLocation> accepted;
    // Searches from the end of the batch for a positive accuracy: with accuracies 20, 5 and -1 the
    // fix with 5 is taken. An accuracy of 0 is passed over too.
    for (auto it = locations.rbegin(); it != locations.rend(); ++it) {
        if (*it && (*it)->horizontalAccuracy() > 0) {
            accepted = *it;
            break;
        }
    }
    if (!accepted) {
        // On failure the handler gets null and zeros, while the last good position stays in memory
        // and in the defaults.
        if (handle_) handle_(nullptr, false, 0, 0);
        manager.stopUpdatingLocation();
        return;
    }
    // Converted before anything is stored, so memory, defaults and handler all see the same datum.
    location_ = CLLocation_Sino::locationMarsFromEarth(accepted);
    const CLLocationCoordinate2D coordinate = location_->coordinate();
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDouble(kOVUserCurrentLatitude, coordinate.latitude);
    defaults->setDouble(kOVUserCurrentLongitude, coordinate.longitude);
    defaults->synchronize();
    // A copy: the block may set another block while it runs.
    if (auto handle = handle_) handle(location_, true, coordinate.latitude, coordinate.longitude);
    manager.stopUpdatingLocation();
}

void OVLocateTool::didFailWithError(CLLocationManager&, const Ref<NSError>&) {}
