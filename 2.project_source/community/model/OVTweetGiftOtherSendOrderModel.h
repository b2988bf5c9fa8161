#pragma once
// A row of a charm ranking or of the contributors to a charm ("7-3", "7-6",
// "12-5").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftOtherSendOrderModel : public NSObject {
public:
    std::int64_t no = 0;
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    std::int64_t charm = 0;
    Value medal;

    static const ModelMapping<OVTweetGiftOtherSendOrderModel>& mapping();
};
