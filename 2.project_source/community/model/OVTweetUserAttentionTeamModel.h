/*
 * Plain holder for one followed team, filled through mapping(). It shares no base with the team
 * list model beyond NSObject, though many member names are the same.
 */
#pragma once
// A team that a user follows ("1-6").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserAttentionTeamModel : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    std::string icon;
    std::string info;
    std::int64_t members = 0;
    std::int64_t fans = 0;
    std::int64_t charm = 0;
    std::int64_t angel_uid = 0;
    std::int64_t owner_uid = 0;
    std::int64_t status = 0;

    static const ModelMapping<OVTweetUserAttentionTeamModel>& mapping();
};
