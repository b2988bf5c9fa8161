#pragma once
// A registered team (clan): a team that owns a community account. `uid` is
// that account's uid and the key of the team's home page; 0 or below means
// the team has no account and no home page. The name comes from "username";
// `is_follow` is never read from a reply: the home page sets it from the
// followed-team cache.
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
    std::int64_t add_time = 0;
    // Medal ids in server order (null until a reply brings them).
    Value medal;
    std::int64_t sort = 0;
    bool is_follow = false;

    static const ModelMapping<OVBattleModel>& mapping();
};
