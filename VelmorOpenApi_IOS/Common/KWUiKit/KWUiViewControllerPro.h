#pragma once
// What the presentation kit hands to the screens it shows: data for the
// screen (the user's nick) and the answer of the upload the screen started.
#include "core/NSObject.h"
#include "core/Value.h"

class APIResponse;

class KWUiViewControllerPro {
public:
    virtual ~KWUiViewControllerPro() = default;
    virtual bool setViewControllerData(const Value& data) = 0;
    virtual bool setViewControllerResponse(const Ref<APIResponse>& response) = 0;
};
