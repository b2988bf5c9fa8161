#pragma once
// A version-1 request from the social-space app (platform 1), as it arrives
// decoded from the general pasteboard; never built by the app itself.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "storage/NSCoding.h"

class VelmorApiReq : public NSObject, public NSCoding {
public:
    static constexpr std::int64_t kPlatformLumio = 1;

    std::int64_t nMessageType = 0;
    std::int64_t nPlatform = 0;
    std::int64_t nSdkVersion = 0;
    std::int64_t nSeq = 0;
    std::string sAppID;
    std::vector<Ref<NSObject>> arrMessage;
    std::string sDescription;

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
