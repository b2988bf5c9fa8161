/*
 * Checks a reply's status first and its content type second, and describes a refusal as an error.
 * The base class produces no object, so its outcome shows only in the error; subclasses can call
 * validateResponse before they read the body. A missing status set stands for the default range,
 * which spares each instance a set of its own.
 */
#include "network/http/HTTPResponseSerializer.h"

#include "core/Value.h"
#include "network/http/NSURLError.h"

namespace {
constexpr int kHTTPSuccessStatusFirst = 200;
constexpr int kHTTPSuccessStatusEnd = 300;
}  // namespace

HTTPResponseSerializer::HTTPResponseSerializer() = default;

// The default set is built on the first call that needs it and then shared by all instances. A
// reference to an instance's own set is only good until the setter replaces that set.
const std::set<int>& HTTPResponseSerializer::acceptableStatusCodes() const {
    if (statusCodes_) return *statusCodes_;
    static const std::set<int> successCodes = [] {
        std::set<int> codes;
        for (int code = kHTTPSuccessStatusFirst; code < kHTTPSuccessStatusEnd; ++code) codes.insert(code);
        return codes;
    }();
    return successCodes;
}

Ref<HTTPResponseSerializer> HTTPResponseSerializer::serializer() { return New<HTTPResponseSerializer>(); }

bool HTTPResponseSerializer::validateResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                              Ref<NSError>* error) const {
    Value info = Value::object();
    info["NSErrorFailingURLStringKey"] = response.URLString();
    info["statusCode"] = response.statusCode();
    info["contentType"] = response.MIMEType();
    const int status = response.statusCode();
    // The default range is compared directly, without building the set: 299 passes, 300 does not.
    // An empty custom set refuses every status.
    const bool acceptable = statusCodes_ ? statusCodes_->count(status) > 0
                                         : status >= kHTTPSuccessStatusFirst && status < kHTTPSuccessStatusEnd;
    if (!acceptable) {
        NSError::report(error, NSError::make(HTTPResponseSerializationErrorDomain, NSURLErrorBadServerResponse,
                                             "Request failed: status " + std::to_string(response.statusCode()), info));
        return false;
    }
    // Lets a bodiless reply such as a 204 through. A body without a type is looked up as "" and is
    // normally refused.
    const bool untyped = response.MIMEType().empty() && data.empty();
    if (contentTypes_ && !untyped && !contentTypes_->count(response.MIMEType())) {
        const std::string shown = response.MIMEType().empty() ? "none" : response.MIMEType();
        NSError::report(error, NSError::make(HTTPResponseSerializationErrorDomain, NSURLErrorCannotDecodeContentData,
                                             "Request failed: unacceptable content type: " + shown, info));
        return false;
    }
    return true;
}

Ref<NSObject> HTTPResponseSerializer::responseObjectForResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                                                Ref<NSError>* error) const {
    // The result can be ignored because validateResponse has already reported through error.
    validateResponse(response, data, error);
    return nullptr;
}
