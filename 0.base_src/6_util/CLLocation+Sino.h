#pragma once
// Map-datum conversions of a position (category Sino on CLLocation): the
// satellite datum (WGS-84) to the datum of Chinese maps (GCJ-02), and
// GCJ-02 to and from the BD-09 datum. Each answers a new location with the
// converted coordinate and the receiver's altitude, accuracies, course,
// speed and time; null for a null location.
#include "core/NSObject.h"
#include "device/location/CLLocation.h"

namespace CLLocation_Sino {

// WGS-84 → GCJ-02; positions outside China's box come back unchanged.
Ref<CLLocation> locationMarsFromEarth(const Ref<CLLocation>& location);
// GCJ-02 → BD-09.
Ref<CLLocation> locationBearPawFromMars(const Ref<CLLocation>& location);
// BD-09 → GCJ-02.
Ref<CLLocation> locationMarsFromBearPaw(const Ref<CLLocation>& location);

// The same conversions on bare coordinates.
CLLocationCoordinate2D marsFromEarth(CLLocationCoordinate2D earth);
CLLocationCoordinate2D bearPawFromMars(CLLocationCoordinate2D mars);
CLLocationCoordinate2D marsFromBearPaw(CLLocationCoordinate2D bearPaw);

}  // namespace CLLocation_Sino
