/*
 * Converts between degrees, metres on a sphere and a square Mercator world one unit wide. The
 * forward projection clamps latitude, so the poles land on the world's edges, while longitude
 * passes through unclamped and may put x outside 0 to 1. The scale function shares the latitude
 * clamp, which keeps its result above zero for callers that divide by it.
 */
#include "device/map/MKGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;

double radians(double degrees) { return degrees * kPi / 180; }
double degrees(double radians) { return radians * 180 / kPi; }
}  // namespace

MKCoordinateRegion MKCoordinateRegionMakeWithDistance(const CLLocationCoordinate2D& centre, double latitudinalMeters,
                                                      double longitudinalMeters) {
    const double metersPerDegree = kMKEarthRadius * kPi / 180;
    // The cosine falls to nothing at the poles; the floor keeps the division finite, and the cap
    // of 360 degrees then takes over.
    const double parallel = std::max(std::cos(radians(centre.latitude)), 1e-9);
    MKCoordinateRegion region;
    region.center = centre;
    region.span.latitudeDelta = std::max(0.0, latitudinalMeters) / metersPerDegree;
    region.span.longitudeDelta = std::min(360.0, std::max(0.0, longitudinalMeters) / (metersPerDegree * parallel));
    return region;
}

MKMapUnitPoint MKMapUnitPointForCoordinate(const CLLocationCoordinate2D& coordinate) {
    const double latitude = std::clamp(coordinate.latitude, -kMKMaximumLatitude, kMKMaximumLatitude);
    const double phi = radians(latitude);
    return MKMapUnitPoint{(coordinate.longitude + 180) / 360,
                          0.5 - std::log(std::tan(kPi / 4 + phi / 2)) / (2 * kPi)};
}

CLLocationCoordinate2D MKCoordinateForMapUnitPoint(const MKMapUnitPoint& point) {
    // Undoes the logarithm: y = 0.5 gives exp(0) = 1, whose arc tangent is π/4, and so latitude 0.
    const double phi = 2 * std::atan(std::exp((0.5 - point.y) * 2 * kPi)) - kPi / 2;
    return CLLocationCoordinate2D{degrees(phi), point.x * 360 - 180};
}

double MKMetersPerMapUnitAtLatitude(double latitude) {
    const double clamped = std::clamp(latitude, -kMKMaximumLatitude, kMKMaximumLatitude);
    return 2 * kPi * kMKEarthRadius * std::cos(radians(clamped));
}

double MKRoundDistanceBelow(double meters) {
    // Written as a negation so that NaN also gives 1.
    if (!(meters > 1)) return 1;
    // For 730 the power is 100, and 5 * 100 is the first step that fits, giving 500.
    const double power = std::pow(10.0, std::floor(std::log10(meters)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * power <= meters) return step * power;
    }
    return power;
}
