#pragma once
// The PVE summary inside a profile answer ("data.RPGData").
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGainRPGDataModel : public NSObject {
public:
    std::int64_t score = 0;
    std::int64_t rank = 0;

    static const ModelMapping<OVGainRPGDataModel>& mapping();
};
