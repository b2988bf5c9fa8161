/*
 * Answers reverse geocoding from one process-wide record, guarded by a mutex, that holds the
 * placemark to give and the number of requests. A request reads the record at once and queues its
 * answer on the main queue, so the completion never runs inside the call.
 */
#include "device/location/CLGeocoder.h"

#include <mutex>

#include "core/DispatchQueue.h"
#include "device/location/CLLocation.h"
#include "device/location/CLPlacemark.h"
#include "storage/NSError.h"

namespace {
struct GeocoderStandIn {
    std::mutex mutex;
    Ref<CLPlacemark> placemark;
    int count = 0;
};

GeocoderStandIn& geocoderStandIn() {
    static GeocoderStandIn standIn;
    return standIn;
}
}  // namespace

void CLGeocoder::reverseGeocodeLocation(const Ref<CLLocation>& location, CompletionHandler completion) {
    Ref<CLPlacemark> placemark;
    {
        auto& standIn = geocoderStandIn();
        std::lock_guard lock(standIn.mutex);
        ++standIn.count;
        // Copied when the request is made, so a placemark set later does not change an answer
        // already queued.
        placemark = standIn.placemark;
    }
    // A request without a completion has still been counted above.
    if (!completion) return;
    // The strong reference keeps the geocoder alive until its answer has been given.
    auto self = selfRef<CLGeocoder>();
    DispatchQueue::main()->async([self, location, placemark, completion] {
        // A null location gets the error even while a placemark is set.
        if (location && placemark) {
            completion({placemark}, nullptr);
        } else {
            completion({}, NSError::make(kErrorDomain, kErrorGeocodeFoundNoResult, "no placemark"));
        }
    });
}

void CLGeocoder::setStandInPlacemark(const Ref<CLPlacemark>& placemark) {
    std::lock_guard lock(geocoderStandIn().mutex);
    geocoderStandIn().placemark = placemark;
}

Ref<CLPlacemark> CLGeocoder::standInPlacemark() {
    std::lock_guard lock(geocoderStandIn().mutex);
    return geocoderStandIn().placemark;
}

int CLGeocoder::reverseGeocodeCount() {
    std::lock_guard lock(geocoderStandIn().mutex);
    return geocoderStandIn().count;
}

void CLGeocoder::resetForTesting() {
    std::lock_guard lock(geocoderStandIn().mutex);
    geocoderStandIn().placemark = nullptr;
    geocoderStandIn().count = 0;
}
