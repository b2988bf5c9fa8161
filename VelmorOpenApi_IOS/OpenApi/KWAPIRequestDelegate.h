#pragma once
// Hears the answer of a caller-built open-API request.
class APIResponse;
class KWAPIRequest;

#include "core/NSObject.h"

class KWAPIRequestDelegate {
public:
    virtual ~KWAPIRequestDelegate() = default;
    virtual void cgiRequestDidResponse(KWAPIRequest& /*request*/, const Ref<APIResponse>& /*response*/) {}
};
