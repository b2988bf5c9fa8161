#pragma once
// The device's reverse geocoder. Here it is a stand-in: it names every
// location with the placemark the stand-in device was given (a test or the
// simulator sets it), or answers no placemark and an error while none is
// set. The answer comes on the main queue.
#include <functional>
#include <vector>

#include "core/NSObject.h"

class CLLocation;
class CLPlacemark;
class NSError;

class CLGeocoder : public NSObject {
public:
    using CompletionHandler = std::function<void(const std::vector<Ref<CLPlacemark>>& placemarks, const Ref<NSError>& error)>;
    static constexpr const char* kErrorDomain = "kCLErrorDomain";
    static constexpr long kErrorGeocodeFoundNoResult = 8;

    CLGeocoder() = default;

    void reverseGeocodeLocation(const Ref<CLLocation>& location, CompletionHandler completion);

    // --- The stand-in device ---
    static void setStandInPlacemark(const Ref<CLPlacemark>& placemark);
    static Ref<CLPlacemark> standInPlacemark();
    static int reverseGeocodeCount();
    static void resetForTesting();
};
