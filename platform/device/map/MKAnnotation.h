#pragma once
// What a map needs of a thing shown on it: where it stands, and the title and
// subtitle of the map's own callout (empty: none). Objects put on a map are
// NSObjects that also implement this.
#include <string>

#include "device/location/CLLocation.h"

class MKAnnotation {
public:
    virtual ~MKAnnotation() = default;
    virtual CLLocationCoordinate2D coordinate() const = 0;
    virtual std::string title() const { return ""; }
    virtual std::string subtitle() const { return ""; }
};
