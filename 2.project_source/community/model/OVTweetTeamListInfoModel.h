/*
 * Plain holder for one team, filled through mapping(). It is also the base of the detail model,
 * which has these members and no others of its own.
 */
#pragma once
// A registered team in a list.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetTeamListInfoModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t angel_uid = 0;
    std::int64_t members = 0;
    std::int64_t fans = 0;
    std::int64_t charm = 0;
    std::int64_t add_time = 0;
    std::string name;
    std::string angel_name;
    std::string info;
    std::string icon;

    static const ModelMapping<OVTweetTeamListInfoModel>& mapping();
};
