/*
 * Gives the last fix's coordinate, or a default-built one without a fix.
 */
#include "device/map/MKUserLocation.h"

#include "device/location/CLLocation.h"

CLLocationCoordinate2D MKUserLocation::coordinate() const {
    return location_ ? location_->coordinate() : CLLocationCoordinate2D{};
}
