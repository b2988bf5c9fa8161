#pragma once
// The IM open library's one HTTP request: a URL, a method and parameters
// become an asynchronous request (parameters in the query for GET, a form or
// a multipart body for POST); the reply is decoded ("true", "false", JSON,
// error objects) and reported to a weak delegate on the main queue. It may
// be connected again (retries); `cancel` silences it for good.
#include <cstdint>
#include <map>
#include <string>

#include "OpenApi/VelmorParams.h"
#include "OpenApi/VelmorRequestDelegate.h"
#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class HTTPRequestOperation;
class NSError;

class VelmorRequest : public NSObject {
public:
    static constexpr const char* kBoundary = "3i2ndDfv2rTHiSisAbouNdArYfORhtTPEefj3q2f";
    static constexpr const char* kUserAgent = "VelmorConnect";
    static constexpr const char* kErrorDomain = "velmorErrDomain";
    static constexpr long kErrorReplyCode = 10000;
    static constexpr double kTimeout = 60;

    static Ref<VelmorRequest> getRequestWithParams(const VelmorParams& params, const std::string& httpMethod,
                                                   Weak<VelmorRequestDelegate> delegate, const std::string& url);
    // The URL with the text parameters as its query ("?" or "&" after an
    // existing one); pictures and bytes are left out.
    static std::string serializeURL(const std::string& url, const VelmorParams& params,
                                    const std::string& httpMethod = "GET");

    Ref<VelmorRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<VelmorRequestDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& httpMethod() const { return httpMethod_; }
    void setHttpMethod(std::string method) { httpMethod_ = std::move(method); }
    VelmorParams& params() { return params_; }
    std::map<std::string, std::string>& httpHeaders() { return httpHeaders_; }

    // Builds the request from the fields now and starts it.
    void connect();
    // Stops the running request; its delegate hears nothing more.
    void cancel();
    bool loading() const { return connection_ != nullptr; }

    Bytes generatePostBody() const;
    Bytes generateOtherPostBody() const;
    // The decoded reply; an error for "false" and the server's error objects.
    static Value parseJsonResponse(const Bytes& data, Ref<NSError>* error);
    void handleResponseData(const Bytes& data);
    void failWithError(const Ref<NSError>& error);

private:
    void finished(const Ref<HTTPRequestOperation>& operation, std::uint64_t generation, const Ref<NSError>& error);

    Weak<VelmorRequestDelegate> delegate_;
    std::string url_;
    std::string httpMethod_;
    VelmorParams params_;
    std::map<std::string, std::string> httpHeaders_;
    Ref<HTTPRequestOperation> connection_;
    std::uint64_t generation_ = 0;
    std::int64_t sentSoFar_ = 0;
};
