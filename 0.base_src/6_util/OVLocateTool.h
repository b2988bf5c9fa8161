#pragma once
// The app's one source of the device position. Every position it hands out
// is converted to the datum of Chinese maps (GCJ-02); the last one is kept in
// memory and in the user defaults ("kOVUserCurrentLatitude",
// "kOVUserCurrentLongitude"). Main thread only.
#include <functional>

#include "core/NSObject.h"
#include "device/location/CLLocationManagerDelegate.h"
#include "uikit/UIAlertViewDelegate.h"

class CLLocation;
class CLLocationManager;

inline constexpr const char* kOVUserCurrentLatitude = "kOVUserCurrentLatitude";
inline constexpr const char* kOVUserCurrentLongitude = "kOVUserCurrentLongitude";

class OVLocateTool : public NSObject, public CLLocationManagerDelegate, public UIAlertViewDelegate {
public:
    // (converted location or null, success, latitude, longitude)
    using UpdateLocationHandle = std::function<void(const Ref<CLLocation>&, bool, double, double)>;

    // The one tool, created on first use: it asks for permission, starts
    // updates and, when location is off or denied, shows an alert once.
    static Ref<OVLocateTool> instance();

    // Starts location updates again.
    void startLocate();
    // The last accepted GCJ-02 position; null until the first fix.
    const Ref<CLLocation>& location() const { return location_; }
    // False when location services are off or the app is denied; true
    // otherwise (also before the person decided).
    bool isCanLocation() const;
    // Both stored coordinates are present.
    bool isHasLocation() const;
    // One block at a time; the last one set wins.
    void setLocateToolUpdateLocationHandle(UpdateLocationHandle handle) { handle_ = std::move(handle); }

    const Ref<CLLocationManager>& locationManager() const { return locationManager_; }

    void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) override;
    // Errors are ignored: no block call, updates go on.
    void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) override;

    // Forgets the tool (tests); the next instance() creates a new one.
    static void resetForTesting();

protected:
    void didInit() override;

private:
    Ref<CLLocationManager> locationManager_;
    Ref<CLLocation> location_;
    UpdateLocationHandle handle_;
};
