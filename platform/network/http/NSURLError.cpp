/*
 * Builds the HTTP layer's errors; an empty URL leaves the failing-URL key out of userInfo.
 */
#include "network/http/NSURLError.h"

#include "core/Value.h"

Ref<NSError> makeURLError(long code, const std::string& message, const std::string& url) {
    Value info = Value::object();
    if (!url.empty()) info["NSErrorFailingURLStringKey"] = url;
    return NSError::make(NSURLErrorDomain, code, message, info);
}
