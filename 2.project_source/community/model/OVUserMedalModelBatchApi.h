#pragma once
// Reply of the medal ids of several users ("25-4"): one dictionary per user,
// {"uid", "medal"}, left as received.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVUserMedalModelBatchApi : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Value> data;

    static const ModelMapping<OVUserMedalModelBatchApi>& mapping();
};
