#include "network/http/HTTPResponseSerializer.h"

#include "core/Value.h"
#include "network/http/NSURLError.h"

HTTPResponseSerializer::HTTPResponseSerializer() {
    for (int code = 200; code < 300; ++code) statusCodes_.insert(code);
}

Ref<HTTPResponseSerializer> HTTPResponseSerializer::serializer() { return New<HTTPResponseSerializer>(); }

bool HTTPResponseSerializer::validateResponse(const NSHTTPURLResponse& response, const Bytes& data,
                                              Ref<NSError>* error) const {
    Value info = Value::object();
    info["NSErrorFailingURLStringKey"] = response.URLString();
    info["statusCode"] = response.statusCode();
    info["contentType"] = response.MIMEType();
    if (!statusCodes_.count(response.statusCode())) {
        NSError::report(error, NSError::make(HTTPResponseSerializationErrorDomain, NSURLErrorBadServerResponse,
                                             "Request failed: status " + std::to_string(response.statusCode()), info));
        return false;
    }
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
    validateResponse(response, data, error);
    return nullptr;
}
