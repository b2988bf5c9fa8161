#pragma once
// Upload progress of an open-API call.
#include <cstdint>

class APIBase;

class APIBaseDelegate {
public:
    virtual ~APIBaseDelegate() = default;
    virtual void apiBaseDidSendBodyData(APIBase& /*call*/, std::int64_t /*bytesWritten*/,
                                        std::int64_t /*totalBytesWritten*/, std::int64_t /*totalExpected*/) {}
};
