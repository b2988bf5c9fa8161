#pragma once
// Conversions between the GCJ-02 and BD-09 map datums, as the place
// provider's web API computes them (with π itself; CLLocation_Sino scales it).
#include "device/location/CLLocation.h"

class LocationHelper {
public:
    static CLLocationCoordinate2D ggToBDEncrypt(CLLocationCoordinate2D gcj);
    static CLLocationCoordinate2D bdToGGEncrypt(CLLocationCoordinate2D bd);
};
