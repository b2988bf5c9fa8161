#pragma once
// How an upload ended: the HTTP status (0 when no reply came) and the error,
// if any.
#include "core/NSObject.h"

class NSError;

struct UploadResponseInfo {
    int statusCode = 0;
    Ref<NSError> error;

    bool isOK() const { return statusCode == 200 && !error; }
};
