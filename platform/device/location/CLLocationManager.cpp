/*
 * Simulates the location service with one process-wide record of permission settings, request
 * count and weak references to the managers. A manager joins the list when it is initialised, and
 * a delivery picks those that are started. The record is used under its mutex, but delegates are
 * called from blocks on the main queue with the lock released, so a delegate may call back into
 * the manager without deadlock.
 */
#include "device/location/CLLocationManager.h"

#include <algorithm>
#include <mutex>

#include "core/DispatchQueue.h"
#include "storage/NSError.h"

namespace {

struct Device {
    std::mutex mutex;
    bool servicesEnabled = true;
    CLAuthorizationStatus status = CLAuthorizationStatus::NotDetermined;
    // The status that the next effective permission request will take on.
    CLAuthorizationStatus answer = CLAuthorizationStatus::AuthorizedWhenInUse;
    int requests = 0;
    std::vector<Weak<CLLocationManager>> managers;
};

Device& device() {
    static Device d;
    return d;
}

// Call with the mutex held. NotDetermined counts as neither allowed nor refused: a manager started
// in that state gets no fixes, but no error either.
bool allowed(const Device& d) {
    return d.servicesEnabled && (d.status == CLAuthorizationStatus::AuthorizedAlways ||
                                 d.status == CLAuthorizationStatus::AuthorizedWhenInUse);
}

bool refused(const Device& d) {
    return !d.servicesEnabled || d.status == CLAuthorizationStatus::Denied ||
           d.status == CLAuthorizationStatus::Restricted;
}

// The managers that are alive now; dead entries are dropped.
std::vector<Ref<CLLocationManager>> liveManagers(Device& d) {
    // The caller must hold the mutex, as the list is rewritten here. The strong references
    // returned keep the managers alive while the caller works with them.
    std::vector<Ref<CLLocationManager>> alive;
    std::vector<Weak<CLLocationManager>> kept;
    for (const auto& weak : d.managers) {
        if (auto manager = weak.lock()) {
            alive.push_back(std::move(manager));
            kept.push_back(weak);
        }
    }
    d.managers = std::move(kept);
    return alive;
}

Ref<NSError> deniedError() {
    return NSError::make(kCLErrorDomain, kCLErrorDenied, "The app may not use the location service.");
}

}  // namespace

void CLLocationManager::didInit() {
    NSObject::didInit();
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Called only for its sweep, so that dead entries do not pile up as managers come and go.
    liveManagers(d);
    d.managers.push_back(weakSelf<CLLocationManager>());
}

bool CLLocationManager::locationServicesEnabled() {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.servicesEnabled;
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.status;
}

void CLLocationManager::requestWhenInUseAuthorization() {
    auto& d = device();
    CLAuthorizationStatus status;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        // Counted before the test below, so requests that change nothing are included.
        ++d.requests;
        // With services off the status stays undetermined, so a later request can still take the
        // answer.
        if (d.status != CLAuthorizationStatus::NotDetermined || !d.servicesEnabled) return;
        d.status = d.answer;
        status = d.status;
    }
    // Only the delegate of the manager that asked is told; other managers can read the new status
    // from authorizationStatus.
    tellDelegateLater([status](CLLocationManager& self, CLLocationManagerDelegate& delegate) {
        delegate.didChangeAuthorizationStatus(self, status);
        // A manager that was started before the answer now hears a refusal.
        if (status == CLAuthorizationStatus::Denied && self.isListening()) self.reportDeniedIfNeeded();
    });
}

void CLLocationManager::reportDeniedIfNeeded() {
    {
        auto& d = device();
        std::lock_guard<std::mutex> lock(d.mutex);
        // The lock ends with this block, before anything is queued. Whether to report is decided
        // now, so a permission granted before the block runs does not withdraw the error.
        if (!refused(d)) return;
    }
    tellDelegateLater([](CLLocationManager& self, CLLocationManagerDelegate& delegate) {
        delegate.didFailWithError(self, deniedError());
    });
}

void CLLocationManager::startUpdatingLocation() {
    // Set even if the service is refused, so the manager receives fixes once the permission allows
    // them, without being started again.
    updating_ = true;
    reportDeniedIfNeeded();
}

// Updating and monitoring are separate flags: a manager started both ways goes on listening until
// both are stopped.
void CLLocationManager::stopUpdatingLocation() { updating_ = false; }

void CLLocationManager::startMonitoringSignificantLocationChanges() {
    monitoring_ = true;
    reportDeniedIfNeeded();
}

void CLLocationManager::stopMonitoringSignificantLocationChanges() { monitoring_ = false; }

void CLLocationManager::setLocationServicesEnabled(bool enabled) {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.servicesEnabled = enabled;
}

// Changes the record silently: no delegate hears of it, unlike an answer to a permission request.
void CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus status) {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.status = status;
}

void CLLocationManager::setAuthorizationAnswer(CLAuthorizationStatus answer) {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.answer = answer;
}

int CLLocationManager::authorizationRequestCount() {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.requests;
}

std::vector<Ref<CLLocationManager>> CLLocationManager::listeningManagers(bool onlyWhenAllowed) {
    auto& d = device();
    std::vector<Ref<CLLocationManager>> managers;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        // Permission is tested under the same lock that collects the managers, so both come from
        // one state of the record.
        if (onlyWhenAllowed && !allowed(d)) return {};
        managers = liveManagers(d);
    }
    std::erase_if(managers, [](const Ref<CLLocationManager>& m) { return !m->isListening(); });
    return managers;
}

void CLLocationManager::tellDelegateLater(std::function<void(CLLocationManager&, CLLocationManagerDelegate&)> call) {
    Weak<CLLocationManager> weak = weakSelf<CLLocationManager>();
    // The block holds the manager weakly, so a queued call does not keep it alive. The delegate is
    // looked up when the block runs, so one set or replaced in the meantime is the one called.
    DispatchQueue::main()->async([weak, call = std::move(call)] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) call(*self, *delegate);
    });
}

// The result counts the managers a block was queued for. One that stops, dies or has no delegate
// when its block runs is still counted: with three listening and one stopped before its turn, the
// result is 3 and two are told.
int CLLocationManager::deliverLocations(const std::vector<Ref<CLLocation>>& locations) {
    if (locations.empty()) return 0;
    const auto managers = listeningManagers(true);
    for (const auto& manager : managers) {
        manager->tellDelegateLater([locations](CLLocationManager& self, CLLocationManagerDelegate& delegate) {
            // Stopped in the meantime: the fixes are not for it any more.
            if (!self.isListening()) return;
            // Stored before the delegate is called, so that location() already gives the newest
            // fix inside the callback.
            self.location_ = locations.back();
            delegate.didUpdateLocations(self, locations);
        });
    }
    return static_cast<int>(managers.size());
}

int CLLocationManager::deliverError(const Ref<NSError>& error) {
    // Errors go out whatever the permission is, since a refused service is itself something to
    // report.
    const auto managers = listeningManagers(false);
    for (const auto& manager : managers) {
        // Unlike fixes, an error already queued still arrives if the manager stops before the
        // block runs.
        manager->tellDelegateLater(
            [error](CLLocationManager& self, CLLocationManagerDelegate& delegate) { delegate.didFailWithError(self, error); });
    }
    return static_cast<int>(managers.size());
}

void CLLocationManager::resetForTesting() {
    auto& d = device();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.servicesEnabled = true;
    d.status = CLAuthorizationStatus::NotDetermined;
    d.answer = CLAuthorizationStatus::AuthorizedWhenInUse;
    d.requests = 0;
}
