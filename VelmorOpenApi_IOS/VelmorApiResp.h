#pragma once
// The answer to a version-1 request: a result code, its text and the request.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "storage/NSCoding.h"
#include "VelmorApiReq.h"

class VelmorApiResp : public NSObject, public NSCoding {
public:
    // Result 0 for the request; null for none.
    static Ref<VelmorApiResp> respFromReq(const Ref<VelmorApiReq>& request);

    std::int64_t nRetCode = 0;
    std::string sRetMsg;
    Ref<VelmorApiReq> objReq;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
