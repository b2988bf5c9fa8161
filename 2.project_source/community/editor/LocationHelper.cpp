/*
 * Shifts a coordinate between two map datums by working on its polar form, with longitude as x and
 * latitude as y. Both results are returned latitude first.
 */
#include "community/editor/LocationHelper.h"

#include <cmath>

namespace {
constexpr double kLocationHelperPi = 3.141592653589793;
}

CLLocationCoordinate2D LocationHelper::ggToBDEncrypt(CLLocationCoordinate2D gcj) {
    const double x = gcj.longitude;
    const double y = gcj.latitude;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(kLocationHelperPi * y);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(kLocationHelperPi * x);
    return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

// Takes the fixed offsets off first, then subtracts the corrections. These are computed from the
// shifted input, so a round trip is close but not exact.
CLLocationCoordinate2D LocationHelper::bdToGGEncrypt(CLLocationCoordinate2D bd) {
    const double x = bd.longitude - 0.0065;
    const double y = bd.latitude - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(kLocationHelperPi * y);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(kLocationHelperPi * x);
    return {z * std::sin(theta), z * std::cos(theta)};
}
