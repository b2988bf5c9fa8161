/*
 * Receives a manager's fixes, errors and permission changes, with bodies that do nothing so that
 * an implementer overrides just the calls it needs. CLLocationManager makes these calls from the
 * main queue and holds its delegate weakly, so someone else must own the delegate.
 */
#pragma once
// What a location manager tells its delegate; empty default bodies.
#include <vector>

#include "core/NSObject.h"
#include "device/location/CLAuthorizationStatus.h"

class CLLocation;
class CLLocationManager;
class NSError;

class CLLocationManagerDelegate {
public:
    virtual ~CLLocationManagerDelegate() = default;
    // New fixes, oldest first.
    virtual void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) {
        (void)manager, (void)locations;
    }
    virtual void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) {
        (void)manager, (void)error;
    }
    virtual void didChangeAuthorizationStatus(CLLocationManager& manager, CLAuthorizationStatus status) {
        (void)manager, (void)status;
    }
};
