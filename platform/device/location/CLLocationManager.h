#pragma once
// The device's location service. Here it is a stand-in: there is no
// receiver, so fixes arrive only when a test or the simulator delivers them
// (deliverLocations), to every manager that is updating or monitoring
// significant changes, on the main queue. The permission is a setting of the
// stand-in "device" (location services on or off, the app's authorisation
// status, and the answer the person gives when the app asks). Accuracy and
// distance filter are kept but do not thin the delivered fixes; regions,
// headings and visits do not exist.
#include <functional>
#include <vector>

#include "core/NSObject.h"
#include "device/location/CLAuthorizationStatus.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManagerDelegate.h"

class NSError;

class CLLocationManager : public NSObject {
public:
    CLLocationManager() = default;

    static bool locationServicesEnabled();
    static CLAuthorizationStatus authorizationStatus();

    Ref<CLLocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<CLLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double accuracy) { desiredAccuracy_ = accuracy; }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double filter) { distanceFilter_ = filter; }

    // Asks the person once, while the status is not determined: the status
    // becomes the stand-in's answer and the delegate hears of the change.
    void requestWhenInUseAuthorization();
    // Starting while location is off or denied reports kCLErrorDenied to the
    // delegate (the manager still counts as started).
    void startUpdatingLocation();
    void stopUpdatingLocation();
    void startMonitoringSignificantLocationChanges();
    void stopMonitoringSignificantLocationChanges();
    bool isUpdatingLocation() const { return updating_; }
    bool isMonitoringSignificantLocationChanges() const { return monitoring_; }
    // The last fix delivered to this manager.
    const Ref<CLLocation>& location() const { return location_; }

    // --- The stand-in device (tests and the simulator) ---
    static void setLocationServicesEnabled(bool enabled);
    static void setAuthorizationStatus(CLAuthorizationStatus status);
    // What the person answers to requestWhenInUseAuthorization (default: allowed when in use).
    static void setAuthorizationAnswer(CLAuthorizationStatus answer);
    // How many times the app asked for permission.
    static int authorizationRequestCount();
    // Hands fixes (oldest first) to every manager that is updating or
    // monitoring, when location is on and allowed; returns how many managers
    // will receive them.
    static int deliverLocations(const std::vector<Ref<CLLocation>>& locations);
    // Reports an error to every manager that is updating or monitoring.
    static int deliverError(const Ref<NSError>& error);
    // Back to: services on, not determined, answer "when in use", no managers counted.
    static void resetForTesting();

protected:
    void didInit() override;

private:
    bool isListening() const { return updating_ || monitoring_; }
    void reportDeniedIfNeeded();
    // The live managers that are updating or monitoring (none while location
    // is off or not allowed, when asked).
    static std::vector<Ref<CLLocationManager>> listeningManagers(bool onlyWhenAllowed);
    // Calls the delegate on the main queue, if manager and delegate live then.
    void tellDelegateLater(std::function<void(CLLocationManager&, CLLocationManagerDelegate&)> call);

    Weak<CLLocationManagerDelegate> delegate_;
    double desiredAccuracy_ = kCLLocationAccuracyBest;
    double distanceFilter_ = kCLDistanceFilterNone;
    bool updating_ = false;
    bool monitoring_ = false;
    Ref<CLLocation> location_;
};
