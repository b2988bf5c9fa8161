#pragma once
// What a VelmorRequest tells its delegate; every method is optional. The
// decoded result is a dictionary, an array or null (bytes that are no JSON).
#include <cstdint>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSError;
class NSHTTPURLResponse;
class VelmorRequest;

class VelmorRequestDelegate {
public:
    virtual ~VelmorRequestDelegate() = default;
    virtual void requestLoading(VelmorRequest& /*request*/) {}
    virtual void requestDidReceiveResponse(VelmorRequest& /*request*/, const NSHTTPURLResponse& /*response*/) {}
    virtual void requestDidFailWithError(VelmorRequest& /*request*/, const Ref<NSError>& /*error*/) {}
    virtual void requestDidLoad(VelmorRequest& /*request*/, const Value& /*result*/, const Bytes& /*data*/) {}
    virtual void requestDidLoadRawResponse(VelmorRequest& /*request*/, const Bytes& /*data*/) {}
    virtual void requestDidSendBodyData(VelmorRequest& /*request*/, std::int64_t /*bytesWritten*/,
                                        std::int64_t /*totalBytesWritten*/, std::int64_t /*totalExpected*/) {}
    // A delegate that only wants the raw bytes answers false: the reply is then not decoded.
    virtual bool wantsDecodedReply() const { return true; }
};
