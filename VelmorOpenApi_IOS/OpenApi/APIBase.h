#pragma once
// One open-API call in flight: adds the common parameters, runs a
// VelmorRequest, retries unusable replies and transport failures while
// attempts remain (at most 3), and hands an APIResponse to its completion.
// Sequence numbers are unique in the process (1001 first).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "OpenApi/APIBaseDelegate.h"
#include "OpenApi/VelmorParams.h"
#include "OpenApi/VelmorRequestDelegate.h"
#include "core/NSObject.h"

class APIResponse;
class KWAPIRequest;
class VelmorOAuth;
class VelmorRequest;

class APIBase : public NSObject, public VelmorRequestDelegate {
public:
    using Completion = std::function<void(const Ref<APIResponse>& response)>;

    // `session`: the session object when it is the target (it is asked about
    // missing permissions and keeps the call in its table).
    APIBase(Weak<VelmorOAuth> session, Completion completion, std::string httpMethod,
            Ref<NSObject> userData = nullptr, Weak<APIBaseDelegate> delegate = {});
    ~APIBase() override;

    static std::int32_t getApiBaseSeq();

    std::int32_t seq() const { return seq_; }
    const std::string& httpMethod() const { return httpMethod_; }
    const Ref<NSObject>& userData() const { return userData_; }
    const Ref<VelmorRequest>& request() const { return request_; }
    const Ref<KWAPIRequest>& cgiRequest() const { return cgiRequest_; }
    void setCgiRequest(Ref<KWAPIRequest> request) { cgiRequest_ = std::move(request); }
    std::int32_t needTriedCounts() const { return needTriedCounts_; }
    void setNeedTriedCounts(std::int32_t counts) { needTriedCounts_ = counts > 3 ? 3 : counts; }
    std::int32_t hasTriedCounts() const { return hasTriedCounts_; }
    // Drops the completion and the progress delegate (a cancelled call tells nobody).
    void detachTarget();

    // Token form and ticket form (the ticket pair also goes as a cookie).
    Ref<VelmorRequest> openUrl(const std::string& url, const std::optional<std::string>& token,
                               const std::optional<std::string>& openId, const std::optional<std::string>& appId,
                               VelmorParams params);
    Ref<VelmorRequest> openUrlBySkey(const std::string& url, const std::optional<std::string>& skey,
                                     const std::optional<std::string>& uin, const std::optional<std::string>& appId,
                                     VelmorParams params);
    void cancel();
    // The URL's last path segment (slashes and blanks trimmed); none without a "/".
    static std::optional<std::string> parsePermissionFromURL(const std::string& url);

    void requestDidFailWithError(VelmorRequest& request, const Ref<NSError>& error) override;
    void requestDidLoad(VelmorRequest& request, const Value& result, const Bytes& data) override;
    void requestDidSendBodyData(VelmorRequest& request, std::int64_t bytesWritten, std::int64_t totalBytesWritten,
                                std::int64_t totalExpected) override;

private:
    Ref<VelmorRequest> start(const std::string& url, VelmorParams params);
    Ref<APIResponse> makeResponse() const;
    void deliver(const Ref<APIResponse>& response);

    Ref<VelmorRequest> request_;
    std::string httpMethod_;
    Weak<VelmorOAuth> session_;
    Completion completion_;
    std::int32_t seq_ = 0;
    Weak<APIBaseDelegate> delegate_;
    Ref<NSObject> userData_;
    Ref<KWAPIRequest> cgiRequest_;
    std::int32_t needTriedCounts_ = 1;
    std::int32_t hasTriedCounts_ = 0;
};
