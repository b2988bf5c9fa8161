#pragma once
// The reply of the game-role method "18-1": the user's roles, one per area.
#include <cstdint>
#include <string>
#include <vector>

#include "community/neighbours/RoleInfoModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGameRoleInfoApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<RoleInfoModel>> roleinfo;

    static const ModelMapping<OVGameRoleInfoApiModel>& mapping();
};
