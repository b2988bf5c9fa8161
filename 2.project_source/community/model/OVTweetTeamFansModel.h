/*
 * Plain holder for one fan, filled through mapping(); the numbers start at 0 and the texts empty
 * until then.
 */
#pragma once
// A fan of a registered team.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetTeamFansModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::int64_t status = 0;
    std::int64_t follow = 0;
    std::int64_t charm = 0;
    std::int64_t fans = 0;
    std::string photourl;
    std::string email;
    std::string username;

    static const ModelMapping<OVTweetTeamFansModel>& mapping();
};
