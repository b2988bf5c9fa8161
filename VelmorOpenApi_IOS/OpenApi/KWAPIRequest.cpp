/*
 * Keeps the parameter map in step with the typed fields and guards the request's progress with
 * atomic state moves. A sender claims the request with tryLoad; after that an answer and a cancel
 * compete for the move out of loading, and the loser notifies nobody.
 */
#include "OpenApi/KWAPIRequest.h"

#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"

void KWAPIRequest::setParamUserData(Ref<NSObject> userData) {
    paramUserData_ = std::move(userData);
    if (paramUserData_) {
        params_["userData"] = paramUserData_;
    } else {
        params_.erase("userData");
    }
}

const VelmorParamValue* KWAPIRequest::objectForKey(const std::string& key) const {
    auto it = params_.find(key);
    return it == params_.end() ? nullptr : &it->second;
}

bool KWAPIRequest::tryLoad() {
    std::int32_t idle = Idle;
    return state_.compare_exchange_strong(idle, Loading);
}

void KWAPIRequest::loadRefused() {
    std::int32_t loading = Loading;
    // A cancel that came first makes this exchange fail, so the request stays cancelled.
    state_.compare_exchange_strong(loading, Idle);
}

void KWAPIRequest::cancel() {
    std::int32_t idle = Idle;
    std::int32_t loading = Loading;
    if (!state_.compare_exchange_strong(idle, Cancelled) && !state_.compare_exchange_strong(loading, Cancelled)) return;
    auto session = velmorOAuth_.lock();
    // The key must be used before reset clears it; reset also drops the callback.
    if (session && !requestKey_.empty()) session->cancelWithRequestKey(requestKey_);
    reset();
}

void KWAPIRequest::reset() {
    velmorOAuth_.reset();
    requestKey_.clear();
    callback_.reset();
}

void KWAPIRequest::apiBaseDidResponse(APIBase&, const Ref<APIResponse>& response) {
    // Stored before the state check, so response() shows even an answer that arrives after a
    // cancel.
    response_ = response;
    std::int32_t loading = Loading;
    if (!state_.compare_exchange_strong(loading, Answered)) return;
    if (auto callback = callback_.lock()) callback->cgiRequestDidResponse(*this, response);
}

// Calling setObject with the same key changes the map but not the field.
void KWAPIRequest::setTextParam(const char* key, std::optional<std::string>& field, std::optional<std::string> value) {
    field = std::move(value);
    if (field) {
        params_[key] = *field;
    } else {
        params_.erase(key);
    }
}

void KWAPIRequest::setImageParam(const char* key, Ref<UIImage>& field, Ref<UIImage> value) {
    field = std::move(value);
    if (field) {
        params_[key] = field;
    } else {
        params_.erase(key);
    }
}
