#pragma once
// The reply of the community method "18-1": the signed-in user's game roles
// (role id and area id each); code 0 is success. Without "data" the list is
// empty.
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/RoleInfoModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGameRoleInfoApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<RoleInfoModel>> roleinfo;

    static const ModelMapping<OVGameRoleInfoApiModel>& mapping();
};
