#pragma once
// The charm summary of one user ("7-5"); a rank of 0 or less means not ranked.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftOtherSendCharmOrderModel : public NSObject {
public:
    std::int64_t total_charm = 0;
    std::int64_t month_charm = 0;
    std::int64_t week_charm = 0;
    std::int64_t total_rank = 0;
    std::int64_t month_rank = 0;
    std::int64_t week_rank = 0;

    static const ModelMapping<OVTweetGiftOtherSendCharmOrderModel>& mapping();
};
