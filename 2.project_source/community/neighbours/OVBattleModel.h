/*
 * Holds one team's record as plain public members filled through mapping().
 */
#pragma once
// A registered team (clan).
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVBattleModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string name;
    std::string icon;
    std::int64_t fans = 0;
    std::int64_t follow = 0;
    std::int64_t charm = 0;
    std::string info;
    std::string logo;
    std::int64_t members = 0;
    std::string add_time;
    // Kept as raw JSON, so readers must check its type before use.
    Value medal;
    std::int64_t sort = 0;
    // An integer, not a bool, as received.
    std::int64_t is_follow = 0;

    static const ModelMapping<OVBattleModel>& mapping();
};
