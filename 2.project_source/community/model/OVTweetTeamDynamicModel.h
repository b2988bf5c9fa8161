/*
 * Plain holder for one timeline entry, filled through mapping(). The integers start at 0 and the
 * texts empty, so a new object can be read before it is filled.
 */
#pragma once
// An entry of a registered team's timeline.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetTeamDynamicModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t uid = 0;
    std::int64_t purview = 0;
    std::int64_t praise_num = 0;
    std::int64_t comment_num = 0;
    std::int64_t pub_time = 0;
    std::string content;
    std::string location;
    std::string ids;
    std::string avatar;
    std::string url;

    static const ModelMapping<OVTweetTeamDynamicModel>& mapping();
};
