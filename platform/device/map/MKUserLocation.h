#pragma once
// The device's own position on a map that shows it: the last fix (null
// before the first) and its title. The map owns the one instance.
#include <string>

#include "core/NSObject.h"
#include "device/map/MKAnnotation.h"

class CLLocation;

class MKUserLocation : public NSObject, public MKAnnotation {
public:
    CLLocationCoordinate2D coordinate() const override;
    std::string title() const override { return "我的位置"; }

    const Ref<CLLocation>& location() const { return location_; }
    void setLocation(const Ref<CLLocation>& location) { location_ = location; }

private:
    Ref<CLLocation> location_;
};
