/*
 * Keeps one permission status for each media type, plus the answer to give when a request finds it
 * undecided. A request settles the status at once, under the mutex, and only the completion is put
 * off to the main queue. Status, answer and request count share one state, so a reset clears them
 * together.
 */
#include "device/capture/CaptureAuthorization.h"

#include <map>
#include <mutex>

#include "core/DispatchQueue.h"

namespace {

struct CaptureAuthorizationState {
    std::mutex mutex;
    std::map<CaptureDevice::MediaType, CaptureAuthorization::Status> status;
    bool answer = true;
    int requests = 0;
};

CaptureAuthorizationState& captureAuthorizationState() {
    static CaptureAuthorizationState state;
    return state;
}

}  // namespace

CaptureAuthorization::Status CaptureAuthorization::authorizationStatusForMediaType(CaptureDevice::MediaType type) {
    auto& state = captureAuthorizationState();
    std::lock_guard lock(state.mutex);
    const auto it = state.status.find(type);
    // A type without an entry has never been asked about or set.
    return it == state.status.end() ? Status::NotDetermined : it->second;
}

void CaptureAuthorization::requestAccessForMediaType(CaptureDevice::MediaType type,
                                                     std::function<void(bool granted)> completion) {
    bool granted = false;
    {
        auto& state = captureAuthorizationState();
        std::lock_guard lock(state.mutex);
        // Counts requests for an already decided type as well.
        ++state.requests;
        // A missing entry is created with value zero, which is NotDetermined; the next line relies
        // on that enum value.
        auto& status = state.status[type];
        if (status == Status::NotDetermined) status = state.answer ? Status::Authorized : Status::Denied;
        granted = status == Status::Authorized;
    }
    // Without a completion the request has still decided the status.
    if (!completion) return;
    // The result is captured now, so a later setStatus doesn't change what this completion hears.
    DispatchQueue::main()->async([completion = std::move(completion), granted] { completion(granted); });
}

void CaptureAuthorization::setStatus(CaptureDevice::MediaType type, Status status) {
    auto& state = captureAuthorizationState();
    std::lock_guard lock(state.mutex);
    state.status[type] = status;
}

void CaptureAuthorization::setAnswer(bool granted) {
    auto& state = captureAuthorizationState();
    std::lock_guard lock(state.mutex);
    state.answer = granted;
}

int CaptureAuthorization::requestCount() {
    auto& state = captureAuthorizationState();
    std::lock_guard lock(state.mutex);
    return state.requests;
}

void CaptureAuthorization::resetForTesting() {
    auto& state = captureAuthorizationState();
    std::lock_guard lock(state.mutex);
    state.status.clear();
    state.answer = true;
    state.requests = 0;
}
