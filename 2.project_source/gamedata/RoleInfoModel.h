#pragma once
// One game role of a user on one server area.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class RoleInfoModel : public NSObject {
public:
    std::int64_t role_id = 0;
    std::int64_t area_id = 0;

    static const ModelMapping<RoleInfoModel>& mapping();
};
