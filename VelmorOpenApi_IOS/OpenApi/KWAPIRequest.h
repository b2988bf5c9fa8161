#pragma once
// A caller-built open-API request: a URL, a method and a parameter map,
// sent through VelmorOAuth::sendAPIRequest. Its state moves once: idle (0)
// → loading (1) → answered (3), or idle/loading → cancelled (2); the moves
// are atomic, so a cancel racing an answer ends in exactly one of them. The
// typed parameter records are its subclasses.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "OpenApi/KWAPIRequestDelegate.h"
#include "OpenApi/VelmorParams.h"
#include "core/NSObject.h"

class APIBase;
class APIResponse;
class UIImage;
class VelmorOAuth;

class KWAPIRequest : public NSObject {
public:
    enum State : std::int32_t { Idle = 0, Loading = 1, Cancelled = 2, Answered = 3 };

    KWAPIRequest() = default;
    KWAPIRequest(std::string apiURL, std::string method) : apiURL_(std::move(apiURL)), method_(std::move(method)) {}

    const std::string& apiURL() const { return apiURL_; }
    const std::string& method() const { return method_; }
    const Ref<NSObject>& paramUserData() const { return paramUserData_; }
    // Also kept in the parameters under "userData" (removed with null).
    void setParamUserData(Ref<NSObject> userData);
    const Ref<APIResponse>& response() const { return response_; }
    State state() const { return static_cast<State>(state_.load()); }

    // The dictionary side.
    const VelmorParams& params() const { return params_; }
    std::size_t count() const { return params_.size(); }
    const VelmorParamValue* objectForKey(const std::string& key) const;
    void setObject(const std::string& key, VelmorParamValue value) { params_[key] = std::move(value); }
    void removeObjectForKey(const std::string& key) { params_.erase(key); }

    const std::string& requestKey() const { return requestKey_; }
    void setRequestKey(std::string key) { requestKey_ = std::move(key); }
    Ref<VelmorOAuth> velmorOAuth() const { return velmorOAuth_.lock(); }
    void setVelmorOAuth(Weak<VelmorOAuth> session) { velmorOAuth_ = std::move(session); }
    void setCallback(Weak<KWAPIRequestDelegate> callback) { callback_ = std::move(callback); }

    // Idle → loading; false when it is not idle.
    bool tryLoad();
    // Back to idle after a send that was refused once loading.
    void loadRefused();
    void cancel();
    void reset();
    void apiBaseDidResponse(APIBase& call, const Ref<APIResponse>& response);

protected:
    // A typed parameter: a value is written under its key, none removes it.
    void setTextParam(const char* key, std::optional<std::string>& field, std::optional<std::string> value);
    void setImageParam(const char* key, Ref<UIImage>& field, Ref<UIImage> value);

private:
    std::string apiURL_;
    std::string method_;
    Ref<NSObject> paramUserData_;
    Ref<APIResponse> response_;
    std::atomic<std::int32_t> state_{Idle};
    VelmorParams params_;
    std::string requestKey_;
    Weak<VelmorOAuth> velmorOAuth_;
    Weak<KWAPIRequestDelegate> callback_;
};

// One text parameter of a record: paramName() / setParamName(value or none).
#define KW_TEXT_PARAM(Name, key)                                                              \
public:                                                                                      \
    const std::optional<std::string>& param##Name() const { return param##Name##_; }         \
    void setParam##Name(std::optional<std::string> value) {                                  \
        setTextParam(key, param##Name##_, std::move(value));                                 \
    }                                                                                        \
                                                                                             \
private:                                                                                     \
    std::optional<std::string> param##Name##_;

// One picture parameter of a record.
#define KW_IMAGE_PARAM(Name, key)                                                             \
public:                                                                                      \
    const Ref<UIImage>& param##Name() const { return param##Name##_; }                       \
    void setParam##Name(Ref<UIImage> value) { setImageParam(key, param##Name##_, std::move(value)); } \
                                                                                             \
private:                                                                                     \
    Ref<UIImage> param##Name##_;
