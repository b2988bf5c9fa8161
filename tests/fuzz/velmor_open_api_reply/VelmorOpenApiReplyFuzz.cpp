// The open platform's replies as the library reads them, for any bytes: the
// decoding table ("true", "false", JSON, error objects, GB 18030), the JSONP
// unwrapping of the open-id and union-id lookups, the code conversion, and
// the query and escape tools that share-page replies go through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "OpenApi/APIBase.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorRequest.h"
#include "core/Value.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ref<NSError> error;
    const Value decoded = VelmorRequest::parseJsonResponse(bytes, &error);
    if (error && !decoded.is_null() && !decoded.is_object()) __builtin_trap();

    APIResponse response;
    response.jsonResponse = decoded.is_object() ? decoded : VelmorOAuth::JSONValue(VelmorOAuth::unwrapJsonp(text));
    APIResponse::convert(response);

    const std::string unwrapped = VelmorOAuth::unwrapJsonp(text);
    if (unwrapped.size() > text.size()) __builtin_trap();
    VelmorOAuth::parseURLParams(text);
    VelmorOAuth::stringByKWOSDKReplacingHtmlEscapes(text);
    APIBase::parsePermissionFromURL(text);
    return 0;
}
