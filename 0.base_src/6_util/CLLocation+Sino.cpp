/*
 * Shifts coordinates between three map datums with closed formulas. The three location functions
 * pass null through, give the bare coordinate to the matching conversion and copy the other
 * readings into a new location. WGS-84 reaches BD-09 in two steps, first marsFromEarth and then
 * bearPawFromMars.
 */
#include "6_util/CLLocation+Sino.h"

#include <cmath>

namespace CLLocation_Sino {
namespace {

constexpr double kA = 6378245.0;                   // Krasovsky semi-major axis (m)
constexpr double kEE = 0.006693421622965943;       // eccentricity squared
constexpr double kAOneMinusEE = 6335552.717000426;  // kA * (1 - kEE)
constexpr double kBd = M_PI * 3000.0 / 180.0;

// The edges count as inside, so a longitude of exactly 72.004 is still converted.
bool outsideChina(double lat, double lng) {
    return lng < 72.004 || lng > 137.8347 || lat < 0.8293 || lat > 55.8271;
}

// The shared periodic terms of both offsets.
double waves(double x) { return (20 * std::sin(6 * M_PI * x) + 20 * std::sin(2 * M_PI * x)) * 2 / 3; }

// The square-root terms take the whole part of x (truncated toward zero).
double rootOfWholeX(double x) { return std::sqrt(std::fabs(std::trunc(x))); }

// Takes degrees east of longitude 105 and north of latitude 35 and gives metres. At x = 0, y = 0
// just the constant is left: -100 here, 300 in offsetLng.
double offsetLat(double x, double y) {
    return -100 + 2 * x + 3 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * rootOfWholeX(x) + waves(x) +
           (20 * std::sin(M_PI * y) + 40 * std::sin(M_PI * y / 3)) * 2 / 3 +
           (160 * std::sin(M_PI * y / 12) + 320 * std::sin(M_PI * y / 30)) * 2 / 3;
}

double offsetLng(double x, double y) {
    return 300 + x + 2 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * rootOfWholeX(x) + waves(x) +
           (20 * std::sin(M_PI * x) + 40 * std::sin(M_PI * x / 3)) * 2 / 3 +
           (150 * std::sin(M_PI * x / 12) + 300 * std::sin(M_PI * x / 30)) * 2 / 3;
}

Ref<CLLocation> withCoordinate(const CLLocation& from, CLLocationCoordinate2D coordinate) {
    return New<CLLocation>(coordinate, from.altitude(), from.horizontalAccuracy(), from.verticalAccuracy(),
                           from.course(), from.speed(), from.timestamp());
}

}  // namespace

CLLocationCoordinate2D marsFromEarth(CLLocationCoordinate2D earth) {
    const double lat = earth.latitude, lng = earth.longitude;
    if (outsideChina(lat, lng)) return earth;
    const double x = lng - 105, y = lat - 35;
    const double radLat = lat / 180 * M_PI;
    const double magic = 1 - kEE * std::sin(radLat) * std::sin(radLat);
    const double sqrtMagic = std::sqrt(magic);
    // Metres become degrees through the ellipsoid's local radius, which for longitude also shrinks
    // with the cosine of the latitude. At latitude 35, longitude 105 the offsets of -100 m and 300
    // m come to about -0.0009 and 0.0033 degrees.
    return {lat + offsetLat(x, y) * 180 / ((kAOneMinusEE / (magic * sqrtMagic)) * M_PI),
            lng + offsetLng(x, y) * 180 / ((kA / sqrtMagic) * std::cos(radLat) * M_PI)};
}

CLLocationCoordinate2D bearPawFromMars(CLLocationCoordinate2D mars) {
    const double x = mars.longitude, y = mars.latitude;
    // Works in polar form: radius and angle each get a small ripple before the fixed shift is
    // added.
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kBd);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kBd);
    return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

CLLocationCoordinate2D marsFromBearPaw(CLLocationCoordinate2D bearPaw) {
    // Undoes the steps in reverse order, shift first. The ripples are computed from the unshifted
    // BD-09 position, not the original GCJ-02 one, so a round trip is close but not exact.
    const double x = bearPaw.longitude - 0.0065, y = bearPaw.latitude - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kBd);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kBd);
    return {z * std::sin(theta), z * std::cos(theta)};
}

Ref<CLLocation> locationMarsFromEarth(const Ref<CLLocation>& location) {
    return location ? withCoordinate(*location, marsFromEarth(location->coordinate())) : nullptr;
}

Ref<CLLocation> locationBearPawFromMars(const Ref<CLLocation>& location) {
    return location ? withCoordinate(*location, bearPawFromMars(location->coordinate())) : nullptr;
}

Ref<CLLocation> locationMarsFromBearPaw(const Ref<CLLocation>& location) {
    return location ? withCoordinate(*location, marsFromBearPaw(location->coordinate())) : nullptr;
}

}  // namespace CLLocation_Sino
