#pragma once
// One of today's clan matches ("12-7"): a scheduled match with three more
// ids, kept as received.
#include <cstdint>

#include "community/model/OVMatchModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMatchTodayModel : public OVMatchModel {
public:
    std::int64_t mid = 0;
    std::int64_t sid = 0;
    std::int64_t tid = 0;

    static const ModelMapping<OVMatchTodayModel>& mapping();
};
