#pragma once
// The signed-in community user, with the session id sent in every request
// that needs a session.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "community/model/AdminOperate.h"
#include "gamedata/RoleInfoModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostLoginUserInfo : public NSObject {
public:
    std::string sid;
    std::int64_t uid = 0;
    std::string userName;
    std::string photoUrl;
    std::int64_t credits = 0;
    std::int64_t groupid = 0;
    Ref<AdminOperate> adminOperate;
    std::string groupName;
    std::int64_t isMainGroup = 0;
    std::int64_t reduceExperience = 0;
    std::int64_t currentExperience = 0;
    std::int64_t currentTotalCredit = 0;
    std::int64_t isfirstLogin = 0;
    std::int64_t nameTimes = 0;
    std::int64_t rank = 0;
    std::int64_t nextExp = 0;
    std::string rankName;
    Value medal;
    // Not in the table: set from the game-role reply after sign-in.
    std::optional<std::vector<Ref<RoleInfoModel>>> roleinfo;

    static const ModelMapping<OVPostLoginUserInfo>& mapping();
};
