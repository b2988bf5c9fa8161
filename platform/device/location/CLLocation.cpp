/*
 * Holds the values of one position fix and measures the distance between two fixes on a spherical
 * earth, ignoring altitude.
 */
#include "device/location/CLLocation.h"

#include <cmath>

CLLocation::CLLocation(CLLocationCoordinate2D coordinate, double altitude, double horizontalAccuracy,
                       double verticalAccuracy, double course, double speed, NSDate timestamp)
    : coordinate_(coordinate),
      altitude_(altitude),
      horizontalAccuracy_(horizontalAccuracy),
      verticalAccuracy_(verticalAccuracy),
      course_(course),
      speed_(speed),
      timestamp_(timestamp) {}

CLLocation::CLLocation(double latitude, double longitude)
    : coordinate_{latitude, longitude}, timestamp_(NSDate::now()) {}

// Uses the haversine formula, which stays accurate for points close together. From latitude 0 to 1
// on one meridian, dLat is about 0.01745 radians and the result is about 111,195 metres.
double CLLocation::distanceFromLocation(const CLLocation& other) const {
    constexpr double kEarthRadius = 6371008.8;
    constexpr double kRad = M_PI / 180;
    const double lat1 = coordinate_.latitude * kRad, lat2 = other.coordinate_.latitude * kRad;
    const double dLat = lat2 - lat1;
    const double dLng = (other.coordinate_.longitude - coordinate_.longitude) * kRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push the root just above 1 for opposite points, where asin would give NaN.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}
