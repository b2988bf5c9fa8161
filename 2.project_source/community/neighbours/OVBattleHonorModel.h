#pragma once
// An honour of a clan (kept as received).
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVBattleHonorModel : public NSObject {
public:
    std::int64_t uid = 0;

    static const ModelMapping<OVBattleHonorModel>& mapping();
};
