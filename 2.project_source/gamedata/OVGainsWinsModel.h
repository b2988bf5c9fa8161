#pragma once
// The wins of one game mode.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGainsWinsModel : public NSObject {
public:
    std::int64_t gameMode = 0;
    double wins = 0;

    static const ModelMapping<OVGainsWinsModel>& mapping();
};
