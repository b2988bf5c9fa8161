#pragma once
// One league of the league server: state 1 in progress, 2 ended; the two
// periods are texts as the server words them.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVRplMatchListModel : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    std::string desc;
    std::string logo;
    std::int64_t state = 0;
    std::string regular_season_duration;
    std::string playoffs_duration;

    static const ModelMapping<OVRplMatchListModel>& mapping();
};
