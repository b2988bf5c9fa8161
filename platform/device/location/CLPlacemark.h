#pragma once
// A place the geocoder names: locality (city), administrative area
// (province) and sub-locality (district); each may be empty.
#include <string>

#include "core/NSObject.h"

class CLPlacemark : public NSObject {
public:
    CLPlacemark(std::string locality, std::string administrativeArea, std::string subLocality)
        : locality_(std::move(locality)),
          administrativeArea_(std::move(administrativeArea)),
          subLocality_(std::move(subLocality)) {}

    const std::string& locality() const { return locality_; }
    const std::string& administrativeArea() const { return administrativeArea_; }
    const std::string& subLocality() const { return subLocality_; }

private:
    std::string locality_;
    std::string administrativeArea_;
    std::string subLocality_;
};
